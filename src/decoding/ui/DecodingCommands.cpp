#include "decoding/ui/DecodingCommands.h"

#include <algorithm>

#include <QPointer>
#include <QTimer>

#include "core/Basin.h"
#include "decoding/ui/AdvisoryViewerForm.h"
#include "decoding/ui/DecodeForm.h"
#include "state/ProgramState.h"

struct DecodingCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ~Impl()
    {
        // The viewer is a child of the main window, which outlives this;
        // it must not call back into a wiring that is gone.
        if (viewer) {
            viewer->DetachHooks();
            delete viewer.data();
        }
    }

    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;
    QPointer<AdvisoryViewerForm> viewer;
    int openViewers = 0;  // the modeless viewer and any the download window holds
    FileChooser chooseFile;

    void StopAnimation()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }

    // Both TextViewBtn buttons (fixed and floating) show pressed while a
    // viewer is open; the menu model keeps their state across redraws.
    void ViewerOpenChanged(bool open)
    {
        openViewers = std::max(0, openViewers + (open ? 1 : -1));
        const bool pressed = openViewers > 0;
        MenuModel& m = state.mainwindow.Menu;
        m.Check(QStringLiteral("TextViewBtn"), pressed);
        m.Check(Floating(3, "TextViewBtn"), pressed);
        form.UpdateMenuChecks();
    }

    AdvisoryViewerHooks Hooks()
    {
        AdvisoryViewerHooks h;
        h.DockedTopLeft = [this] { return form.DockedListPosition(); };
        h.ViewerOpen = [this](bool open) { ViewerOpenChanged(open); };
        h.ChooseFile = chooseFile;
        return h;
    }

    ViewerStorm Storm() const
    {
        const CoreState& core = state.core;
        ViewerStorm s;
        s.AppDir = core.AppDir;
        s.Basin = core.ActiveBasin;
        if (core.AdvyCount > 0 && core.ActiveAdvy >= 1 && core.ActiveAdvy <= core.AdvyCount) {
            s.StormName = core.Active().StormName;
            s.Year = core.Active().AdvyYear;
        }
        return s;
    }

    // Opens the modeless viewer when it is not open; outerHeightTwips > 0
    // (the whole window, frame included) sets its height before it shows.
    AdvisoryViewerForm* Open(int outerHeightTwips)
    {
        if (!viewer) {
            viewer = new AdvisoryViewerForm(Storm(), reporter, Hooks(), ViewerStart::StormText, form.Window());
            AdvisoryViewerForm* v = viewer;
            // Closed means unloaded: the next opening searches afresh.
            connect(v, &QDialog::finished, v, &QObject::deleteLater);
        }
        if (outerHeightTwips > 0)
            viewer->SetOuterHeightTwips(outerHeightTwips);
        viewer->show();
        viewer->raise();
        return viewer;
    }

    void ShowDecodedStorm(const DecodeResult& r)
    {
        StopAnimation();
        // A what-if track belongs to the storm on display; it is put back
        // before another storm replaces it.
        form.LeaveAlternateTrack();
        CoreState& core = state.core;
        if (form.LoadStorm(r.StormFile)) {
            // The load selects the newest advisory; the one just decoded is
            // shown, also when it came late (an earlier number).
            for (int i = 1; i <= core.AdvyCount && i < static_cast<int>(core.AdvyRecs.size()); ++i) {
                const AdvyRec& a = core.AdvyRecs[static_cast<size_t>(i)];
                if (a.AdvyKind == r.AdvyKind && a.AdvyNumber == r.AdvyNumber) {
                    core.ActiveAdvy = i;
                    break;
                }
            }
            core.ActiveBasin = r.Basin >= 1 && r.Basin <= kBasinCount ? r.Basin : 1;
            SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
            form.ApplyBasin();
            form.SetMapBoundaries(6);
        }
        state.mainwindow.DisplayMode = 1;
        form.UpdateMenuChecks();
        form.DoStandardPlot();
        form.ResetEvacCategories();
    }
};

DecodingCommands::DecodingCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                                   const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    onAction(QStringLiteral("mainmenuFile_Decoder"), [this] { OpenDecoder(); });
    onAction(QStringLiteral("mainmenu_Utilities_TextEditor"), [this] { ShowViewer(); });
    onButton("TextViewBtn", [this](Qt::MouseButton b) {
        d_->form.FocusMap();
        ToggleViewer(b != Qt::LeftButton);
    });
    // The download windows show a fetched text in this viewer, without its
    // text buttons, as tall as the map.
    form.Neighbours().ShowTextInViewer = [this](QWidget* owner, const QString& text) {
        AdvisoryViewerForm* viewer = MakeEmptyViewer(owner);
        viewer->HideTextButtons();
        viewer->setWindowTitle(QStringLiteral(" Advisory Text Viewer "));
        viewer->SetText(text);
        viewer->SetOuterHeightTwips(d_->form.MapWidget()->height() * 15 - 40);
        viewer->exec();
        return true;
    };
}

DecodingCommands::~DecodingCommands() = default;

void DecodingCommands::CloseResultWindows()
{
    if (d_->viewer)
        d_->viewer->close();
}

AdvisoryViewerForm* DecodingCommands::Viewer() const
{
    return d_->viewer;
}

void DecodingCommands::ShowViewer()
{
    d_->Open(0);
}

void DecodingCommands::ToggleViewer(bool fullHeight)
{
    Impl& d = *d_;
    if (d.viewer && d.viewer->isVisible()) {
        d.viewer->close();
        return;
    }
    const int mapTwips = d.form.MapWidget() ? d.form.MapWidget()->height() * 15 : 0;
    d.Open(fullHeight && mapTwips > 40 ? mapTwips - 40 : 0);
}

void DecodingCommands::OpenDecoder()
{
    Impl& d = *d_;
    DecodeResult written;
    {
        DecodeForm window(d.state.core.AppDir, d.state.core.Settings.Config2.TextEditorPath, d.reporter, {},
                          d.form.Window());
        if (window.exec() != QDialog::Accepted || !window.WrittenAdvisory().Ok())
            return;
        written = window.WrittenAdvisory();
    }
    d.ShowDecodedStorm(written);
}

AdvisoryViewerForm* DecodingCommands::MakeEmptyViewer(QWidget* owner)
{
    auto* v = new AdvisoryViewerForm(d_->Storm(), d_->reporter, d_->Hooks(), ViewerStart::Empty, owner);
    connect(v, &QDialog::finished, v, &QObject::deleteLater);
    return v;
}

void DecodingCommands::SetViewerFileChooser(FileChooser chooser)
{
    d_->chooseFile = std::move(chooser);
}
