#include "plot/StormPlotter.h"

#include <QFileInfo>

#include "core/OverlayListUpdate.h"

#include <algorithm>
#include <exception>

#include "basemap/MapColor.h"
#include "core/ModuleError.h"
#include "core/Reporter.h"
#include "core/WorkAhead.h"
#include "plot/CaptionText.h"
#include "plot/TextBoxes.h"
#include "plot/TrackLabelLayer.h"
#include "plot/TrackMarks.h"
#include "track/HourlyTrack.h"

namespace {

// Error number shown for a failure that is not a numbered run-time error.
constexpr int kInternalErrorNumber = 5;

void ReportRedrawError(Reporter& reporter, const PlotView& view, const char* routine, const std::exception& e)
{
    ReportModuleError(reporter, kInternalErrorNumber, QString::fromLocal8Bit(e.what()),
                      QStringLiteral("was generated in %1 routine").arg(QLatin1String(routine)),
                      view.Active().StormName, view.Active().AdvyNumber);
}

}  // namespace

bool AdvisoryHasWarnings(const AdvyRec& advy)
{
    return std::any_of(advy.WarnType.begin(), advy.WarnType.end(), [](int16_t t) { return t >= 1; });
}

StormPlotter::StormPlotter(PlotView view, PlotLayerRegistry& layers, PlotHooks& hooks, Reporter& reporter)
    : view_(view), layers_(layers), hooks_(hooks), reporter_(reporter)
{
}

void StormPlotter::DrawBaseMap(MapCanvas& canvas)
{
    BaseMapPainter::DrawCurrentMap(canvas, view_.map, view_.BaseMapOptionsNow());
}

void StormPlotter::DoStandardPlot(MapCanvas& canvas)
{
    PlotView& v = view_;
    PlotState& plot = v.plot;
    try {
        if (v.core.ActiveStormFile != plot.ComputedStormFile || v.core.ActiveAdvy != plot.ComputedAdvy) {
            const bool ok = v.HasAdvisory() && hooks_.ComputeHourlyArrays(v, reporter_);
            if (ok) {
                plot.ComputedAdvy = static_cast<int16_t>(v.core.ActiveAdvy);
                plot.ComputedStormFile = v.core.ActiveStormFile;
                if (v.AlertEnabled == -1)
                    hooks_.CheckDecisionAlert(v);
            } else {
                // A failed computation leaves no key behind: the arrays are
                // emptied so no earlier track is drawn under this advisory's
                // title, and the next standard redraw tries again.
                InvalidateHourlyArrays(v.track);
                plot.ComputedAdvy = 0;
                plot.ComputedStormFile.clear();
            }
        }
        v.DisplayHour = 0;
        if (v.ErrorEllipseMode != 0) {
            v.DisplayHour = 9;
            v.EllipseHour = 9;
        }
        hooks_.UpdateMainFormTitle(v);
        plot.Slots.Clear();
        if (v.DecisionArcsOn != 0)
            v.DecisionArcsDrawn = 0;
    } catch (const std::exception& e) {
        ReportRedrawError(reporter_, v, "DoStandardPlot", e);
        return;
    }
    PlotStormOnMap(canvas);
}

void StormPlotter::PlotStormOnMap(MapCanvas& canvas)
{
    try {
        Plot(canvas);
    } catch (const std::exception& e) {
        ReportRedrawError(reporter_, view_, "PlotStormOnMap", e);
    }
}

QByteArray StormPlotter::UnderlayKey(const PlotContext& ctx, const QByteArray& displayKey) const
{
    // Everything the kept base map and the outlines depend on, then the
    // display's own key.
    QByteArray key;
    const auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(value)));
    };
    const MapCanvas& c = ctx.canvas;
    const MapState& map = ctx.view.map;
    const BaseMapOptions o = ctx.view.BaseMapOptionsNow();
    add(&c);
    // The map under the fills: the cone display's generation of its
    // fills, or the kept base map.
    add(fillsFrame_ ? -fillsGeneration_ : c.PictureKey());
    add(c.Width());
    add(c.Height());
    add(map.Extent.TopLat);
    add(map.Extent.LeftLon);
    add(map.Extent.BottomLat);
    add(map.Extent.RightLon);
    add(map.MapSpanDeg);
    for (float f : {ctx.transform.PixPerDegX(), ctx.transform.PixPerDegY(), ctx.transform.PixOffsetX(),
                    ctx.transform.PixOffsetY()})
        add(f);
    for (int v : {int(o.LandColor), int(o.WaterColor), int(o.GridSpacingDeg), int(o.LatLonMarksOn), int(o.NamesOn),
                  int(o.CityNamesOn), int(o.FloodMode), int(o.DisplayMode), o.ActiveBasin})
        add(v);
    key.append(displayKey);
    return key;
}

bool StormPlotter::RestoreUnderlay(PlotContext& ctx, const QByteArray& key)
{
    underlayPending_.clear();
    underlayRestored_ = false;
    if (!underlayAllowed_ || key.isEmpty() || !ctx.canvas.OwnsImage()) {
        SettleFills(ctx.canvas);
        return false;
    }
    QByteArray full = UnderlayKey(ctx, underlayPrefix_ + key);
    if (full == underlay_.key && underlay_.image.size() == ctx.canvas.Size()) {
        // Every pixel is the underlay's: the waiting fills are not needed.
        fillsPending_ = false;
        underFills_.clear();
        ctx.canvas.PutImage(underlay_.image);
        underlayRestored_ = true;
        return true;
    }
    underlayPending_ = std::move(full);
    SettleFills(ctx.canvas);
    return false;
}

bool StormPlotter::UnderlayMayServe(const PlotContext& ctx) const
{
    return ctx.canvas.OwnsImage() && underlay_.image.size() == ctx.canvas.Size() &&
           underlay_.key.startsWith(UnderlayKey(ctx, QByteArray()));
}

void StormPlotter::AddUnderlayKey(const QByteArray& part)
{
    underlayPrefix_.append(part);
}

void StormPlotter::DrawUnderFills(const QByteArray& part, std::function<void()> draw)
{
    AddUnderlayKey(part);
    if (fillsPending_)
        underFills_.push_back(std::move(draw));
    else
        draw();
}

QByteArray StormPlotter::MapKeyOfAnyDisplay(const MapCanvas& canvas) const
{
    BaseMapOptions o = view_.BaseMapOptionsNow();
    o.DisplayMode = 1;
    return BaseMapPainter::KeptMapKey(canvas, view_.map, o, false);
}

void StormPlotter::SetPictureAside(MapCanvas& canvas)
{
    if (view_.map.BaseMapCached != 0 && canvas.HasPicture()) {
        canvas.SetPictureAside();
        asideMapKey_ = MapKeyOfAnyDisplay(canvas);
        // The next picture kept needs memory of its own now: made ready on
        // a worker, so that the copy meets no page faults.
        canvas.PrepareKeptPicture();
        // So does the underlay the display entered keeps, when it has no
        // memory of this size yet.
        if (underlay_.image.size() != canvas.Size())
            canvas.PrepareCopyMemory();
    } else {
        canvas.DropPicture();
        canvas.DropPictureAside();
    }
}

void StormPlotter::BeginFills(MapCanvas& canvas, const QByteArray& key)
{
    MapState& map = view_.map;
    if (map.BaseMapCached == 0 || key != fillsKey_ || &canvas != fillsCanvas_ || canvas.PictureKey() != fillsPicture_) {
        // Another map, or the canvas's picture changed since: whatever it
        // keeps is not these fills. The fills of this map set aside by a
        // change to another display come back; the picture of that display
        // goes aside in their place, for the change back.
        if (map.BaseMapCached == 0 || !canvas.TakePictureAside(key))
            SetPictureAside(canvas);
        fillsKey_ = key;
        fillsCanvas_ = &canvas;
        fillsPicture_ = canvas.PictureKey();
        ++fillsGeneration_;
        fillsDrawn_ = 0;
        fillsRedraws_ = 0;
        map.BaseMapCached = -1;
    }
    ++fillsRedraws_;
    // The scale the fills set, for the layers that work out their shapes
    // before the fills are drawn.
    canvas.SetScale(map.Extent);
    map.Transform = canvas.Transform();
    underFills_.clear();
    fillsPending_ = true;
}

void StormPlotter::SettleFills(MapCanvas& canvas)
{
    if (!fillsPending_)
        return;
    fillsPending_ = false;
    if (canvas.HasPicture() && canvas.PictureTag() == fillsKey_) {
        canvas.Clear();
    } else {
        BaseMapPainter::DrawMapFills(canvas, view_.map, view_.BaseMapOptionsNow());
        ++baseMapDraws_;
        if (++fillsDrawn_ >= 2) {
            canvas.KeepPicture(fillsKey_);
            fillsPicture_ = canvas.PictureKey();
        }
        canvas.ClearShowingKeptPicture();
    }
    std::vector<std::function<void()>> draws;
    draws.swap(underFills_);
    for (const std::function<void()>& draw : draws)
        draw();
}

void StormPlotter::LayStandardPlotOver(PlotContext& ctx, int restoreDisplayMode)
{
    PlotView& v = ctx.view;
    v.map.OverlayRedraw = -1;
    ctx.canvas.SetForeColor(mapcolor::Black);
    ctx.canvas.SetDrawWidth(1);
    ctx.canvas.SetFillStyle(MapCanvas::FillTransparent);
    linesPending_ = false;
    if (!underlayRestored_)
        SettleFills(ctx.canvas);
    if (underlayRestored_) {
        // The outlines are in the picture put back; so is what their
        // drawing left of the canvas state and the map's transform.
        ctx.canvas.SetScale(v.map.Extent);
        v.map.Transform = ctx.canvas.Transform();
        v.map.CloseZoom = underlay_.closeZoom;
        ctx.canvas.SetState(underlay_.state);
    } else {
        // The stripes of the watches and warnings are begun on a worker
        // while the base map's lines are drawn over the fills.
        layers_.Prepare(LayerSlot::Warnings, ctx);
        DrawBaseMap(ctx.canvas);
        // A zoom or a pan that goes on (the cone display's first redraw of
        // a map right after the first redraw of another) keeps no
        // underlay, as it keeps no picture of its fills: it leaves the map
        // at once, and copying the whole canvas at every step costs more
        // than the one repaint after the last step, which draws that map
        // again and keeps it. A single step keeps it for its repaints.
        firstOfMap_ = fillsFrame_ && fillsRedraws_ == 1;
        const bool goingOn = firstOfMap_ && previousFirstOfMap_;
        // That repaint's fills then count as drawn the first time: a
        // repaint served by the underlay would keep no picture of them
        // either, and a screen-sized picture would be kept for nothing.
        if (goingOn)
            fillsDrawn_ = 0;
        if (!underlayPending_.isEmpty() && !goingOn) {
            underlay_.key = std::move(underlayPending_);
            // Memory made ready beforehand takes the first copy of this
            // size: new memory for a whole canvas faults in page by page.
            if (underlay_.image.size() != ctx.canvas.Size() || !underlay_.image.isDetached())
                if (QImage memory = ctx.canvas.TakeCopyMemory(); !memory.isNull())
                    underlay_.image = std::move(memory);
            MapCanvas::CopyImageInto(underlay_.image, ctx.canvas.Image());
            underlay_.state = ctx.canvas.State();
            underlay_.closeZoom = v.map.CloseZoom;
        }
    }
    underlayPending_.clear();
    underlayRestored_ = false;
    v.DisplayMode = 1;
    Plot(ctx.canvas);
    v.map.OverlayRedraw = 0;
    v.DisplayMode = static_cast<int16_t>(restoreDisplayMode);
}

void StormPlotter::ConeDisplayPreamble(PlotContext& ctx)
{
    hooks_.UpdateMainFormTitle(ctx.view);
    layers_.DrawIfOn(LayerSlot::Probabilities, ctx);
    layers_.DrawIfOn(LayerSlot::LocationSpeedGraph, ctx);
}

void StormPlotter::Plot(MapCanvas& canvas)
{
    const KeepThreadsAwake awake;
    PlotView& v = view_;
    MapState& map = v.map;

    hooks_.SetWarningsButtonVisible(v.HasAdvisory() && AdvisoryHasWarnings(v.Active()));

    if (!canvas.OwnsImage()) {
        // A printer or another borrowed device keeps no picture: its base map
        // is drawn for this redraw alone and the screen's cache is untouched.
        if (map.OverlayRedraw == 0) {
            DrawBaseMap(canvas);
            ++baseMapDraws_;
        }
    } else {
        // The kept base map serves only the extent and options it was drawn
        // for: after a change of display mode (water filled or drawn as
        // outlines) or of an option it is drawn again.
        // The cone display lays the base map's lines over its fills: under
        // them it needs the map's fills alone, and the lines are drawn once.
        const bool fillsOnly = map.OverlayRedraw == 0 && v.DisplayMode == 6 && v.StormPlotsHidden != -1;
        const QByteArray key = map.OverlayRedraw == 0
                                   ? BaseMapPainter::KeptMapKey(canvas, map, v.BaseMapOptionsNow(), fillsOnly)
                                   : QByteArray();
        // A picture set aside serves the display changes of its map only.
        if (map.OverlayRedraw == 0 && canvas.HasPictureAside() &&
            (map.BaseMapCached == 0 || MapKeyOfAnyDisplay(canvas) != asideMapKey_))
            canvas.DropPictureAside();
        if (map.OverlayRedraw == 0) {
            linesPending_ = fillsOnly;
            fillsFrame_ = fillsOnly;
            fillsPending_ = false;
            underFills_.clear();
        }
        bool drawn = false;
        if (fillsOnly) {
            BeginFills(canvas, key);
        } else if (map.OverlayRedraw == 0 &&
                   (map.BaseMapCached == 0 || !canvas.HasPicture() || canvas.PictureTag() != key)) {
            if (map.BaseMapCached != 0 && canvas.TakePictureAside(key)) {
                // This display's base map, set aside by a change to another
                // display of the same map; that one's goes aside instead.
                canvas.SetScale(map.Extent);
                map.Transform = canvas.Transform();
            } else {
                SetPictureAside(canvas);
                // After a zoom or a pan the single-track plot's watch and
                // warning stripes and its wind rings are drawn anew: they are
                // begun on workers while the base map is drawn.
                if ((v.DisplayMode == 1 || v.DisplayMode == 2) && v.StormPlotsHidden != -1) {
                    // The rings first: they need the map's scale alone.
                    canvas.SetScale(map.Extent);
                    PlotContext ahead{canvas, canvas.Transform(), v, reporter_, *this};
                    radii_.Prepare(ahead);
                    BaseMapPainter::ProjectLandAhead(canvas, map);
                    if (canvas.Transform().IsValid())
                        layers_.Prepare(LayerSlot::Warnings, ahead);
                }
                DrawBaseMap(canvas);
                canvas.KeepPicture(key);
                map.BaseMapCached = -1;
                ++baseMapDraws_;
                drawn = true;
            }
        }
        // A base map drawn and kept just now is on the canvas already.
        if (map.OverlayRedraw == 0 && drawn)
            canvas.ClearShowingKeptPicture();
        else if (map.OverlayRedraw == 0 && !fillsOnly)
            canvas.Clear();
    }
    if (!canvas.Transform().IsValid()) {
        SettleFills(canvas);
        linesPending_ = false;
        return;
    }

    canvas.SetFontName(QStringLiteral("Times New Roman"));
    canvas.SetFontBold(false);
    canvas.SetForeColor(mapcolor::Black);
    canvas.SetDrawWidth(1);
    canvas.SetDrawStyle(MapCanvas::LineSolid);

    // The recent-files list remembers the advisory last shown, on the entry
    // of the storm shown only: a storm that is not recent file 1 (an
    // overlay's, one opened from another folder) must not move its number.
    if (v.HasAdvisory()) {
        RecentFileRec& first = v.core.Settings.Config2.RecentFiles[1];
        const QString shown = QFileInfo(v.core.ActiveStormFile.trimmed()).fileName();
        if (!shown.isEmpty() && shown.compare(first.FileName.trimmed(), Qt::CaseInsensitive) == 0 &&
            BasinOfStormPath(v.core.ActiveStormFile) == first.Basin)
            first.Advy = static_cast<int16_t>(v.core.ActiveAdvy);
    }

    const MapTransform t = canvas.Transform();
    map.MapSpanDeg = SpanLonDeg(t.Extent());
    map.MapSpanLatDeg = SpanLatDeg(t.Extent());
    PlotContext ctx{canvas, t, v, reporter_, *this};
    ctx.symbolHalfSize = TrackSymbolHalfSize(map.MapSpanDeg);
    // A display's fills may come from the kept underlay only when nothing is
    // drawn on the canvas before them; the nested single-track plot of a
    // display never keeps one.
    const bool outer = map.OverlayRedraw == 0;
    if (outer) {
        previousFirstOfMap_ = firstOfMap_;
        firstOfMap_ = false;
        underlayAllowed_ = false;
        underlayPrefix_.clear();
        underlayPending_.clear();
        underlayRestored_ = false;
        // The redraw's end labels the track, over everything drawn before.
        labelsAtEnd_ = v.StormPlotsHidden != -1 && v.Labels().LabelsOn == -1;
        labelsLeft_ = false;
        infoBoxAtEnd_ = v.StormPlotsHidden != -1 && layers_.IsOn(LayerSlot::InfoBox, ctx);
        infoBoxLeft_ = false;
    }

    if (v.StormPlotsHidden == -1) {
        PlotHiddenLayers(ctx);
        return;
    }
    switch (v.DisplayMode) {
        case 1:
        case 2:
            PlotSingleOrMulti(ctx);
            break;
        case 3:
            // The watches and warnings come with the single-track plot laid
            // over the swath, on top of its fills; drawn here as well they
            // would only be covered and drawn again.
            v.DisplayHour = 0;
            hooks_.UpdateMainFormTitle(v);
            underlayAllowed_ = outer && canvas.OwnsImage() && !layers_.IsOn(LayerSlot::LocationSpeedGraph, ctx);
            layers_.DrawIfOn(LayerSlot::LocationSpeedGraph, ctx);
            layers_.Draw(LayerSlot::WindSwath, ctx);
            underlayAllowed_ = false;
            break;
        case 4:
            layers_.Draw(LayerSlot::WindEnvelope, ctx);
            break;
        case 6: {
            if (v.ErrorEllipseMode == 0)
                v.DisplayHour = 0;
            const bool extended = v.FiveDayMode == -1 && v.track.LastFcstHour > 72;
            underlayAllowed_ = outer && canvas.OwnsImage() && !layers_.IsOn(LayerSlot::Probabilities, ctx) &&
                               !layers_.IsOn(LayerSlot::LocationSpeedGraph, ctx);
            const bool extendedOutline = extended && v.ErrorEllipseMode == 0;
            const bool extendedEllipse = extended && v.ErrorEllipseMode == -1 && v.DisplayHour > 72;
            // The outlines are walked on worker threads while the fills are
            // drawn.
            if (extendedOutline)
                layers_.Prepare(LayerSlot::AvgErrorExtended, ctx);
            if (!extendedEllipse)
                layers_.Prepare(LayerSlot::AvgError, ctx);
            // Layers drawn over the fills before the display's own: no
            // underlay, the fills now. Nor does the kept underlay serve a
            // map other than its own, whatever the display's key: its fills
            // are drawn now as well, as they would be once the key is known
            // (nothing is drawn before them either way).
            if (!underlayAllowed_ || !UnderlayMayServe(ctx))
                SettleFills(canvas);
            ConeDisplayPreamble(ctx);
            if (extendedOutline)
                layers_.Draw(LayerSlot::AvgErrorExtended, ctx);
            if (extendedEllipse)
                layers_.Draw(LayerSlot::AvgErrorExtended, ctx);
            else
                layers_.Draw(LayerSlot::AvgError, ctx);
            underlayAllowed_ = false;
            break;
        }
        case 7:
            // Some ends of this display lay no plot over it: its warnings
            // are drawn first.
            v.DisplayHour = 0;
            layers_.DrawIfOn(LayerSlot::Warnings, ctx);
            ConeDisplayPreamble(ctx);
            layers_.Draw(LayerSlot::ErrorPlusEnvelope, ctx);
            break;
        case 8:
            layers_.Draw(LayerSlot::YearlyPlot, ctx);
            hooks_.UpdateMainFormTitle(v);
            break;
        case 9:
            layers_.Draw(LayerSlot::HistoricalScan, ctx);
            hooks_.UpdateMainFormTitle(v);
            break;
        default:
            break;
    }
    // A display that ended before drawing anything still leaves the map.
    if (outer)
        SettleFills(canvas);
    if (outer && linesPending_) {
        // The display ended before laying the lines over its fills (no
        // outline could be traced, a polygon that could not be drawn): the
        // map gets them all the same.
        linesPending_ = false;
        map.OverlayRedraw = -1;
        DrawBaseMap(canvas);
        map.OverlayRedraw = 0;
    }
    if (ctx.ok) {
        CommonEnd(ctx);
    } else if (outer) {
        // A redraw that ended early still shows what a step before its end
        // left to it.
        if (labelsLeft_)
            DrawTrackLabels(ctx);
        if (infoBoxLeft_)
            layers_.DrawIfOn(LayerSlot::InfoBox, ctx);
    }
    if (outer)
        labelsAtEnd_ = labelsLeft_ = infoBoxAtEnd_ = infoBoxLeft_ = false;
}

void StormPlotter::DrawRainPass(PlotContext& ctx)
{
    if (!layers_.IsOn(LayerSlot::RainForecast, ctx))
        return;
    layers_.Draw(LayerSlot::RainForecast, ctx);
    ctx.canvas.SetFillStyle(MapCanvas::FillTransparent);
    ctx.view.map.OverlayRedraw = -1;
    DrawBaseMap(ctx.canvas);
    ctx.view.DisplayMode = 1;
    ctx.view.map.OverlayRedraw = 0;
}

void StormPlotter::DrawHydrologyLayers(PlotContext& ctx)
{
    layers_.DrawIfOn(LayerSlot::FloodOutlook, ctx);
    layers_.DrawIfOn(LayerSlot::RiversLakes, ctx);
    layers_.DrawIfOn(LayerSlot::RiverGages, ctx);
    layers_.DrawIfOn(LayerSlot::TideGages, ctx);
}

void StormPlotter::PlotHiddenLayers(PlotContext& ctx)
{
    if (layers_.IsOn(LayerSlot::RainForecast, ctx)) {
        DrawRainPass(ctx);
        ctx.labelPass = true;
        layers_.Draw(LayerSlot::RainForecast, ctx);
        ctx.labelPass = false;
    }
    layers_.DrawIfOn(LayerSlot::TrafficCongestion, ctx);
    DrawHydrologyLayers(ctx);
}

void StormPlotter::PlotSingleOrMulti(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    hooks_.UpdateMainFormTitle(v);
    DrawRainPass(ctx);
    if (v.BriefingMode == 0)
        pastTrack_.Draw(ctx);
    if (!ctx.ok)
        return;
    symbol_.Draw(ctx);
    bool radiiDrawn = false;
    if (v.map.OverlayRedraw == 0 && v.ErrorConeMode == 0) {
        radii_.Draw(ctx);
        radiiDrawn = true;
    }
    forecastTrack_.Draw(ctx);
    if (v.DisplayMode == 2 && v.plot.OverlayPlotCount >= 1)
        overlays_.Draw(ctx);
    if (!ctx.ok)
        return;

    static constexpr LayerSlot kMapLayers[] = {LayerSlot::Warnings, LayerSlot::RangeMarks, LayerSlot::WindTags,
                                               LayerSlot::Probabilities, LayerSlot::DecisionArcs};
    for (LayerSlot s : kMapLayers)
        if (!layers_.DrawIfOn(s, ctx))
            return;
    if (radiiDrawn && !layers_.DrawIfOn(LayerSlot::WindDisclaimer, ctx))
        return;
    static constexpr LayerSlot kLaterLayers[] = {LayerSlot::InfoBox, LayerSlot::Annotations, LayerSlot::ExerciseWizard};
    for (LayerSlot s : kLaterLayers) {
        // The information box is drawn at the redraw's end, over this.
        if (s == LayerSlot::InfoBox && LeaveInfoBoxToEnd())
            continue;
        if (!layers_.DrawIfOn(s, ctx))
            return;
    }
    DrawHydrologyLayers(ctx);
    if (!ctx.ok)
        return;

    if (v.DisplayMode == 1) {
        if (layers_.IsOn(LayerSlot::RainForecast, ctx)) {
            ctx.labelPass = true;
            layers_.Draw(LayerSlot::RainForecast, ctx);
            ctx.labelPass = false;
        }
        layers_.DrawIfOn(LayerSlot::TrafficCongestion, ctx);
        if (v.BriefingMode != -1)
            DrawCaptionBand(ctx);
    }
    layers_.DrawIfOn(LayerSlot::LocationSpeedGraph, ctx);
    layers_.DrawIfOn(LayerSlot::EvacBarGraph, ctx);
}

void StormPlotter::DrawCaptionBand(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const MapExtent& e = t.Extent();
    const double span = SpanLonDeg(e);

    c.SetForeColor(mapcolor::Black);
    c.SetDrawWidth(1);
    DrawAnnotateBox(c, 1, 1);
    c.SetCurrentPos(e.LeftLon - span / 30, e.TopLat);
    c.SetFontSize(8);

    CaptionInputs in;
    // The caption names the storm as the displayed advisory calls it (a
    // depression named later keeps its number in its early advisories).
    in.StormName = v.Active().StormName;
    in.AdvyNumber = v.Active().AdvyNumber;
    in.Basin = v.core.ActiveBasin;
    in.AltTrackActive = v.AltTrackActive;
    in.AltTrackKind = v.AltTrackKind;
    in.FiveDayMode = v.FiveDayMode == -1;
    in.DisplayHour = v.DisplayHour;
    // The past-track layer draws the positions of later advisories unless hidden.
    in.ActualTrackAhead =
        v.BriefingMode == 0 && v.HideActualTrackAhead == 0 && v.HasAdvisory() &&
        v.core.ActiveAdvy < std::min<int>(v.core.AdvyCount, static_cast<int>(v.core.AdvyRecs.size()) - 1);
    if (v.AltTrackActive == -1 && v.AltTrackKind == 3) {
        const int idx = v.track.SelectedCountyIdx;
        if (idx >= 0 && idx < v.map.CountyCount()) {
            const CountyRec& county = v.map.Counties[idx];
            const int st = county.StateIdx;
            if (st >= 1 && st <= v.map.StateCount())
                in.DirectHitState = v.map.States[st].PostalCode;
            in.DirectHitCounty = county.CountyName;
        }
    }
    const SingleTrackCaption cap = BuildSingleTrackCaption(in);
    if (v.AltTrackActive != -1)
        v.plot.ForecastAgency = ForecastAgencyFor(v.core.ActiveBasin);
    c.Print(cap.Text);
    // What follows the caption stands from the middle of the band, or right
    // of a caption that reaches further (a swatch lies 12 pixels left of its
    // text); the legend's steps then close up so that its last item stays on
    // the map, but never so far that an item runs into the next one's swatch.
    constexpr int kGapPx = 8, kSwatchPx = 16;
    const double captionEnd = t.X(e.LeftLon - span / 30) + c.TextSizePixels(cap.Text).width();
    const double middle = t.X(e.LeftLon - span * 3 / 6);
    const double firstPx = std::max(middle, captionEnd + kGapPx + kSwatchPx);
    double widest = 0;
    for (const QString& text : kWindLegendTexts)
        widest = std::max(widest, c.TextSizePixels(text).width());
    const double lastWidth = c.TextSizePixels(kWindLegendTexts[2]).width();
    const double fitting = (t.X(e.RightLon) - 4 - lastWidth - firstPx) / 2;
    const double stepPx =
        std::max(widest + kGapPx + kSwatchPx, std::min(t.X(e.LeftLon - span / 6) - t.X(e.LeftLon), fitting));
    if (cap.NoRangesNote) {
        c.SetCurrentPos(t.Lon(firstPx), e.TopLat);
        c.Print(kNoWindRangesNote);
    }
    if (cap.WindLegend) {
        const uint32_t colors[3] = {v.Wind34Color, v.Wind50Color, v.Wind64Color};
        for (int k = 1; k <= 3; ++k) {
            const double x0 = t.Lon(firstPx + (k - 1) * stepPx);
            c.SetCurrentPos(x0, e.TopLat);
            c.Print(kWindLegendTexts[k - 1]);
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(colors[k - 1]);
            const int x = t.RoundX(x0) - 12;
            const int y = t.RoundY(e.TopLat) + 7;
            if (!c.Rectangle(x - 4, y - 4, x + 7, y + 4)) {
                ctx.ok = false;
                return;
            }
        }
    }
}

bool StormPlotter::LeaveInfoBoxToEnd()
{
    if (!infoBoxAtEnd_)
        return false;
    infoBoxLeft_ = true;
    return true;
}

bool StormPlotter::LeaveTrackLabelsToEnd()
{
    if (!labelsAtEnd_)
        return false;
    labelsLeft_ = true;
    return true;
}

void StormPlotter::DrawTrackLabels(PlotContext& ctx)
{
    TrackLabelLayer::GetAdvyPlotLabel(ctx, ctx.view.core.ActiveAdvy);
    TrackLabelLayer::GetAdvyPlotLabel(ctx, ctx.view.core.AdvyCount);
}

void StormPlotter::CommonEnd(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    // The nested single-track plot's end leaves them to the outer end.
    const bool outer = v.map.OverlayRedraw == 0;
    if (v.Labels().LabelsOn == -1 && (outer || !LeaveTrackLabelsToEnd()))
        DrawTrackLabels(ctx);
    if (outer || !LeaveInfoBoxToEnd())
        layers_.DrawIfOn(LayerSlot::InfoBox, ctx);
    layers_.DrawIfOn(LayerSlot::Annotations, ctx);
}
