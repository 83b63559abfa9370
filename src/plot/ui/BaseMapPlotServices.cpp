// The redraw the main window uses until the storm-plotting library provides
// its own: the real time base, hourly track and wind radii of the shown
// advisory, the real extent arithmetic and base map, and over it the past
// positions, the forecast track and the storm position at the shown hour.

#include <QPainter>

#include "basemap/BaseMapPainter.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapFilesPreload.h"
#include "basemap/MapWindowHooks.h"
#include "basemap/ui/MapCommands.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "plot/StandInHourly.h"
#include "plot/ui/PlotServices.h"
#include "state/ProgramState.h"
#include "track/HourlyTrack.h"
#include "track/WindRadii.h"

#include "plot/HourlyComputation.h"
#include "plot/StandInLayers.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "plot/ui/LocationSpeedGraphLayer.h"

namespace {

// Draws the base map with a plain track over it. It remembers which advisory the hourly track was
// last computed for and keeps one canvas between paints, which the derived class shares through
// CanvasOf.
class BaseMapPlotServices : public PlotServices {
public:
    // A null argument is replaced by the object's own recording hooks, so hooks_ can be
    // dereferenced without a check.
    explicit BaseMapPlotServices(MapWindowHooks* hooks) : hooks_(hooks ? hooks : &noHooks_) {}

    // Loads the geography, then the county configuration. Each comes from the preloaded files
    // where they apply and is read through the ordinary loader otherwise.
    void LoadBaseMap(ProgramState& ps, Reporter& reporter, MapFilesPreload* preload) override
    {
        std::optional<PreloadedMapFiles> read;
        // Preloaded files are taken only when they were read from the current program folder;
        // otherwise read stays empty and everything is loaded here.
        if (preload && preload->AppDir() == ps.core.AppDir)
            read = preload->Take();
        // Basin 5 has its own loader, which goes before the preloaded geography. The preloaded
        // counties are still used below in that case.
        if (ps.core.ActiveBasin == 5)
            LoadSPacMapFiles(ps.map, ps.core.AppDir, reporter);
        else if (read)
            InstallGeographySet(ps.map, std::move(read->Set), read->FailedPath, reporter);
        else
            LoadMapFiles(ps.map, ps.core.AppDir, reporter);
        ps.map.AppliedBasin = ps.core.ActiveBasin;
        ApplyBasinZoomLimits(ps.map, ps.core.ActiveBasin);
        // Only the Set member was moved from above, so the Counties member is still whole here.
        if (read)
            InstallCountyConfig(ps.map, std::move(read->Counties), ps.core.AppDir, ps.core.Settings,
                                ps.evac.AlertEnabled, reporter);
        else
            GetCountyConfig(ps.map, ps.core.AppDir, ps.core.Settings, ps.evac.AlertEnabled, reporter);
    }

    void ApplyBasin(ProgramState& ps, Reporter& reporter) override
    {
        ApplyBasinGeography(ps.map, ps.core.ActiveBasin, ps.core.AppDir, reporter);
    }

    // Runs three steps in order, hours, positions, then ranges, and stops at the first that fails.
    // Nothing is done while file, advisory and five-day mode match the last success and a track is
    // present.
    void RecomputeIfNeeded(ProgramState& ps, Reporter& reporter) override
    {
        const CoreState& c = ps.core;
        // Advisories are numbered from 1, so valid numbers run from 1 to AdvyCount.
        if (c.AdvyCount <= 0 || c.ActiveAdvy < 1 || c.ActiveAdvy > c.AdvyCount)
            return;
        const bool five = c.FiveDayMode == -1;
        if (c.ActiveStormFile == computedFile_ && c.ActiveAdvy == computedAdvy_ && five == computedFive_ &&
            ps.track.HasTrack)
            return;
        // The pair is recorded only after the whole computation succeeded, so a
        // failure is tried again at the next redraw.
        computedAdvy_ = 0;
        if (!ComputeFcstHours(ps.core, reporter))
            return;
        const AdvyRec& a = c.Active();
        // Built only after ComputeFcstHours has succeeded, since the positions take their local
        // times and zone labels from it.
        const HourlyTimeView times{c.Time.HourlyLocalTime, c.Time.HourlyTZLabel};
        if (!ComputeHrlyPosits(ps.track, a, five, times))
            return;
        if (!ComputeHrlyRanges(ps.track, a, five, c.Basin.AvgErr))
            return;
        // The whole key is set together, after the last step. Until then computedAdvy_ is 0, which
        // matches no valid advisory.
        computedFile_ = c.ActiveStormFile;
        computedAdvy_ = c.ActiveAdvy;
        computedFive_ = five;
    }

    TitleHourValues HourValues(const ProgramState& ps, int hour) const override
    {
        // Without a track, or for an hour outside the hourly arrays, the values come from the
        // advisory alone. A negative hour is raised to 0 first; one past the end is passed on
        // unchanged.
        if (!ps.track.HasTrack || hour < 0 || hour >= kTrackHours)
            return StandInHourValues(ps.core.Active(), std::max(0, hour));
        TitleHourValues v;
        const TimeBase& t = ps.core.Time;
        v.LocalTime = t.HourlyLocalTime[hour];
        v.TZLabel = t.HourlyTZLabel[hour];
        v.UtcHour = t.HourlyUTCTime[hour].time().hour();
        v.Lat = ps.track.HourlyLat[hour];
        v.Lon = ps.track.HourlyLon[hour];
        v.MaxWind = ps.track.HourlyMaxWind[hour];
        v.Speed = ps.track.HourlySpeed[hour];
        return v;
    }

    PlotStepLimits StepLimits(const ProgramState& ps) const override
    {
        PlotStepLimits s;
        s.LastHour = ps.core.FiveDayMode == -1 ? 120 : 72;
        // Index 3 is the fourth forecast point. Its actual hour is used when there is a track, and
        // a plain 24 otherwise.
        s.Point24Hour = ps.track.HasTrack ? ps.track.FcstPointHours[3] : 24;
        return s;
    }

    void SetMapBoundaries(ProgramState& ps, int mode, QSize canvas) override
    {
        ApplyMapBoundaries(ps, static_cast<int16_t>(mode), MapExtentInputs{}, canvas, *hooks_);
    }

    // Order matters: the base map is restored or drawn first, the storm goes over it, and the
    // finished canvas is then copied to the painter.
    void Paint(QPainter& painter, QSize size, ProgramState& ps) override
    {
        MapCanvas& canvas = CanvasOf(size, ps);
        BaseMapOptions options;
        options.LandColor = ps.core.Settings.Colors.SlotColor[LandSlot];
        options.WaterColor = ps.core.Settings.Colors.SlotColor[WaterSlot];
        options.LatLonMarksOn = ps.map.LatLonMarksOn;
        options.NamesOn = ps.map.NamesOn;
        options.CityNamesOn = ps.map.CityNamesOn;
        options.DisplayMode = ps.mainwindow.DisplayMode;
        options.ActiveBasin = ps.core.ActiveBasin;
        BaseMapPainter::RestoreOrDrawBaseMap(canvas, ps.map, options);
        DrawStorm(canvas, ps);
        canvas.PaintOnto(painter);
    }

private:
    void DrawStorm(MapCanvas& canvas, const ProgramState& ps) const
    {
        const CoreState& c = ps.core;
        if (c.AdvyCount <= 0 || c.ActiveAdvy < 1 || ps.plot.StormPlotsHidden == -1)
            return;
        canvas.SetDrawWidth(2);
        // Each pass joins advisory i - 1 to advisory i, so it starts at 2. With advisory 3 active
        // it draws 1 to 2 and 2 to 3; with advisory 1 it draws nothing.
        for (int i = 2; i <= c.ActiveAdvy && i <= c.AdvyCount; ++i) {
            const AdvyPointRec& p0 = c.AdvyRecs[i - 1].Points[0];
            const AdvyPointRec& p1 = c.AdvyRecs[i].Points[0];
            canvas.Line(p0.Lon, p0.Lat, p1.Lon, p1.Lat, mapcolor::Black);
        }
        if (!ps.track.HasTrack)
            return;
        // Keeps the index inside the hourly arrays; a last hour of 0 draws no forecast line.
        const int last = std::clamp<int>(ps.track.LastFcstHour, 0, kTrackHours - 1);
        for (int h = 1; h <= last; ++h)
            canvas.Line(ps.track.HourlyLon[h - 1], ps.track.HourlyLat[h - 1], ps.track.HourlyLon[h],
                        ps.track.HourlyLat[h], mapcolor::Red);
        const int h = std::clamp<int>(ps.mainwindow.DisplayHour, 0, kTrackHours - 1);
        // The marker radius is 1/120 of the map's width in degrees, but at least 0.15. A map from
        // 90 to 60 gives 30 / 120 = 0.25; one 12 degrees wide would give 0.1 and gets 0.15.
        // Longitudes grow westward, so left minus right is positive.
        const double r = std::max(0.15, (ps.map.Extent.LeftLon - ps.map.Extent.RightLon) / 120.0);
        canvas.SetFillStyle(MapCanvas::FillSolid);
        canvas.SetFillColor(mapcolor::Red);
        canvas.Circle(ps.track.HourlyLon[h], ps.track.HourlyLat[h], r, mapcolor::Red);
        canvas.SetFillStyle(MapCanvas::FillTransparent);
        canvas.SetDrawWidth(1);
    }

protected:
    // The canvas keeps the drawn map between paints; a new size draws anew.
    MapCanvas& CanvasOf(QSize size, ProgramState& ps)
    {
        // An empty size is raised to one pixel each way, so 0 x 300 becomes 1 x 300. The
        // comparison uses the raised size too, otherwise such a window would get a new canvas at
        // every paint.
        if (!canvas_ || canvas_->Size() != size.expandedTo(QSize(1, 1))) {
            canvas_ = std::make_unique<MapCanvas>(size.expandedTo(QSize(1, 1)));
            // The map on the screen is drawn smooth: 1-pixel lines without
            // antialiasing look broken at every slant.
            canvas_->SetAntialiasing(true);
            // Its first base map is kept as soon as it is drawn, and the
            // first display with fills keeps a copy of them with the lines
            // over them.
            canvas_->PrepareKeptPicture();
            canvas_->PrepareCopyMemory();
            ps.map.BaseMapCached = 0;
        }
        return *canvas_;
    }

    RecordingMapHooks noHooks_;
    MapWindowHooks* hooks_;
    std::unique_ptr<MapCanvas> canvas_;
    // Key of the last successful computation: file, advisory and five-day mode. Advisory 0 means
    // there is none.
    QString computedFile_;
    int computedAdvy_ = 0;
    bool computedFive_ = false;
};

// The storm plot proper: the redraw entry points of the storm-plotting
// library over the same extent, base map and hourly values.
class StormPlotServices : public BaseMapPlotServices {
public:
    StormPlotServices(MapWindowHooks* hooks, Reporter& reporter) : BaseMapPlotServices(hooks), reporter_(reporter)
    {
        // Stand-ins first: the storm layers replace those they implement.
        InstallSpecialDisplayStandIns(layers_);
        InstallStormLayers(layers_);
        layers_.Set(LayerSlot::LocationSpeedGraph, MakeLocationSpeedGraphLayer());
    }

    // Replaces the base version and keeps its key in the plot state instead of in this object. On
    // failure the hourly arrays are invalidated too, so values of an earlier advisory are not
    // drawn as the current ones.
    void RecomputeIfNeeded(ProgramState& ps, Reporter& reporter) override
    {
        PlotView& v = View(ps);
        PlotState& plot = ps.plot;
        if (ps.core.ActiveStormFile == plot.ComputedStormFile && ps.core.ActiveAdvy == plot.ComputedAdvy)
            return;
        if (v.HasAdvisory() && ComputeHourlyArrays(v, reporter)) {
            plot.ComputedAdvy = static_cast<int16_t>(ps.core.ActiveAdvy);
            plot.ComputedStormFile = ps.core.ActiveStormFile;
        } else {
            // No key is left behind: the next redraw tries again.
            InvalidateHourlyArrays(ps.track);
            plot.ComputedAdvy = 0;
            plot.ComputedStormFile.clear();
        }
    }

    void SetGisWriter(GisExportWriter* writer) override { layers_.SetGisWriter(writer); }
    PlotLayerRegistry* Layers() override { return &layers_; }

    void Paint(QPainter& painter, QSize size, ProgramState& ps) override
    {
        MapCanvas& canvas = CanvasOf(size, ps);
        // Called for its side effect: it creates plotter_, which is null before the first call and
        // is dereferenced on the next line.
        View(ps);
        plotter_->PlotStormOnMap(canvas);
        canvas.PaintOnto(painter);
    }

private:
    // Creates the view and its plotter together on first use. Later calls return the same view
    // whatever state they pass, so one services object must serve one ProgramState throughout.
    PlotView& View(ProgramState& ps)
    {
        if (!view_) {
            view_ = std::make_unique<PlotView>(ps);
            plotter_ = std::make_unique<StormPlotter>(*view_, layers_, plotHooks_, reporter_);
        }
        return *view_;
    }

    Reporter& reporter_;
    PlotLayerRegistry layers_;
    ComputingPlotHooks plotHooks_;
    std::unique_ptr<PlotView> view_;
    // Declared last so that it is destroyed first, before the view, layers and hooks it was built
    // with.
    std::unique_ptr<StormPlotter> plotter_;
};

}  // namespace

// The reporter is kept by reference and must outlive the returned object; hooks may be null.
std::unique_ptr<PlotServices> MakeDefaultPlotServices(MapWindowHooks* hooks, Reporter& reporter)
{
    return std::make_unique<StormPlotServices>(hooks, reporter);
}
