/*
 * Connects the manual entry window and the Advisory menu to the main window. The constructor
 * registers the commands with the host and the menu; when one runs, Impl gathers what it needs
 * from the shared program state and, for advisory changes, hands itself to the stepping functions
 * as their AdvisoryStepHost, whose calls it passes on to the main form. The manual entry window
 * gets its way back to the main window through a set of hooks. Both windows run modally, so a
 * command returns only after its window has closed.
 */
#include "entry/ui/EntryCommands.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "core/Basin.h"
#include "entry/AdvisoryStepping.h"
#include "entry/ui/ManualEntryForm.h"
#include "entry/ui/SelectAdvyForm.h"
#include "state/ProgramState.h"
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
#include "decoding/TextProducts.h"
#endif

// Holds references only, so the host, the state and the reporter must outlive it.
struct EntryCommands::Impl : public AdvisoryStepHost {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
    ProgramState& state;
    Reporter& reporter;

    void StopTimer()
    {
        form.AnimateTimer()->stop();
        state.mainwindow.AnimateRunning = false;
    }

    void ApplyBasin()
    {
        CoreState& core = state.core;
        SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
        form.ApplyBasin();
    }

    void ShowManualEntry()
    {
        StopTimer();
        // The entry window copies the records and may write them back: an
        // alternate track goes back into its advisory first, so that only the
        // official forecast can ever reach the storm file.
        if (state.whatif.AltTrackActive != 0) {
            form.LeaveAlternateTrack();
            form.DoStandardPlot();
        }
        ManualEntryForm::Hooks h;
        h.LoadStorm = [this](const QString& path) { return form.LoadStorm(path); };
        h.Redraw = [this](bool recompute) {
            // Setting this to 0 before the plot is what passes on the wish to recompute; without
            // it the plot is drawn with the value as it stands.
            if (recompute)
                state.plot.ComputedAdvy = 0;
            form.UpdateMenuChecks();
            form.DoStandardPlot();
        };
        h.ApplyBasin = [this] { ApplyBasin(); };
        h.Position24 = [this] { return std::make_pair(state.track.HourlyLat[24], state.track.HourlyLon[24]); };
        h.ShowHelp = [this](int topic) { form.ShowHelpTopic(topic); };
#ifdef MAROVANE_HAVE_DECODING_WINDOWS
        // Alt+A: the four text products of the loaded storm, each telling its own failure.
        h.WriteTextProducts = [this] { WriteAllTextProducts(state.core, reporter); };
#endif
        ManualEntryForm entry(form.Window(), state.core, state.entry, state.plot.ForecastAgency, reporter,
                              std::move(h));
        // exec blocks until the window closes, so the hooks, which point back to this object, are
        // not used after the local form is gone.
        entry.exec();
    }

    AdvisoryStepFlags Flags()
    {
        return AdvisoryStepFlags{state.whatif.ErrorEllipseMode, state.whatif.AltTrackActive, state.evac.BarGraphOn,
                                 state.evac.BarGraphDirty, state.plot.ComputedAdvy};
    }

    void Step(AdvyStep step)
    {
        StepAdvisory(step, state.core.ActiveAdvy, state.core.AdvyCount, Flags(), *this);
    }

    void Choose()
    {
        BeforeAdvisoryChooser(Flags(), *this);
        const CoreState& core = state.core;
        SelectAdvyForm chooser(form.Window(), AdvyChooserCaption(core.AdvyRecs[core.AdvyCount >= 1 ? 1 : 0].StormName),
                               AdvyChooserLines(core.AdvyRecs, core.AdvyCount));
        if (chooser.exec() == QDialog::Accepted) {
            // A result of 0 leaves the active advisory alone. Otherwise the number is stored
            // before the form is told, so that its update can work with the new one.
            if (const int chosen = ChosenAdvy(core.AdvyCount, chooser.ChosenLine())) {
                state.core.ActiveAdvy = chosen;
                form.StormOrAdvisoryChanged();
            }
        }
        // Runs after a cancel too, and asks for the flags again because the choice may have
        // changed them.
        AfterAdvisoryChooser(Flags(), *this);
    }

    // AdvisoryStepHost
    void Beep() override
    {
        form.Beep();
    }
    void StopAnimation() override
    {
        StopTimer();
    }
    void LeaveAlternateTrack() override
    {
        form.LeaveAlternateTrack();
    }
    void UpdateMenuChecks() override
    {
        form.UpdateMenuChecks();
    }
    void DoStandardPlot() override
    {
        form.DoStandardPlot();
    }
    void ResetEvacCategories() override
    {
        form.ResetEvacCategories();
    }
    void StormOrAdvisoryChanged() override
    {
        form.StormOrAdvisoryChanged();
    }

    // The Advisory menu's items stand in the menu layout; they get their
    // commands here, and the menu opens once it has them.
    void ConnectAdvisoryMenu(const ActionConnector& onAction)
    {
        struct Item {
            int index;
            std::function<void()> command;
        };
        const Item items[] = {
            {0, [this] { Step(AdvyStep::Later); }},
            {1, [this] { Step(AdvyStep::Earlier); }},
            {3, [this] { Step(AdvyStep::Latest); }},
            {4, [this] { Choose(); }},
        };
        // The command is copied into the handler, as the array is gone when this function returns
        // and the handlers run later.
        for (const Item& it : items)
            onAction(QStringLiteral("mainmenuAdvisory(%1)").arg(it.index), [this, cmd = it.command] {
                cmd();
                form.UpdateMenuChecks();
            });
        state.mainwindow.Menu.Enable(QStringLiteral("mainmenu_Advisory"), true);
        onAction(QStringLiteral("mainmenu_Advisory"), [] {});
    }
};

EntryCommands::EntryCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                             const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    // The handlers keep this bare pointer, so none may run once the EntryCommands object is
    // destroyed.
    Impl* d = d_.get();
    form.Neighbours().ShowManualEntryForm = [d] { d->ShowManualEntry(); };
    // The menu item opens the window through the entry above (another
    // window may stand in for it).
    {
        // The function is looked up through n at each click, so one assigned later takes effect;
        // the timer is stopped here as well because a replacement need not do so.
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        onAction(QStringLiteral("mainmenuFile_ManualEntry"), [n, &form, &state] {
            form.AnimateTimer()->stop();
            state.mainwindow.AnimateRunning = false;
            if (n->ShowManualEntryForm)
                n->ShowManualEntryForm();
        });
        form.SetAvailableWhen(QStringLiteral("mainmenuFile_ManualEntry"),
                              [n] { return static_cast<bool>(n->ShowManualEntryForm); });
    }
    d->ConnectAdvisoryMenu(onAction);
}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
EntryCommands::~EntryCommands() = default;

// The manual entry window and the advisory chooser are modal: none is left open.
void EntryCommands::CloseResultWindows() {}
