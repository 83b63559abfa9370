/*
 * Connects the What-IFs menu to the shared program state. A display command sets the mode and its
 * flags, then has the host refresh the menu checks and redraw the map. The list commands open
 * windows whose hooks read that same state later, at each load, so a list shows the state of that
 * moment. Alternate-track commands first secure or put back the official advisory, then alter the
 * advisory record and plot again. The flags in the state use -1 for on and 0 for off.
 */
#include "whatif/ui/WhatIfCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "basemap/MapTransform.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "state/ProgramState.h"
#include "track/ui/SelectCountyForm.h"
#include "whatif/AltTracks.h"
#include "whatif/ConeMembership.h"
#include "whatif/EnvelopeClasses.h"
#include "whatif/EnvelopeSelection.h"
#include "whatif/EnvelopeTexts.h"
#include "whatif/ErrorConeLayers.h"
#include "whatif/WindEnvelopeFile.h"
#include "whatif/ui/ErrorSwathForm.h"
#include "whatif/ui/MEOWEffectsForm.h"
#include "whatif/ui/MEOWSelectForm.h"

namespace {

// The code of an open list is kept in PrintRequest, and ListForPrint turns it back into the window
// to print.
constexpr int kPrintEnvelopeList = 3;
constexpr int kPrintConeList = 6;
constexpr int kPrintCombinedList = 7;
constexpr int kConeListHelp = 670;
constexpr int kCombinedListHelp = 740;

// The lines are parted by carriage returns, and EndAltTrack shows the text before the altered
// track is plotted.
QString AltTrackNotice()
{
    const QChar cr(13);
    return QStringLiteral("You have chosen an alternate track for this storm/advisory.") + cr +
           QStringLiteral("Depending on how much deviation there is from the forecast, ") + cr +
           QStringLiteral("the Forecast Wind Ranges, developed for the forecast track") + cr +
           QStringLiteral("may not apply to the alternate track.") + cr + cr +
           QStringLiteral("Certain features are disabled while an alternate track is shown but") + cr +
           QStringLiteral("will be restored by selecting What-IFs | Restore Original Track... or") + cr +
           QStringLiteral("by changing to another advisory or storm file.");
}

}  // namespace

// Holds references to the host, the state and the reporter, which must therefore outlive it. The
// list windows delete themselves on closing, and the QPointers then become null instead of
// dangling.
struct WhatIfCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    QPointer<ErrorSwathForm> coneList;
    QPointer<MEOWEffectsForm> envelopeList;
    // Start-up left the envelope files for their first use.
    bool envelopesPending = false;

    // Loads the envelope files if start-up put that off, and does nothing on later calls. Whatever
    // reads the catalogue has to call this first.
    void EnsureEnvelopes()
    {
        if (!envelopesPending)
            return;
        // Cleared whether or not the files load, so a damaged file is reported once and not at
        // each use. Clearing it before the load also keeps a nested call from loading again.
        envelopesPending = false;
        LoadMEOWFiles(state.whatif.Envelopes, state.core.AppDir, reporter);
    }

    // Advisories count from 1, so with 3 advisories an active number of 0 or 4 gives false.
    // BeginAltTrack relies on this before it indexes AdvyRecs.
    bool HasAdvisory() const
    {
        const CoreState& c = state.core;
        return c.AdvyCount >= 1 && c.ActiveAdvy >= 1 && c.ActiveAdvy <= c.AdvyCount;
    }
    // The timer and the running flag change together, so the state does not report an animation
    // whose timer has stopped.
    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }
    // Built anew at each call, because zooming or resizing the map changes the pixel positions
    // that the county tests work in.
    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form.MapWidget()->size()); }
    void SetConeListCaption(bool plusWinds)
    {
        if (QAction* a = form.Action(QStringLiteral("mainmenu_WhatIfs_AffectedCone")))
            a->setText(plusWinds ? QStringLiteral("Affected List - Average Error Cone + Winds")
                                 : QStringLiteral("Affected List - Average Error Cone"));
    }

    // "Average Error Cone ": over the overlays in the multi-track display,
    // else the cone display.
    void Cone()
    {
        MainWindowState& mw = state.mainwindow;
        mw.DisplayHour = 0;
        StopAnimation();
        state.whatif.ErrorPlusWinds = 0;
        state.whatif.ErrorEllipseMode = 0;
        SetConeListCaption(false);
        // The multi-track display keeps its mode and gets the cone as an overlay; any other
        // display changes to mode 6.
        if (mw.DisplayMode == 2) {
            // The menu update clears the request at its end; it is made again
            // for the redraw.
            state.whatif.ErrorConeMode = -1;
            form.UpdateMenuChecks();
            state.whatif.ErrorConeMode = -1;
        } else {
            mw.DisplayMode = 6;
            form.UpdateMenuChecks();
        }
        form.PlotStormOnMap();
    }

    void ConeWithFringe()
    {
        MainWindowState& mw = state.mainwindow;
        mw.DisplayHour = 0;
        StopAnimation();
        // Unlike Cone, this leaves the multi-track display too and goes to mode 6 in every case.
        mw.DisplayMode = 6;
        state.whatif.ErrorPlusWinds = -1;
        state.whatif.ErrorEllipseMode = 0;
        SetConeListCaption(true);
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    // The hourly ellipse starts at hour 9 when it is switched on; when it is
    // already shown the displayed hour stays.
    void Ellipse(bool plusWinds)
    {
        MainWindowState& mw = state.mainwindow;
        StopAnimation();
        mw.DisplayMode = 6;
        state.whatif.ErrorPlusWinds = plusWinds ? -1 : 0;
        // Changing between the plain ellipse and the one with winds finds the mode already on, so
        // just the winds flag changes and the hour is kept.
        if (state.whatif.ErrorEllipseMode == 0) {
            state.whatif.ErrorEllipseMode = -1;
            // MoveStorm(1) then steps one hour forward, 8 + 1 = 9.
            mw.DisplayHour = 8;
            form.MoveStorm(1);
        }
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    void ConeList(bool combined = false)
    {
        StopAnimation();
        // Set before SelectEnvelope, which redraws the map in the mode it finds.
        state.mainwindow.DisplayMode = static_cast<int16_t>(combined ? 7 : 6);
        // Result windows that are still open are closed before the new one is made.
        form.UnloadModelessForms();
        // The combined list opens whatever the dialog answered: after a
        // cancel it works with the envelope chosen before.
        if (combined)
            SelectEnvelope();
        // A new list starts with all counties, whatever the previous one was set to.
        state.whatif.LocalOnlyCone = 0;
        form.UpdateMenuChecks();

        ErrorSwathSource src;
        // The hooks run after this method has returned, so they capture pointers to the long-lived
        // state and to this object, not references to locals.
        ProgramState* st = &state;
        Impl* self = this;
        src.Compute = [self](const std::function<void(int)>& progress) { self->ComputeConeList(progress); };
        src.Rows = [st] {
            const TimeBase& t = st->core.Time;
            return ErrorSwathRows(st->map.Counties, st->map.States, HourlyTimeView{t.HourlyLocalTime, t.HourlyTZLabel},
                                  st->whatif.ErrorPlusWinds != 0, st->whatif.LocalOnlyCone == -1);
        };
        // Index 1 is the first advisory of the storm file; with none loaded the name is empty.
        src.FirstStormName = [st] { return st->core.AdvyCount >= 1 ? st->core.AdvyRecs[1].StormName : QString(); };
        src.AdvyNumber = [st] { return static_cast<int>(st->core.Active().AdvyNumber); };
        src.LocalOnly = [st] { return st->whatif.LocalOnlyCone == -1; };
        src.SetLocalOnly = [st](bool local) { st->whatif.LocalOnlyCone = local ? -1 : 0; };
        // Asked at each load and not fixed at opening, so the list changes its content if the
        // display mode has moved to or from 7 by the next Update.
        src.Combined = [st] { return st->mainwindow.DisplayMode == 7; };
        src.CombinedRows = [st] {
            const TimeBase& t = st->core.Time;
            return ErrorPlusMEOWRows(st->map.Counties, st->map.States,
                                     HourlyTimeView{t.HourlyLocalTime, t.HourlyTZLabel}, st->whatif.ErrorPlusWinds != 0,
                                     st->whatif.LocalOnlyCone == -1, st->whatif.MEOWClass);
        };
        src.CombinedTitle = [st] { return st->whatif.ErrorPlusMEOWTitle; };
        auto* f = new ErrorSwathForm(form.Window(), state.mainwindow.ListWindowLeft, std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        f->setProperty("helpContextId", combined ? kCombinedListHelp : kConeListHelp);
        const int code = combined ? kPrintCombinedList : kPrintConeList;
        // The request is cleared only if it still carries this list's code. If the envelope list
        // has since set it to 3, closing the cone list leaves the 3 alone.
        f->OnClosed = [st, code] {
            if (st->mainwindow.PrintRequest == code)
                st->mainwindow.PrintRequest = 0;
        };
        coneList = f;
        state.mainwindow.PrintRequest = static_cast<int16_t>(code);
        f->show();
    }

    // The envelope selection dialog, preselected from the storm; OK takes
    // the chosen entry and redraws in the display mode set by the caller.
    // False when cancelled.
    bool SelectEnvelope()
    {
        // The catalogue has to be filled before the dialog is built, because the dialog copies the
        // titles and looks for the preselected entry in its constructor.
        EnsureEnvelopes();
        const TrackState& tr = state.track;
        const bool track = tr.HasTrack;
        // Hour 0 of the hourly track is used as the storm's position. Without a track, position,
        // wind and speed are all passed as zero.
        const QString wanted = PreselectMEOWId(track ? tr.HourlyLat[0] : 0.0, track ? tr.HourlyLon[0] : 0.0,
                                               track ? tr.NHCMaxWind : 0, track ? tr.MeanSpeed36 : 0);
        MEOWSelectForm dialog(form.Window(), state.whatif.Envelopes, wanted);
        dialog.exec();
        if (dialog.DialogResult() == 2)
            return false;
        // OK with no row selected passes entry 0 and still counts as a choice, so the map is
        // redrawn and the result is true.
        ApplyMEOWEntry(state.whatif.Envelopes, dialog.ChosenEntry());
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
        return true;
    }

    // "Wind Decay Model Envelopes (MEOWs)..." (mode 4) and "Average Error
    // Cone+MEOW (combined)..." (mode 7); a cancel puts the display mode back.
    void EnvelopeDisplay(int mode)
    {
        StopAnimation();
        MainWindowState& mw = state.mainwindow;
        const int16_t before = mw.DisplayMode;
        // The mode goes in before the dialog because SelectEnvelope redraws with it after OK. A
        // cancel has drawn nothing, so putting the old number back is enough.
        mw.DisplayMode = static_cast<int16_t>(mode);
        if (!SelectEnvelope())
            mw.DisplayMode = before;
    }

    // The envelope classes of the counties for the selected envelope, in
    // the pixels of the map shown now.
    void ComputeEnvelopeClasses(const std::function<void(int)>& progress)
    {
        // The result replaces the former classes as a whole, and the row hooks of both the
        // envelope list and the combined list read it from the state.
        state.whatif.MEOWClass = ComputeMEOWEffects(state.whatif.Envelopes, state.map.Counties, Transform(), progress);
    }

    void EnvelopeList()
    {
        StopAnimation();
        state.mainwindow.DisplayMode = 4;
        form.UnloadModelessForms();
        // Here a cancel opens no list, whereas the combined list in ConeList opens regardless.
        if (!SelectEnvelope())
            return;
        state.whatif.LocalOnlyMEOW = 0;
        MEOWEffectsSource src;
        ProgramState* st = &state;
        Impl* self = this;
        src.Compute = [self](const std::function<void(int)>& progress) { self->ComputeEnvelopeClasses(progress); };
        src.Rows = [st] {
            return MEOWEffectsRows(st->map.Counties, st->map.States, st->whatif.MEOWClass,
                                   st->whatif.LocalOnlyMEOW == -1);
        };
        // The selection is read when the caption is made, so the title names the envelope in force
        // at that load.
        src.Caption = [st](int count) {
            const WindEnvelopeData& d = st->whatif.Envelopes;
            return MEOWEffectsCaption(d.MEOWBasin, d.MEOWMaxWind, d.MEOWFwdSpeed, count);
        };
        src.LocalOnly = [st] { return st->whatif.LocalOnlyMEOW == -1; };
        src.SetLocalOnly = [st](bool local) { st->whatif.LocalOnlyMEOW = local ? -1 : 0; };
        src.SetAffectedCount = [st](int n) { st->whatif.MEOWAffectedCount = static_cast<int16_t>(n); };
        auto* f = new MEOWEffectsForm(form.Window(), state.mainwindow.ListWindowLeft, state.map.CountyCount(),
                                      std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        // As in ConeList, a print request set by another list in the meantime is left alone.
        f->OnClosed = [st] {
            if (st->mainwindow.PrintRequest == kPrintEnvelopeList)
                st->mainwindow.PrintRequest = 0;
        };
        envelopeList = f;
        state.mainwindow.PrintRequest = kPrintEnvelopeList;
        f->show();
    }

    // The list's computation: in the cone display the map is redrawn and
    // the counties tested against the cone of the displayed advisory; in any
    // other display the fields stay as they are.
    void ComputeConeList(const std::function<void(int)>& progress)
    {
        const int mode = state.mainwindow.DisplayMode;
        // The list window stays open while the user changes the display, so Update can arrive in
        // another mode. The rows are then built from the county fields of the last computation.
        if (mode != 6 && mode != 7)
            return;
        form.PlotStormOnMap();
        const bool fringe = state.whatif.ErrorPlusWinds != 0;
        // Cone membership is worked out before the timing statistics below, and both get the same
        // winds flag, so they treat the fringe alike.
        IsInErrorSwath(state.whatif, state.track, state.core.Basin.AvgErr, Transform(), fringe, state.map.Counties,
                       &reporter);
        // No progress callback is passed, so the bar moves with the statistics step alone and does
        // not run twice.
        if (mode == 7)
            ComputeEnvelopeClasses({});
        ComputeErrorSwathStats(state.track, state.core.Basin.ErrConeFactor, fringe, state.whatif.LocalOnlyCone == -1,
                               state.map.Counties, progress);
    }

    // Steps 1 to 3 of every alternate-track command: the official track is
    // kept (or put back when another alternate track is shown) and the
    // hourly track recomputed from it. False when there is nothing to alter.
    bool BeginAltTrack()
    {
        if (!HasAdvisory())
            return false;
        CoreState& c = state.core;
        // While an alternate track is shown, the active record holds altered data. Saving it would
        // lose the official track, so the saved copy is put back instead; this also keeps a left
        // turn from being added to an earlier one.
        if (state.whatif.AltTrackActive == -1)
            ::RestoreOriginalTrack(state.whatif, c.AdvyRecs, c.AdvyCount, c.ActiveStormFile);
        else
            SaveOriginalTrack(state.whatif, c.AdvyRecs[static_cast<size_t>(c.ActiveAdvy)], c.ActiveAdvy,
                              c.ActiveStormFile);
        // Advisories count from 1, so 0 matches none of them and the next plot computes the hourly
        // track afresh.
        state.plot.ComputedAdvy = 0;
        state.mainwindow.DisplayMode = 1;
        form.DoStandardPlot();
        // Read after the plot, which has just recomputed the track.
        return state.track.HasTrack;
    }

    void EndAltTrack()
    {
        reporter.Message(AltTrackNotice());
        // The plot in BeginAltTrack computed the official track, and the record has been altered
        // since, so the computed track is discarded once more.
        state.plot.ComputedAdvy = 0;
        form.DoStandardPlot();
    }

    void TurnedTrack(AltSide side)
    {
        const int advy = state.core.ActiveAdvy;
        // On failure Restore brings the flag, the menu and the plot back to the official track.
        if (!BeginAltTrack()) {
            Restore();
            return;
        }
        const bool five = state.core.FiveDayMode == -1;
        // The errors are taken from the official hourly track, so this stands after BeginAltTrack
        // and before ApplyAltTrack changes the record.
        ComputeAvgError(state.whatif, state.track, state.core.Basin.ErrConeFactor, five);
        state.whatif.AltTrackActive = -1;
        // The kinds are 1 for a left turn, 2 for a right turn and 3 for a direct hit.
        state.whatif.AltTrackKind = static_cast<int16_t>(side == AltSide::Left ? 1 : 2);
        form.UpdateMenuChecks();
        ApplyAltTrack(state.whatif, side, five, state.core.AdvyRecs[static_cast<size_t>(advy)]);
        EndAltTrack();
    }

    void DirectHit()
    {
        StopAnimation();
        form.UnloadModelessForms();
        CountySelectionSettings& sel = state.core.Settings.CountySelection;
        SelectCountyForm picker(form.Window(), state.map.Counties, state.map.States, state.evac.FacilitiesLoaded != 0,
                                sel.LastStateIdx, sel.LastCountyIdx);
        picker.exec();
        // Remembered before the choice is tested, so the next picker opens at the same place even
        // if no county was taken.
        sel.LastStateIdx = static_cast<int16_t>(picker.LastStateIdx());
        sel.LastCountyIdx = static_cast<int16_t>(picker.LastCountyIdx());
        const int county = picker.SelectedCountyIdx();
        state.track.SelectedCountyIdx = static_cast<int16_t>(county);
        // An index outside the county table ends the command before any track is touched, so an
        // alternate track already shown stays.
        if (county < 0 || county >= state.map.CountyCount())
            return;
        const int advy = state.core.ActiveAdvy;
        if (!BeginAltTrack()) {
            Restore();
            return;
        }
        state.whatif.AltTrackActive = -1;
        state.whatif.AltTrackKind = 3;
        form.UpdateMenuChecks();
        // Works from the recomputed official track and changes the active advisory's record, which
        // EndAltTrack then plots.
        ComputeDirectHitTrack(state.track, state.map.Counties[static_cast<size_t>(county)],
                              state.core.FiveDayMode == -1, state.core.AdvyRecs[static_cast<size_t>(advy)]);
        EndAltTrack();
    }

    // Puts the official advisory back and replots. The leading :: on the call is needed because
    // the plain name would find the member function of WhatIfCommands.
    void Restore()
    {
        CoreState& c = state.core;
        ::RestoreOriginalTrack(state.whatif, c.AdvyRecs, c.AdvyCount, c.ActiveStormFile);
        state.plot.ComputedAdvy = 0;
        state.whatif.AltTrackActive = 0;
        form.UpdateMenuChecks();
        form.DoStandardPlot();
    }
};

WhatIfCommands::WhatIfCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;  // the error-swath button is the main window's own
    // The menu handlers capture this plain pointer, and the host's hooks capture this object or
    // the state, so none of them may be called after their target is gone.
    Impl* d = d_.get();
    // The risk profile's criteria read the envelopes too.
    form.Neighbours().EnsureEnvelopes = [this] { EnsureEnvelopes(); };
    // Clears the region of the selection; the loaded catalogue and contours remain.
    form.StormLoad().ClearEnvelopeRegion = [&state] { state.whatif.Envelopes.MEOWBasin = 0; };
    onAction(QStringLiteral("mainmenu_WhatIfs_Error"), [d] { d->Cone(); });
    onAction(QStringLiteral("mainmenu_WhatIfs_ErrorPlusFringe"), [d] { d->ConeWithFringe(); });
    onAction(QStringLiteral("mainmenu_WhatIfs_Ellipse"), [d] { d->Ellipse(false); });
    onAction(QStringLiteral("mainmenu_WhatIfs_EllipsePlusFringe"), [d] { d->Ellipse(true); });
    onAction(QStringLiteral("mainmenu_WhatIfs_AffectedCone"), [d] { d->ConeList(); });
    onAction(QStringLiteral("mainmenu_WhatIfs_MEOWs"), [d] { d->EnvelopeDisplay(4); });
    onAction(QStringLiteral("mainmenu_WhatIfs_AffectedMEOWs"), [d] { d->EnvelopeList(); });
    onAction(QStringLiteral("mainmenu_WhatIfs_Combined"), [d] { d->EnvelopeDisplay(7); });
    onAction(QStringLiteral("mainmenu_WhatIfs_AffectedCombined"), [d] { d->ConeList(true); });
    onAction(QStringLiteral("mainmenu_WhatIfs_TrackLeft"), [d] { d->TurnedTrack(AltSide::Left); });
    onAction(QStringLiteral("mainmenu_WhatIfs_TrackRight"), [d] { d->TurnedTrack(AltSide::Right); });
    onAction(QStringLiteral("mainmenu_WhatIfs_DirectHit"), [d] { d->DirectHit(); });
    onAction(QStringLiteral("mainmenu_WhatIfs_RestoreOriginal"), [d] { d->Restore(); });
}

// Defined here, where Impl is a complete type, as the unique_ptr needs for deleting it.
WhatIfCommands::~WhatIfCommands() = default;

// Puts the advisory data back and nothing more: unlike the menu command it neither updates the
// menu nor redraws, which is left to the caller.
void WhatIfCommands::RestoreOriginalTrack()
{
    CoreState& c = d_->state.core;
    ::RestoreOriginalTrack(d_->state.whatif, c.AdvyRecs, c.AdvyCount, c.ActiveStormFile);
}

void WhatIfCommands::CloseResultWindows()
{
    // The member is cleared before the window closes, so code that runs during the close and asks
    // ConeList() already gets null.
    if (d_->coneList) {
        ErrorSwathForm* f = d_->coneList.data();
        d_->coneList.clear();
        f->close();
    }
    if (d_->envelopeList) {
        MEOWEffectsForm* f = d_->envelopeList.data();
        d_->envelopeList.clear();
        f->close();
    }
}

// Null when no such list is open.
ErrorSwathForm* WhatIfCommands::ConeList() const
{
    return d_->coneList.data();
}

MEOWEffectsForm* WhatIfCommands::EnvelopeList() const
{
    return d_->envelopeList.data();
}

void WhatIfCommands::LoadEnvelopes()
{
    // A load put off at start-up is covered by this one, so EnsureEnvelopes will not read the
    // files again.
    d_->envelopesPending = false;
    LoadMEOWFiles(d_->state.whatif.Envelopes, d_->state.core.AppDir, d_->reporter);
}

// Puts off the load when at least one of the files exists. With se.mew alone the flag is set, and
// the first use then reports the other two as missing.
void WhatIfCommands::LoadEnvelopesOnFirstUse()
{
    // A folder without any envelope file has the tool empty, with no message.
    for (const char* name : {"gulf.mew", "se.mew", "ne.mew"})
        if (QFileInfo::exists(ResolveAppPath(d_->state.core.AppDir, QLatin1String(name))))
            d_->envelopesPending = true;
}

void WhatIfCommands::EnsureEnvelopes()
{
    d_->EnsureEnvelopes();
}

// Tells two empty answers apart: a code that belongs to none of these lists gives nullopt, while a
// known code whose window is closed gives an empty PrintableList.
std::optional<PrintableList> WhatIfCommands::ListForPrint(int printCode) const
{
    if (printCode == kPrintConeList || printCode == kPrintCombinedList) {
        ErrorSwathForm* w = ConeList();
        return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
    }
    if (printCode == kPrintEnvelopeList) {
        MEOWEffectsForm* w = EnvelopeList();
        return w ? PrintableList{w->Grid(), w->windowTitle()} : PrintableList{};
    }
    return std::nullopt;
}

void WhatIfCommands::InstallPlotLayers(PlotLayerRegistry& layers)
{
    // WindEnvelopeLayer keeps its WhatIfState by reference, so the state has to outlive the
    // layers.
    InstallWhatIfLayers(layers, d_->state.whatif);
}
