/*
 * Turns the chosen evacuation locations into decision rings and draws them. PlanDecisionArcs finds
 * each location's county and task hours, has ScanArcArrival find when the 34-kt ring gets there,
 * derives a speed from that scan with ArcAssumedSpeed, and passes hours times speed to ArcRadiusNm
 * and ArcRing. Planning also writes results back into the shared EvacState, so it is not a pure
 * query. PaintDecisionArcs reads nothing but the finished plan and the canvas scale, and a plan
 * cut short still paints the rings it holds.
 */
#include "evacuation/DecisionArcs.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapCanvas.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacDataReader.h"
#include "track/TrackGeometry.h"

namespace {

constexpr int kScanHours = 72;
constexpr double kRadPerDeg = 0.0174533;

// Turns a 1-based class into a table index; 0 and negative values fall to index 0. There is no
// upper limit here, so callers must test the result against the table size before indexing.
int ClassIndex(int v)
{
    return v - 1 < 0 ? 0 : v - 1;
}

// The added 0.01 makes halves go up in spite of half-even rounding: 2.5 becomes 2.51 and gives 3,
// where 2.5 alone would give 2.
int Hours(float v)
{
    return static_cast<int>(RoundHalfEven(static_cast<double>(v) + 0.01));
}

QString N(int64_t v)
{
    return SignedNumText(static_cast<double>(v));
}

QString LocationLabel(const EvacLocRec& loc)
{
    QString name = loc.LocName;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name + QLatin1Char(' ') + loc.LocState;
}

// The location's hours: a county's lead L, or a facility's four task hours.
struct ArcHours {
    int Lead = 0;  // hours the speed is averaged over
    // In a filled record Mob already contains the safety buffer, and Close contains Flood at a
    // flood facility. A county location leaves all four at 0.
    int Mob = 0, Evac = 0, Close = 0, Flood = 0;
};

}  // namespace

ArcArrival ScanArcArrival(const TrackState& track, int distanceNm, int sector)
{
    ArcArrival a;
    // The sector indexes the radius table directly, so it is held inside 1 to kSectors - 1.
    const int s = std::clamp(sector, 1, kSectors - 1);
    int64_t cum = 0;
    // The scan starts at hour 1, so a storm whose 34-kt ring covers the location from the outset
    // still gets arrival hour 1, never 0.
    for (int h = 1; h <= kScanHours; ++h) {
        // The total is rounded every hour, not once at the end, and the results differ: at a
        // steady 10.4 kt five hours give 50 nm, not 52. ArcAssumedSpeed sums the same way, so the
        // two must change together.
        cum = RoundHalfEven(static_cast<double>(cum) + track.HourlySpeed[h]);
        a.Reach[h] = cum + track.Radius34Kt[h][s];
        if (a.Reach[h] >= distanceNm) {
            a.Hour = h;
            break;
        }
    }
    return a;
}

// Example: distance 300 nm, arrival at hour 30 and a lead of 12 hours look back to hour 18. With a
// reach of 180 nm there, the speed is (300 - 180) / 12 = 10 kt. The quotient is above zero because
// every hour before the arrival has a reach short of the distance.
float ArcAssumedSpeed(const TrackState& track, const ArcArrival& arrival, int distanceNm, int leadHours)
{
    const bool arrived = arrival.Hour <= kScanHours;
    if (arrived && leadHours >= 1) {
        const int i = arrival.Hour - leadHours;
        if (i >= 1)
            return static_cast<float>(distanceNm - arrival.Reach[i]) / static_cast<float>(leadHours);
    }
    int n = kScanHours;
    // When the lead goes back to hour 0 or earlier, n becomes 1 and the speed of the first hour
    // stands alone: arrival 10 with lead 12 gives -2, raised to 1. This also keeps the divisor
    // below from being zero.
    if (arrived)
        n = std::max(1, leadHours >= 1 ? arrival.Hour - leadHours : arrival.Hour);
    int64_t sum = 0;
    for (int j = 1; j <= n; ++j)
        sum = RoundHalfEven(static_cast<double>(sum) + track.HourlySpeed[j]);
    return static_cast<float>(sum) / static_cast<float>(n);
}

// The product uses the unrounded speed: 12 hours at 10.4 kt is 124.8, so 125 nm.
int ArcRadiusNm(int hours, float speedKt)
{
    const int64_t r = RoundHalfEven(static_cast<double>(hours) * speedKt);
    return static_cast<int>(std::clamp<int64_t>(r, 1, 32767));
}

ArcRingPoints ArcRing(float centreLat, float centreLon, int radiusNm)
{
    const double f = CosLatFactorFor(centreLat);
    // The widening grows in nine equal steps from 1 at north and south to 1 / f at east and west,
    // and is mirrored into all four quadrants. With f = 0.8 the step is about 0.028, so t[3] is
    // 1.083 and t[9] is 1.25.
    const double q = (1.0 / f - 1.0) / 9.0;
    std::array<double, 37> t{};
    t[0] = t[18] = t[36] = 1.0;
    for (int b = 1; b <= 9; ++b)
        t[b] = t[36 - b] = t[18 - b] = t[18 + b] = 1.0 + b * q;
    ArcRingPoints p;
    const double r = radiusNm / 60.0;
    for (int m = 1; m <= kArcRingPoints; ++m) {
        const double a = 10.0 * m * kRadPerDeg;
        // Longitude is west-positive, so subtracting moves a point east: m = 9 (bearing 90) lies
        // east of the centre and m = 27 west of it.
        p.Lon[m - 1] = static_cast<float>(centreLon - r * std::sin(a) * t[m]);
        p.Lat[m - 1] = static_cast<float>(centreLat + r * std::cos(a));
    }
    return p;
}

DecisionArcPlan PlanDecisionArcs(EvacState& evac, const TrackState& track, const std::vector<CountyRec>& counties,
                                 const std::vector<StateRec>& states, const EvacAdvisory& advy)
{
    DecisionArcPlan plan;
    const int count = evac.EvacLocCount();
    // DecisionArcLocs is used from index 1, and the limit of 3 also keeps the A, B, C tag lookup
    // in range.
    const int arcCount = std::clamp<int>(evac.DecisionArcCount, 1, 3);
    auto validLoc = [&](int idx) { return idx >= 0 && idx < count; };
    // No arc has been chosen yet: nothing to draw.
    if (evac.DecisionArcCount < 1 || !validLoc(evac.DecisionArcLocs[1]))
        return plan;
    // The first location alone decides between facility rings and county arcs for the whole plan.
    const bool facilityArcs = evac.EvacLocs[evac.DecisionArcLocs[1]].IsFacility == -1;

    // The first pass of a facility plan raises this to 3 or 4, so the loop must test passes afresh
    // each time. Those passes all work on the same location, one ring each.
    int passes = arcCount;
    for (int a = 1; a <= passes; ++a) {
        const int locIdx = facilityArcs ? evac.DecisionArcLocs[1] : evac.DecisionArcLocs[a];
        if (!validLoc(locIdx))
            return plan;
        EvacLocRec& loc = evac.EvacLocs[locIdx];
        const int county = FindEvacCounty(loc.LocState, loc.LocName, counties, states);
        // Rings from earlier passes stay in the plan, but a tidal warning they raised is dropped.
        if (county < 0) {
            plan.TidalWarning = false;
            return plan;
        }
        loc.CountyIndex = static_cast<int16_t>(county);
        loc.HasCounty = true;
        const QString label = LocationLabel(loc);
        const QString scen = loc.Scenario.leftJustified(10, QLatin1Char(' '));
        plan.LastLabel = label;
        evac.DecisionArcLabel = label;
        if (loc.TideFloodBefore34 == -1)
            plan.TidalWarning = true;

        // Centre: the county's reference point nearest the storm's hour-0 position.
        const NearestRefPoint nearest = NearestCountyRefPoint(counties[county], track.HourlyLat[0], track.HourlyLon[0]);
        const int d = nearest.DistanceNm;
        const int sector = nearest.Sector;
        const float cLat = nearest.Lat;
        const float cLon = nearest.Lon;

        const int r = ClassIndex(loc.Response);
        const int o = ClassIndex(loc.Occupancy);
        // Arcs use CategoryChosen, whereas ClearanceFor uses CategoryInUse, so the hours here can
        // differ from those behind the location's DecisionHour.
        const int c = ClassIndex(loc.CategoryChosen);
        if (r >= kResponseClasses || o >= kOccupancyClasses || c >= kStormCategories) {
            plan.Failed = true;
            return plan;
        }
        const int buffer = evac.UseSafetyBuffer == -1 ? loc.SafetyBufferHours : 0;
        ArcHours hrs;
        const FacilityRec* fac = nullptr;
        if (loc.IsFacility == -1) {
            if (loc.FacilityIndex < 0 || loc.FacilityIndex >= evac.FacilityCount()) {
                plan.Failed = true;
                return plan;
            }
            fac = &evac.Facilities[loc.FacilityIndex];
            // The safety buffer goes into mobilizing alone, so it widens the outermost ring and
            // leaves the inner ones unchanged.
            hrs.Mob = Hours(fac->MobilizeHours[c]) + buffer;
            hrs.Evac = Hours(fac->EvacuateHours[r][o][c]);
            hrs.Close = Hours(fac->CloseHours[c]);
            const int k = std::clamp(ApproachClass(advy.CurLat, advy.CurLon), 0, kApproachClasses - 1);
            hrs.Flood = Hours(fac->FloodLeadHours[k][c]);
            // Example: Mob 3, Evac 5, Close 2 and Flood 4 make Close 6 and Lead 14. The four rings
            // then stand for 14, 11, 6 and 4 hours.
            if (fac->FacKind == kFacFlood)
                hrs.Close += hrs.Flood;
            // The speed is averaged over the facility's whole timeline, from
            // the start of mobilizing to the hazard.
            hrs.Lead = hrs.Mob + hrs.Evac + hrs.Close;
        } else {
            hrs.Lead = Hours(loc.ClearanceHours[r][o][c]) + buffer;
        }

        const ArcArrival arrival = ScanArcArrival(track, d, sector);
        // Refreshes the selected location's distances up to the arrival hour; hour 0 and the hours
        // after arrival keep what they held. The arrival entry is zero or negative, as the reach
        // has met or passed the distance.
        if (locIdx == evac.SelectedEvacLoc) {
            auto& row = evac.DirectHitRemain[kRemain34];
            const int last = std::min(arrival.Hour, kScanHours);
            for (int h = 1; h <= last; ++h)
                row[h] = static_cast<int16_t>(std::clamp<int64_t>(d - arrival.Reach[h], -32768, 32767));
        }
        if (arrival.Hour <= kScanHours)
            loc.Arrive34Hour = static_cast<int16_t>(arrival.Hour);

        float s = ArcAssumedSpeed(track, arrival, d, hrs.Lead);
        // Stored before the user's speed can replace s, so the state keeps the speed derived from
        // the track.
        evac.DecArcAdvySpeed = static_cast<int16_t>(std::clamp<int64_t>(RoundHalfEven(s), -32768, 32767));
        if (evac.DecArcUserSpeedOn == -1)
            s = evac.DecArcUserSpeed;

        DecisionArcRing ring;
        ring.Pass = a;
        ring.LocIndex = locIdx;
        ring.CentreLat = cLat;
        ring.CentreLon = cLon;
        ring.DistanceNm = d;
        ring.SpeedKt = s;
        // The legend shows whole knots while the radius uses s itself: 10.4 kt prints as 10, yet
        // 12 hours give 125 nm, not 120.
        const QString speed = N(RoundHalfEven(s));
        if (facilityArcs) {
            passes = fac && fac->FacKind == kFacFlood ? 4 : 3;
            static const char* kNames[] = {"Mob", "Evac", "Close", "Flood"};
            const int parts[] = {hrs.Mob, hrs.Evac, hrs.Close - (fac && fac->FacKind == kFacFlood ? hrs.Flood : 0),
                                 hrs.Flood};
            switch (a) {
                case 1:
                    ring.RadiusHours = hrs.Mob + hrs.Evac + hrs.Close;
                    break;
                case 2:
                    ring.RadiusHours = hrs.Evac + hrs.Close;
                    break;
                case 3:
                    ring.RadiusHours = hrs.Close;
                    break;
                default:
                    ring.RadiusHours = hrs.Flood;
                    break;
            }
            // A task of zero hours gets no label. With Mob 0, for instance, the first ring has the
            // same radius as the second, and their two labels would print on one spot.
            const int shown = a == 3 ? hrs.Close : parts[a - 1];
            ring.RingLabel = shown > 0 ? QString::fromLatin1(kNames[a - 1]) : QString();
            // Every ring of a facility carries the same text on the same line, so the repeated
            // prints coincide.
            ring.LegendLine = 1;
            if (fac && fac->FacKind == kFacFlood)
                ring.LegendText = SampleLead(loc.Sample) + QStringLiteral("FLOOD ARCS (use EYE) for: ") + label +
                                  QStringLiteral(" - Hours: Mobilize ") + N(hrs.Mob) + QStringLiteral(" Evac") +
                                  N(hrs.Evac) + QStringLiteral("  Close") + N(hrs.Close - hrs.Flood) +
                                  QStringLiteral("  Pre-Eye Flood") + N(hrs.Flood) + QStringLiteral(" (Avg Speed") +
                                  speed + QStringLiteral(" kt)");
            else
                ring.LegendText = SampleLead(loc.Sample) + QStringLiteral("WIND ARCS (use 34Kt Ring) for: ") + label +
                                  QLatin1Char(' ') + scen + QStringLiteral(" - Hours: Mobilize") + N(hrs.Mob) +
                                  QStringLiteral("  Evac") + N(hrs.Evac) + QStringLiteral("  Close") + N(hrs.Close) +
                                  QStringLiteral(" (Avg Speed") + speed + QStringLiteral(" kt)");
            plan.LegendLines = 1;
        } else {
            ring.RadiusHours = hrs.Lead;
            static const char* kTags[] = {"A", "B", "C"};
            const QString tag = arcCount < 2 ? QString() : QStringLiteral("(%1) ").arg(QLatin1String(kTags[a - 1]));
            ring.RingLabel = arcCount > 1 ? QString::fromLatin1(kTags[a - 1]) : QString();
            ring.LegendLine = a;
            ring.LegendText = SampleLead(loc.Sample) + QStringLiteral("Decision Arc for: ") + tag + label +
                              QStringLiteral(" (") + scen + QStringLiteral(") - Evac Clearance Time ") + N(hrs.Lead) +
                              QStringLiteral(" hours.. and Average Forward Speed of Storm ") + speed +
                              QStringLiteral(" kts.");
            // The band is sized for all requested arcs from the first pass on, even if a later
            // location ends the plan early.
            plan.LegendLines = arcCount;
        }
        ring.RadiusNm = ArcRadiusNm(ring.RadiusHours, s);
        ring.Ring = ArcRing(cLat, cLon, ring.RadiusNm);
        plan.Rings.push_back(ring);
    }
    return plan;
}

bool PaintDecisionArcs(MapCanvas& canvas, const DecisionArcPlan& plan)
{
    if (plan.Rings.empty())
        return true;
    const MapTransform& t = canvas.Transform();
    const MapExtent& e = t.Extent();
    const uint32_t oldFore = canvas.ForeColor();
    const uint32_t oldFill = canvas.FillColor();
    const int16_t oldStyle = canvas.GetFillStyle();
    const int16_t oldWidth = canvas.DrawWidth();
    const double oldSize = canvas.FontSize();
    // Every exit after this point must call restore, or the caller's canvas keeps the arc
    // settings.
    auto restore = [&] {
        canvas.SetForeColor(oldFore);
        canvas.SetFillColor(oldFill);
        canvas.SetFillStyle(oldStyle);
        canvas.SetDrawWidth(oldWidth);
        canvas.SetFontSize(oldSize);
    };

    // Legend band at the bottom of the map: 15 pixels a line.
    if (plan.LegendLines > 0) {
        // Three arcs give 48 pixels: 45 for the lines and 3 spare.
        const int h = 15 * plan.LegendLines + 3;
        canvas.SetForeColor(mapcolor::Black);
        canvas.SelectSolidBrush(mapcolor::White);
        const bool ok = canvas.Rectangle(0, canvas.Height() - h, canvas.Width(), canvas.Height());
        // Reselected before the result is tested, so the failure path does not leave the white
        // brush selected.
        canvas.SelectCanvasBrush();
        if (!ok) {
            restore();
            return false;
        }
    }

    std::array<QPoint, kArcRingPoints + 1> px;
    for (const DecisionArcRing& ring : plan.Rings) {
        for (int j = 0; j < kArcRingPoints; ++j) {
            // Walks the points from m = 36 (north) down to 1, counter-clockwise; the extra 37th
            // entry repeats the first to close the line.
            const int m = kArcRingPoints - j;
            px[j] = t.ToPixel(ring.Ring.Lat[m - 1], ring.Ring.Lon[m - 1]);
        }
        px[kArcRingPoints] = px[0];
        // Set anew for each ring because the previous ring's centre dot leaves the fill style
        // solid.
        canvas.SetFillStyle(MapCanvas::FillTransparent);
        canvas.SetForeColor(mapcolor::Black);
        canvas.SetDrawWidth(1);
        if (!canvas.Polyline(px.data(), static_cast<int>(px.size()))) {
            restore();
            return false;
        }

        canvas.SetFontSize(8);
        canvas.SetForeColor(mapcolor::Black);
        // Starts one fiftieth of the map width in from the left edge; west-positive longitude
        // makes that a subtraction. The 15 pixels a line must match the band height above, or the
        // text leaves the band.
        canvas.SetCurrentPos(e.LeftLon - SpanLonDeg(e) / 50.0,
                             e.BottomLat + ring.LegendLine * std::fabs(15.0 * t.DegPerPixY()));
        canvas.Print(ring.LegendText);

        // Centre dot: 0.05 degrees across on the basin map, but a few pixels
        // at every zoom (in degrees it grew to a black blot over the very
        // county it marks).
        canvas.SetFillStyle(MapCanvas::FillSolid);
        canvas.SetFillColor(mapcolor::Black);
        canvas.SetForeColor(mapcolor::Black);
        const QPoint centre = t.ToPixel(ring.CentreLat, ring.CentreLon);
        // If 0.05 degrees spans 1 pixel the radius becomes 2; if it spans 40 it becomes 3.
        const int dot = std::clamp(static_cast<int>(std::lround(std::fabs(t.LonDegToPixels(0.05)))), kArcCentreMinPx,
                                   kArcCentreMaxPx);
        canvas.Ellipse(centre.x() - dot, centre.y() - dot, centre.x() + dot + 1, centre.y() + dot + 1);

        if (!ring.RingLabel.isEmpty()) {
            // Index 17 is m = 18, bearing 180 degrees.
            canvas.SetCurrentPos(ring.Ring.Lon[17], ring.Ring.Lat[17]);
            canvas.Print(ring.RingLabel);
        }
    }
    restore();
    return true;
}
