/*
 * Connects the rain menu items to loading a rain forecast file, showing one forecast day on the
 * map and listing the affected counties. The actions work through shared program state: they set
 * the flags, load if necessary, refresh the menu checks and redraw the map. The list window gets
 * its data through callbacks that read the same state whenever they are called. Without
 * MAROVANE_HAVE_HYDRO the same class is built with empty methods and connects nothing.
 */
#include "mainwindow/ui/HydroCommandsWiring.h"

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_HYDRO
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "basemap/MapTransform.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "hydro/QPFFile.h"
#include "hydro/RainByCounty.h"
#include "hydro/ui/QPFEffectsForm.h"
#include "mainwindow/ui/MapView.h"

namespace {

// Marks the rain list as the owner of PrintRequest while its window is open.
constexpr int kPrintRainList = 11;

}  // namespace

struct HydroCommandsWiring::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
    // Becomes null by itself when the window is deleted on closing.
    QPointer<QPFEffectsForm> rainList;
    // While empty, the Qt file dialog is used.
    FileChooser chooser;

    // The flags used here hold -1 for yes and 0 for no, except RainDayShown, which holds a day
    // number or 0 for none.
    DisplayFlags& Flags() { return state.mainwindow.Flags; }
    QString RainDir() const { return ResolveAppPath(state.core.AppDir, QStringLiteral("rain")); }
    // Made anew on each call, so it follows the current map extent and widget size.
    MapTransform Transform() const { return MapTransform::FromExtent(state.map.Extent, form.Map()->size()); }
    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }

    QString AskForFile()
    {
        QString path;
        if (chooser) {
            path = chooser(RainDir());
        } else {
            path = QFileDialog::getOpenFileName(&form, QStringLiteral("Open Quantitative Precip Forecast (QPF) file"),
                                                RainDir(), QStringLiteral("Marovane QPF files(*.qpf);;All Files(*.*)"));
        }
        // Relative names of the program resolve against its folder again.
        if (!state.core.AppDir.isEmpty())
            QDir::setCurrent(state.core.AppDir);
        return path;
    }

    // LoadQPFFile: the latest forecast of the rain folder, or the file the
    // user picks while AskQPFFile is -1.
    void LoadQPF()
    {
        QString path;
        // Callers choose the source by setting AskQPFFile first: LoadOld sets -1, LoadIfNeeded and
        // ReloadLatest set 0. The loader handed to the main window uses whatever value is there.
        if (Flags().AskQPFFile == -1) {
            path = AskForFile();
            if (path.isEmpty()) {
                // A cancelled dialog loads nothing and says nothing.
                for (CountyRec& c : state.map.Counties)
                    c.RainAmounts = {};
                return;
            }
        } else {
            path = LatestQPFPath(state.core.AppDir);
        }
        // Decided from the path alone, before the file is read, so a file picked by hand that has
        // the latest forecast's path does not count as old.
        Flags().QPFIsOld = IsLatestQPFPath(path) ? 0 : -1;
        form.UpdateMenuChecks();
        LoadQPFFile(path, state.hydro, Flags().QPFLoaded, state.core, state.map.Counties, reporter);
    }

    // Resets AskQPFFile so that a choice left over from LoadOld does not open the file dialog
    // here.
    void LoadIfNeeded()
    {
        if (Flags().QPFLoaded == 0) {
            Flags().AskQPFFile = 0;
            LoadQPF();
        }
    }

    // Picking the day already shown turns the rain off. With day 2 shown, picking 2 gives 0 and
    // picking 3 gives 3. Only switching on sets the display mode and may load a file; the map is
    // redrawn either way.
    void DayToggle(int n)
    {
        if (Flags().RainDayShown == n) {
            Flags().RainDayShown = 0;
            form.UpdateMenuChecks();
        } else {
            Flags().RainDayShown = static_cast<int16_t>(n);
            state.mainwindow.DisplayMode = 1;
            form.UpdateMenuChecks();
            LoadIfNeeded();
        }
        form.PlotStormOnMap();
    }

    // Opens the list for the day already shown, or for day 1 when none is.
    void RainList(bool localOnly)
    {
        if (Flags().RainDayShown == 0)
            Flags().RainDayShown = 1;
        form.UpdateMenuChecks();
        LoadIfNeeded();
        StopAnimation();
        state.mainwindow.DisplayMode = 1;
        // Must come before PrintRequest is set: an earlier rain list closed by this call may run
        // its OnClosed, which would clear the new request.
        form.UnloadModelessForms();
        state.hydro.LocalOnlyRain = localOnly ? -1 : 0;
        state.mainwindow.PrintRequest = kPrintRainList;
        form.setCursor(Qt::WaitCursor);

        QPFEffectsSource src;
        ProgramState* st = &state;
        Impl* self = this;
        // Redraws first if asked, then tests the counties against the forecast areas with the
        // transform current at that moment. The test is skipped unless a forecast is loaded.
        src.Compute = [self](bool redrawMap) {
            if (redrawMap)
                self->form.PlotStormOnMap();
            if (self->Flags().QPFLoaded == -1)
                IsInQPFPolygon(self->state.hydro.QPF, self->Transform(), self->state.map.Counties);
        };
        // Reads LocalOnlyRain at call time, so a change made through SetLocalOnly shows the next
        // time the rows are fetched.
        src.Rows = [st] {
            return RainListRows(st->map.Counties, st->map.States, st->hydro.LocalOnlyRain == -1,
                                ResultGrid::PlainBack());
        };
        src.Headings = [st] { return RainListHeadings(st->hydro.QPF, st->core.Time.HourlyTZLabel[1]); };
        src.CountyCount = [st] { return static_cast<int>(st->map.Counties.size()); };
        src.LocalOnly = [st] { return st->hydro.LocalOnlyRain == -1; };
        src.SetLocalOnly = [st](bool local) { st->hydro.LocalOnlyRain = local ? -1 : 0; };
        src.DayShown = [st] { return static_cast<int>(st->mainwindow.Flags.RainDayShown); };
        src.SetDayShown = [st](int day) { st->mainwindow.Flags.RainDayShown = static_cast<int16_t>(day); };
        src.SetGridRowCount = [st](int rows) { st->hydro.GridRowCount = rows; };
        src.RestoreCursor = [self] { self->form.unsetCursor(); };
        src.BusyCursor = [self] { self->form.setCursor(Qt::WaitCursor); };
        // The callbacks hold plain pointers to this Impl and to the state, so both must outlive
        // the window.
        auto* f = new QPFEffectsForm(&form, state.mainwindow.ListWindowLeft, std::move(src));
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        // Clears the request only if it is still this window's, so one set since by another window
        // survives.
        f->OnClosed = [st, self] {
            if (st->mainwindow.PrintRequest == kPrintRainList)
                st->mainwindow.PrintRequest = 0;
            // Closed before its first fill: the busy pointer goes with it.
            self->form.unsetCursor();
        };
        rainList = f;
        f->show();
    }

    // The steps after LoadQPF also run when the dialog was cancelled, so day 1 is selected and the
    // map redrawn in that case too.
    void LoadOld()
    {
        Flags().AskQPFFile = -1;
        form.UnloadModelessForms();
        LoadQPF();
        Flags().RainDayShown = 1;
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }

    // Clears QPFLoaded before loading, so a forecast loaded earlier does not count as the current
    // one.
    void ReloadLatest()
    {
        Flags().RainDayShown = 1;
        state.mainwindow.DisplayMode = 1;
        Flags().QPFLoaded = 0;
        Flags().AskQPFFile = 0;
        LoadQPF();
        form.UpdateMenuChecks();
        form.PlotStormOnMap();
    }
};

HydroCommandsWiring::HydroCommandsWiring(MainForm& form, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;  // the rain tool button is the main window's own; it calls the loader below
    // The connected callbacks capture this plain pointer, so they must not be called once this
    // object is destroyed.
    Impl* d = d_.get();
    form.Neighbours().LoadQPFFile = [d] { d->LoadQPF(); };
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay1"), [d] { d->DayToggle(1); });
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay2"), [d] { d->DayToggle(2); });
    onAction(QStringLiteral("mainmenu_Rain_DisplayHPCDay3"), [d] { d->DayToggle(3); });
    onAction(QStringLiteral("mainmenu_Rain_Affected"), [d] { d->RainList(false); });
    onAction(QStringLiteral("mainmenu_Rain_AffectedLocal"), [d] { d->RainList(true); });
    onAction(QStringLiteral("mainmenu_Rain_LoadHPCFcst"), [d] { d->LoadOld(); });
    onAction(QStringLiteral("mainmenu_Rain_ReloadLatest"), [d] { d->ReloadLatest(); });
}

HydroCommandsWiring::~HydroCommandsWiring() = default;

void HydroCommandsWiring::CloseResultWindows()
{
    // The member is cleared before close(), so code that runs during closing already finds no open
    // list; the local pointer still reaches the window.
    if (d_->rainList) {
        QPFEffectsForm* f = d_->rainList.data();
        d_->rainList.clear();
        f->close();
    }
}

QPFEffectsForm* HydroCommandsWiring::RainList() const
{
    return d_->rainList.data();
}

// Replaces any earlier chooser; an empty one brings the file dialog back.
void HydroCommandsWiring::SetFileChooser(FileChooser chooser)
{
    d_->chooser = std::move(chooser);
}

#else

// Only completes the type for unique_ptr; in this build d_ stays null and no method uses it.
struct HydroCommandsWiring::Impl {};

HydroCommandsWiring::HydroCommandsWiring(MainForm&, ProgramState&, Reporter&, const ActionConnector&,
                                         const ButtonConnector&)
{
}

HydroCommandsWiring::~HydroCommandsWiring() = default;

void HydroCommandsWiring::CloseResultWindows() {}

QPFEffectsForm* HydroCommandsWiring::RainList() const
{
    return nullptr;
}

void HydroCommandsWiring::SetFileChooser(FileChooser) {}

#endif
