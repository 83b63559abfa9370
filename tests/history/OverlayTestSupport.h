#pragma once
// A program state with the shipped program folder copied aside, and a host
// that records what the overlay commands ask of the main window and
// recomputes the displayed advisory as the standard redraw does.

#include <QString>

#include "core/Basin.h"
#include "core/ItemReader.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "history/OverlayHost.h"
#include "history/OverlaySlots.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"

class RecordingOverlayHost : public OverlayHost {
public:
    RecordingOverlayHost(ProgramState& ps, Reporter& reporter) : ps_(ps), reporter_(reporter) {}
    void UpdateMenuChecks() override { ++menuChecks; }
    void DoStandardPlot() override
    {
        ++standardPlots;
        if (ps_.core.AdvyCount > 0 && ComputeFcstHours(ps_.core, reporter_))
            RecomputeTrack(ps_.track, ps_.core, reporter_);
        ps_.plot.ComputedStormFile = ps_.core.ActiveStormFile;
        ps_.plot.ComputedAdvy = static_cast<int16_t>(ps_.core.ActiveAdvy);
    }
    void PlotStormOnMap() override { ++redraws; }
    void StopAnimation() override { ++stops; }
    void ShowListBox() override { ++listShows; }
    void ApplyBasin() override { ++basins; }

    int menuChecks = 0, standardPlots = 0, redraws = 0, stops = 0, listShows = 0, basins = 0;

private:
    ProgramState& ps_;
    Reporter& reporter_;
};

// The shipped folder, Eastern time, the Atlantic basin, no storm loaded.
struct OverlayWorld {
    OverlayWorld()
    {
        ps.core.AppDir = app.Path();
        ps.core.Settings.Config2.TimeZoneCode = 2;
        ps.core.ActiveBasin = 1;
        SetBasinParameters(ps.core.Basin, 1, ps.core.AppDir);
    }
    QString StormPath(const QString& name) const { return app.File(QStringLiteral("data/") + name); }
    bool Load(const QString& name) { return LoadStormForOverlays(ps, host, reporter, StormPath(name)); }
    // The recent-storm list (and its saved copy) names these Atlantic files,
    // entry 1 first; entry 1 is the storm in use; the rest of the list is blank.
    void SetRecentList(const QStringList& files)
    {
        OverlayListSettings& ov = ps.core.Settings.Overlays;
        for (int e = 1; e <= 8; ++e) {
            OverlayListRec r;
            if (e <= files.size()) {
                const QString f = files[e - 1];
                r.FileName = FixedWidth(f, 12);
                r.Basin = 1;
                r.Title = FixedWidth(f.section('_', 0, 0) + QStringLiteral(" storm"), 20);
                r.State = e == 1 ? 2 : 0;
            }
            ov.OverlayList[e] = r;
            ov.OverlayListBackup[e] = r;
        }
    }
    // Pushes advisory index (1..AdvyCount) of the loaded storm.
    bool Push(int index)
    {
        ps.core.ActiveAdvy = index;
        ps.history.OverlaySaveNeeded = -1;
        return SaveCurrentAsOverlay(ps, reporter);
    }

    testsupport::TempAppDir app{true};
    ProgramState ps;
    RecordingReporter reporter;
    RecordingOverlayHost host{ps, reporter};
};
