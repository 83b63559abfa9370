#include "core/ui/StormFileCommands.h"

#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/StormFile.h"
#include "core/ui/AdvyFileForm.h"

// What the storm-file dialog and the recent-file loader need of the program.
class StormFileCommands::DialogHost : public StormFileHost {
public:
    explicit DialogHost(StormFileCommands& commands) : c_(commands) {}
    bool LoadStorm(const QString& path, bool overlayPlot, bool recentFile) override
    {
        return c_.LoadStorm(path, overlayPlot, recentFile);
    }
    void ApplyBasin() override { SetBasinParameters(c_.core_.Basin, c_.core_.ActiveBasin, c_.core_.AppDir); }
    void SaveCurrentAsOverlay() override
    {
        if (const auto& save = c_.host_.Neighbours().SaveCurrentAsOverlay)
            save();
    }
    void SetMapBoundaries(int mode) override { c_.host_.SetMapBoundaries(mode); }
    void SetDisplayMode(int mode) override { c_.host_.SetDisplayMode(mode); }
    void UpdateMenuChecks() override { c_.host_.UpdateMenuChecks(); }
    void DoStandardPlot() override { c_.host_.DoStandardPlot(); }
    void ResetEvacCategories() override { c_.host_.ResetEvacCategories(); }
    void ClearEnvelopeRegion() override
    {
        if (const auto& clear = c_.host_.StormLoad().ClearEnvelopeRegion)
            clear();
    }

private:
    StormFileCommands& c_;
};

StormFileCommands::StormFileCommands(ProgramHost& host, CoreState& core, Reporter& reporter,
                                     const ProgramHost::ActionConnector& onAction,
                                     const ProgramHost::ButtonConnector& onButton)
    : host_(host), core_(core), reporter_(reporter)
{
    onButton("OpenStormFileBtn", [this](Qt::MouseButton b) {
        host_.StopAnimation();
        host_.ShowStormPlots();
        host_.UpdateMenuChecks();
        // Only this button tells the right button from the others.
        ShowDialog(b == Qt::RightButton);
    });
    onAction(QStringLiteral("mainmenuFile_LoadAdvyFile"), [this] {
        host_.StopAnimation();
        host_.UpdateMenuChecks();
        ShowDialog(false);
    });
    for (int i = 0; i < 5; ++i)
        onAction(QStringLiteral("mainmenu_File_LastFile(%1)").arg(i), [this, i] {
            host_.StopAnimation();
            host_.LeaveAlternateTrack();
            OpenRecentFile(i);
        });
    // The storm loaded at start-up again, whatever is shown now, at its
    // latest advisory in the single track display. The extent, the basin
    // and the recent files stay; a file that cannot be read is reported by
    // the loader and the display still resets.
    onAction(QStringLiteral("mainmenuFile_ReLoadFile"), [this] {
        host_.StopAnimation();
        host_.LeaveAlternateTrack();
        LoadStorm(startupStormPath_);
        host_.SetDisplayMode(1);
        host_.UpdateMenuChecks();
        host_.DoStandardPlot();
    });
}

StormFileCommands::~StormFileCommands() = default;

bool StormFileCommands::LoadStorm(const QString& path, bool overlayPlot, bool recentFile)
{
    // An alternate track goes back into its advisory before the records are
    // replaced; the redraw after the load runs the change function.
    host_.LeaveAlternateTrack();
    StormLoadFlags flags;
    flags.OverlayPlotLoading = overlayPlot;
    flags.RecentFileLoading = recentFile;
    host_.SetDisplayMode(1);
    ProgramHost::StormLoadHooks& hooks = host_.StormLoad();
    for (const auto& before : hooks.Before)
        before(path, overlayPlot, flags);
    const QString previous = core_.ActiveStormFile;
    const StormLoadOutcome out = LoadStormFile(core_, path, reporter_, flags);
    for (const auto& after : hooks.After)
        after(path, previous, out);
    if (out.Loaded)
        host_.StormRecordsReplaced();
    return out.Loaded;
}

void StormFileCommands::OpenDialog(bool asOverlay)
{
    DialogHost host(*this);
    AdvyFileForm dialog(core_, host, asOverlay, host_.Window());
    dialog.exec();
}

void StormFileCommands::OpenRecentFile(int index)
{
    DialogHost host(*this);
    LoadRecentStormFile(core_, host, index);
}

void StormFileCommands::ShowDialog(bool asOverlay)
{
    host_.LeaveAlternateTrack();
    OpenDialog(asOverlay);
    if (!host_.AdvisoryComputed() && core_.AdvyCount > 0)
        host_.DoStandardPlot();
}
