/*
 * Places the text labels beside the storm track and lets the user move one of them.
 * GetAdvyPlotLabel decides which labels an advisory gets and hands each to PlaceLabel, which finds
 * a spot off the line of motion, prints the text and draws the leader. The label slots connect
 * drawing with moving: PlaceLabel records the place it worked out, MoveNearestLabel searches those
 * places and stores the user's point, and the next drawing prints the label there. A pick
 * therefore depends on the slots and the slot count left by an earlier drawing.
 */
#include "plot/TrackLabelLayer.h"

#include <cmath>

#include "basemap/MapColor.h"
#include "plot/LabelPlan.h"
#include "plot/StormSymbolLayer.h"
#include "plot/TrackLabelText.h"
#include "track/TrackGeometry.h"

namespace {

struct LabelTarget {
    GeoPoint P;  // the storm position labelled
    GeoPoint Q;  // its previous position (the motion reference)
    // 0 is the advisory-position label; forecast labels take the numbers that NextForecastSlot
    // gives.
    int Slot = 0;
};

// Places and prints one label; false when the motion has no bearing and the
// caller does not force one (due north).
bool PlaceLabel(PlotContext& ctx, const LabelTarget& target, bool forceNorth, const QString& text, uint32_t leaderColor,
                bool halfLeader)
{
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    PlotView& v = ctx.view;
    const int bearing = ComputeBearing(target.Q.Lat, target.Q.Lon, target.P.Lat, target.P.Lon).Degrees;
    if (bearing == kNoBearing && !forceNorth)
        return false;
    double lLat = target.P.Lat;
    double lLon = target.P.Lon;
    ComputeAzRanLatLon(LabelAzimuth(bearing), 0.7, target.P.Lat, target.P.Lon, lLat, lLon);

    // Font name, size and weight must be set before anything is measured, since the text height
    // and width below are those of the font in force.
    c.SetFontName(QStringLiteral("Arial"));
    c.SetFontSize(v.BriefingMode != 0 ? 10 : 8);
    c.SetFontBold(v.Labels().LabelBold != 0);
    const double th = std::abs(c.TextHeight(QStringLiteral("T")));
    const double tw = std::abs(c.TextWidth(QStringLiteral("T")));

    // A reference into the plot state, so what is written here outlasts the drawing.
    LabelNudgeRec& slot = v.plot.Slots.LabelNudges[target.Slot];
    slot.PlottedLat = static_cast<float>(lLat);
    slot.PlottedLon = static_cast<float>(lLon);
    if (slot.Moved == -1) {
        lLat = slot.MovedLat;
        lLon = slot.MovedLon;
    }
    // One letter width west of the label point; above it (bottom edge on its
    // latitude) when it lies north of the track or level with it, else below.
    double dy = lLat >= target.P.Lat ? th : 0.0;
    if (slot.Moved != -1) {
        // A label over the storm symbol hides both: it moves out along its
        // own direction until it is clear (a label the user placed stays).
        const QRectF symbol = StormSymbolLayer::SymbolBounds(v, t);
        const double textW = std::abs(t.LonDegToPixels(c.TextWidth(text)));
        const double textH = std::abs(t.LatDegToPixels(th));
        // Captures by reference and so measures the label at its current place on every call. The
        // left edge is tw west of the label point, just as in the print position below.
        auto box = [&] {
            const QPointF topLeft = t.ToPixelF(lLat + dy, lLon + tw);
            return QRectF(topLeft, QSizeF(textW, textH));
        };
        // Tries ranges from 0.8 up to about 4 degrees in steps of 0.1 along the same azimuth. An
        // empty symbol ends the loop at once, and a label that never gets clear stays at the last
        // range tried.
        for (double range = 0.8; !symbol.isEmpty() && box().intersects(symbol) && range <= 4.0; range += 0.1) {
            ComputeAzRanLatLon(LabelAzimuth(bearing), range, target.P.Lat, target.P.Lon, lLat, lLon);
            dy = lLat >= target.P.Lat ? th : 0.0;
        }
        // Stored again, because the loop may have moved the label and MoveNearestLabel must search
        // its final place.
        slot.PlottedLat = static_cast<float>(lLat);
        slot.PlottedLon = static_cast<float>(lLon);
    }
    c.SetCurrentPos(lLon + tw, lLat + dy);
    c.Print(text);

    c.SetDrawWidth(1);
    double endLat = target.P.Lat;
    double endLon = target.P.Lon;
    // The shortened leader stops halfway: from a label at latitude 20 to a point at 19 it ends at
    // 19.5.
    if (halfLeader) {
        endLat = (lLat + target.P.Lat) / 2;
        endLon = (lLon + target.P.Lon) / 2;
    }
    c.Line(lLon, lLat, endLon, endLat, leaderColor);
    // Name and weight go back for later drawing; the size stays at the label's.
    c.SetFontName(QStringLiteral("Times New Roman"));
    c.SetFontBold(false);
    return true;
}

// Marks the start and the forecast hours 12, 24, 36, 48, 72, 96 and 120 of the hourly track. In
// the full style each mark is joined to the one before by a straight line, so the track is drawn
// from mark to mark and not hour by hour.
void DrawBriefingMarks(PlotContext& ctx, int lastHour)
{
    MapCanvas& c = ctx.canvas;
    const PlotView& v = ctx.view;
    const TrackState& tr = v.track;
    const double span = SpanLonDeg(ctx.transform.Extent());
    // The radius grows in steps with the width of the map shown: a span of 25 degrees gives 0.3.
    const double r = span <= 10 ? 0.1 : span <= 20 ? 0.2 : span <= 30 ? 0.3 : 0.4;
    const bool lessSpecific = v.BriefingLessSpecific != 0;
    GeoPoint prev{tr.HourlyLat[0], tr.HourlyLon[0]};
    for (int i = 0; i <= lastHour && i <= tr.LastFcstHour; ++i) {
        const GeoPoint here{tr.HourlyLat[i], tr.HourlyLon[i]};
        // The marks follow this shifted count and not the array index: with an offset of 0, hour
        // 12 is element 9 and hour 24 is element 21.
        const int n = i + 3 + tr.FcstHourOffset;
        // Drawn from the bottom up: yellow disc, black rim, then the black centre dot. In another
        // order the disc would cover the dot.
        if (i == 0) {
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(mapcolor::Yellow);
            c.Circle(here.Lon, here.Lat, r, mapcolor::Yellow);
            c.SetDrawWidth(1);
            c.SetFillStyle(MapCanvas::FillTransparent);
            c.Circle(here.Lon, here.Lat, r, mapcolor::Black);
            c.SetFillStyle(MapCanvas::FillSolid);
            c.SetFillColor(mapcolor::Black);
            c.Circle(here.Lon, here.Lat, r / 2.5, mapcolor::Black);
            c.SetFillStyle(MapCanvas::FillTransparent);
            prev = here;
            continue;
        }
        if (n % 6 != 0)
            continue;
        c.SetFillStyle(lessSpecific ? MapCanvas::FillTransparent : MapCanvas::FillSolid);
        c.SetFillColor(mapcolor::Black);
        const bool inner = n == 12 || n == 24 || n == 36 || n == 48 || n == 72;
        const bool outer = n == 96 || n == 120;
        if (!inner && !outer)
            continue;
        // This style has open circles of fixed size, 0.55 at hour 12 and 0.71 at the others, and
        // no joining lines.
        if (lessSpecific) {
            c.Circle(here.Lon, here.Lat, inner && n == 12 ? 0.55 : 0.71, kExtendedFcstColor);
        } else if (inner) {
            c.Circle(here.Lon, here.Lat, r, mapcolor::Black);
            c.SetDrawWidth(2);
            c.Line(prev.Lon, prev.Lat, here.Lon, here.Lat, mapcolor::Black);
        } else {
            c.SetFillColor(kExtendedFcstColor);
            c.Circle(here.Lon, here.Lat, r, kExtendedFcstColor);
            c.SetDrawWidth(1);
            c.Line(prev.Lon, prev.Lat, here.Lon, here.Lat, kExtendedFcstColor);
        }
        // Takes back the width of 2 used for the inner line, which would otherwise thicken the
        // next circle.
        c.SetDrawWidth(1);
        prev = here;
    }
}

}  // namespace

void TrackLabelLayer::GetAdvyPlotLabel(PlotContext& ctx, int advyIndex)
{
    PlotView& v = ctx.view;
    if (v.DisplayMode == 8 || v.DisplayMode == 9 || v.AnimateRunning || !v.HasTrack())
        return;
    const CoreState& core = v.core;
    if (advyIndex < 1 || advyIndex > core.AdvyCount)
        return;
    MapCanvas& c = ctx.canvas;
    const LabelSettings s = v.Labels();
    const int lastHour = v.FiveDayMode == -1 ? 120 : 72;
    const AdvyRec& first = core.AdvyRecs[1];

    if (s.LabelPastAdvys == -1 && advyIndex <= core.ActiveAdvy) {
        const AdvyRec& r = core.AdvyRecs[advyIndex];
        // The first advisory has none before it and is compared with itself. That gives no motion
        // to take a bearing from, which is why the call below forces a direction.
        const AdvyRec& before = core.AdvyRecs[advyIndex - 1 >= 1 ? advyIndex - 1 : 1];
        const QDateTime local = LabelLocalTime(r, AdvisoryYear(r, first), 0, v.TZStdOffset, v.TZDstOffset);
        if (local.isValid()) {
            c.SetForeColor(mapcolor::Black);
            const LabelTarget target{
                {r.Points[0].Lat, r.Points[0].Lon}, {before.Points[0].Lat, before.Points[0].Lon}, 0};
            PlaceLabel(ctx, target, true, AdvyPositionLabelText(r, local, s), mapcolor::Black, false);
        }
    }

    // Tied to the last index, so a caller going through all advisories gets these labels once. The
    // texts still belong to the active advisory, not to the last one.
    if (s.LabelFcstPoints == -1 && advyIndex == core.AdvyCount) {
        const TrackState& tr = v.track;
        const AdvyRec& r = v.Active();
        const int year = AdvisoryYear(r, first);
        int slot = 0;
        int prevTry = 0;
        for (int j : ForecastLabelTryHours(lastHour, tr.LastFcstHour, tr.FcstHourOffset, s.LabelEvery)) {
            const LabelTarget target{{tr.HourlyLat[j], tr.HourlyLon[j]},
                                     {tr.HourlyLat[prevTry], tr.HourlyLon[prevTry]},
                                     NextForecastSlot(slot)};
            // Moves on whether or not the label gets placed, so the motion is measured from the
            // previous hour tried.
            prevTry = j;
            const QDateTime local = LabelLocalTime(r, year, j, v.TZStdOffset, v.TZDstOffset);
            if (!local.isValid())
                break;
            const QString text = ForecastLabelText(local, tr.HourlyMaxWind[j], tr.HourlySpeed[j], s);
            c.SetForeColor(mapcolor::Black);
            // The slot number is used up only by a label that was placed; after a skipped one the
            // next label gets the same number, and the slots stay without gaps.
            if (PlaceLabel(ctx, target, false, text, kExtendedFcstColor, v.BriefingLessSpecific == -1))
                slot = target.Slot;
        }
        // Holds the last slot used, 0 when no forecast label was placed; MoveNearestLabel takes it
        // as the end of its search.
        v.plot.Slots.LabelNudgeCount = static_cast<int16_t>(slot);
        if (v.BriefingMode != 0)
            DrawBriefingMarks(ctx, lastHour);
    }
    c.SetForeColor(mapcolor::Black);
}

int MoveNearestLabel(LabelSlots& labelSlots, float pickLat, float pickLon)
{
    if (labelSlots.LabelNudgeCount <= 0)
        return -1;
    // The count is itself a valid slot, because slot 0 comes in addition to the forecast labels;
    // the limit keeps the index inside the array.
    const int last = std::min<int>(labelSlots.LabelNudgeCount, kLabelSlotCount - 1);
    float best = 10000.0f;
    int bestSlot = -1;
    for (int i = 0; i <= last; ++i) {
        const LabelNudgeRec& r = labelSlots.LabelNudges[i];
        // Plain degrees on both axes: 0.3 of latitude and 0.2 of longitude make 0.5.
        const float d = std::abs(pickLat - r.PlottedLat) + std::abs(pickLon - r.PlottedLon);
        if (d < best) {
            best = d;
            bestSlot = i;
        }
    }
    if (bestSlot >= 0) {
        LabelNudgeRec& r = labelSlots.LabelNudges[bestSlot];
        r.Moved = -1;
        r.MovedLat = pickLat;
        r.MovedLon = pickLon;
    }
    return bestSlot;
}
