#include "evacuation/DirectHitTimes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ModuleError.h"
#include "core/NumberText.h"
#include "evacuation/EvacDataReader.h"
#include "track/TrackGeometry.h"

namespace {

constexpr double kDegPerRad = 180.0 / 3.1416;
constexpr float kStartMinDeg = 10000.0f;
constexpr int kScanHours = 72;
constexpr float kFacRegionLat = 40.65f;
constexpr float kFacRegionLon = 74.0f;

int16_t ClampHour(int64_t v)
{
    return static_cast<int16_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int ClassIndex(int v)
{
    return v - 1 < 0 ? 0 : v - 1;
}

// The first hour at which cumulative travel plus the radius facing the
// location covers d; 73 when none within 72 hours. remain, when given, gets
// d - reach per hour (entries 1..72 are written only as far as the scan runs).
int16_t ScanWindArrival(const HourSectorRadii& radii, int sector, const TrackState& track, int d,
                        std::array<int16_t, kEvacHours>* remain)
{
    if (remain) {
        (*remain)[0] = ClampHour(static_cast<int64_t>(d) - radii[0][sector]);
    }
    if (radii[0][sector] >= d)
        return 0;
    int64_t cum = 0;
    for (int h = 1; h <= kScanHours; ++h) {
        cum = RoundHalfEven(static_cast<double>(cum) + track.HourlySpeed[h]);
        const int64_t reach = cum + radii[h][sector];
        if (remain)
            (*remain)[h] = ClampHour(d - reach);
        if (reach >= d)
            return static_cast<int16_t>(h);
    }
    return kNoHour;
}

}  // namespace

// Flat-earth distance in degrees: the longitude difference shortened by
// cosLat (0 taken as 0.0001), then dx / cos(atan(dy / dx)), which is the
// hypotenuse of dx and dy. It is worked as that hypotenuse in double
// precision: the cosine form loses up to 1% next to 90 degrees (with the
// 0.0001 stand-in, 4 nm at 400 nm) and costs a cosine and an arc tangent per
// point and hour.
double EvacDistanceDeg(double lat0, double lon0, double lat1, double lon1, double cosLat)
{
    const double dy = std::fabs(static_cast<double>(lat0) - lat1);
    double dx = std::fabs(static_cast<double>(lon0) - lon1) * cosLat;
    if (dx == 0)
        dx = 0.0001;
    return std::sqrt(dx * dx + dy * dy);
}

NearestRefPoint NearestCountyRefPoint(const CountyRec& county, float stormLat, float stormLon)
{
    NearestRefPoint nearest;
    nearest.Lat = county.RefLat[0];
    nearest.Lon = county.RefLon[0];
    double minDist = kStartMinDeg;
    for (int p = 0; p < 5; ++p) {
        const double f = CosLatFactorFor((county.RefLat[p] + stormLat) / 2.0);
        const double dist = EvacDistanceDeg(stormLat, stormLon, county.RefLat[p], county.RefLon[p], f);
        if (dist < minDist) {
            minDist = dist;
            nearest.DistanceNm = static_cast<int>(RoundHalfEven(dist * 60.0));
            nearest.Sector = SectorFromCentre(stormLat, stormLon, county.RefLat[p], county.RefLon[p]);
            nearest.Lat = county.RefLat[p];
            nearest.Lon = county.RefLon[p];
        }
    }
    return nearest;
}

namespace {

struct ComputeError {
    int number;
    QString description;
};

}  // namespace

int ApproachClass(float stormLat, float stormLon)
{
    const double dlat = kFacRegionLat - static_cast<double>(stormLat);
    double dlon = kFacRegionLon - static_cast<double>(stormLon);
    const double base = dlon >= 0 ? 270.0 : 90.0;
    if (dlon == 0)
        dlon = 0.1;
    const double a = std::atan(dlat / dlon) * kDegPerRad + base;
    int b = 10 * static_cast<int>(std::floor(a / 10.0)) + 180;
    if (b > 360)
        b -= 360;
    if (b <= 110)
        return 0;
    if (b <= 140)
        return 1;
    if (b <= 160)
        return 2;
    if (b <= 190)
        return 3;
    if (b <= 210)
        return 4;
    return 5;
}

std::optional<int> ClearanceFor(const EvacLocRec& loc, bool useBuffer)
{
    const int r = ClassIndex(loc.Response);
    const int o = ClassIndex(loc.Occupancy);
    const int c = ClassIndex(loc.CategoryInUse);
    if (r >= kResponseClasses || o >= kOccupancyClasses || c >= kStormCategories)
        return std::nullopt;
    int hours = static_cast<int>(RoundHalfEven(static_cast<double>(loc.ClearanceHours[r][o][c]) + 0.01));
    if (useBuffer)
        hours += loc.SafetyBufferHours;
    return hours;
}

bool IsDarkHourForCount(const QDateTime& local)
{
    const int m = local.date().month();
    const int h = local.time().hour();
    if (m >= 5 && m <= 8)
        return h <= 6 || h >= 22;
    if (m == 9)
        return h <= 7 || h >= 21;
    if (m == 10)
        return h <= 7 || h >= 20;
    return h <= 7 || h >= 19;
}

bool ComputeDirectHitTimes(EvacState& evac, const TrackState& track, const EvacTimes& times,
                           const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                           const TideFloodCheck& tides, const EvacAdvisory& advy, Reporter& reporter)
{
    const int count = evac.EvacLocCount();
    const bool single = evac.SingleEvacLocOnly == -1;
    const bool useBuffer = evac.UseSafetyBuffer == -1;

    for (EvacLocRec& loc : evac.EvacLocs) {
        loc.DecisionHour = kNoHour;
        loc.Arrive34Hour = kNoHour;
        loc.Arrive50Hour = kNoHour;
        loc.Arrive64Hour = kNoHour;
        loc.EyeArriveHour = kNoHour;
    }

    // The distances belong to the selected location of this run only: a
    // selected location that is not computed (no county, no track) must not
    // show the distances of the one computed before.
    for (auto& row : evac.DirectHitRemain)
        row.fill(0);

    auto fail = [&](const ComputeError& e) {
        ReportModuleError(reporter, e.number, e.description,
                          QStringLiteral("was generated in ComputeDirectHitTimes routine"), advy.StormName,
                          advy.AdvyNumber);
        return false;
    };
    const ComputeError subscript{9, QStringLiteral("Subscript out of range")};

    for (int i = 0; i < count; ++i) {
        EvacLocRec& loc = evac.EvacLocs[i];
        if (loc.CategoryInUse == 0)
            loc.CategoryInUse = track.NHCMaxCategory;
        if (loc.CategoryChosen == 0)
            loc.CategoryChosen = loc.CategoryInUse;
        if (single && i != evac.SelectedEvacLoc)
            continue;
        // Without a computed track (no storm loaded, or a mode switch
        // invalidated it) nothing arrives: the hours stay 73.
        if (!track.HasTrack)
            continue;

        const int county = FindEvacCounty(loc.LocState, loc.LocName, counties, states);
        if (county < 0)
            continue;
        loc.CountyIndex = static_cast<int16_t>(county);
        loc.HasCounty = true;
        const CountyRec& cr = counties[county];
        const bool selected = i == evac.SelectedEvacLoc;

        // Nearest reference point from the storm's hour-0 position.
        const NearestRefPoint nearest = NearestCountyRefPoint(cr, track.HourlyLat[0], track.HourlyLon[0]);
        const int d = nearest.DistanceNm;
        const int sector = nearest.Sector;

        auto& remain = evac.DirectHitRemain;
        auto windRow = [&](DirectHitRow row) {
            // Every location that scans clears the hourly entries; only the
            // selected one writes its distances into them.
            std::fill(remain[row].begin() + 1, remain[row].begin() + kScanHours + 1, int16_t{0});
            return selected ? &remain[row] : nullptr;
        };

        loc.Arrive34Hour = ScanWindArrival(track.Radius34Kt, sector, track, d, windRow(kRemain34));

        if (loc.Arrive34Hour != kNoHour) {
            auto clearance = ClearanceFor(loc, useBuffer);
            if (!clearance)
                return fail(subscript);
            loc.DecisionHour = ClampHour(static_cast<int64_t>(loc.Arrive34Hour) - *clearance);
        }

        if (tides) {
            loc.TideFloodBefore34 = 0;
            tides(evac, i);
        }

        loc.Arrive50Hour = ScanWindArrival(track.Radius50Kt, sector, track, d, windRow(kRemain50));
        loc.Arrive64Hour = ScanWindArrival(track.Radius64Kt, sector, track, d, windRow(kRemain64));

        // The eye: travel alone covers the distance.
        if (selected)
            remain[kRemainEye][0] = ClampHour(d);
        if (d == 0) {
            // The centre stands on the location: everything arrives now. The
            // closest approach, facility timeline and dark hours below are
            // still worked out for this advisory.
            loc.EyeArriveHour = 0;
        } else {
            int64_t cum = 0;
            for (int h = 1; h <= kScanHours; ++h) {
                cum = RoundHalfEven(static_cast<double>(cum) + track.HourlySpeed[h]);
                if (selected)
                    remain[kRemainEye][h] = ClampHour(std::llabs(d - cum));
                if (cum >= d && loc.EyeArriveHour == kNoHour)
                    loc.EyeArriveHour = static_cast<int16_t>(h);
            }
        }

        // Closest approach of the forecast track, hours 0..72.
        {
            double best = kStartMinDeg;
            for (int h = 0; h <= kScanHours; ++h) {
                const double f = CosLatFactorFor(track.HourlyLat[h]);
                for (int p = 0; p < 5; ++p) {
                    const float dist =
                        EvacDistanceDeg(track.HourlyLat[h], track.HourlyLon[h], cr.RefLat[p], cr.RefLon[p], f);
                    if (dist < best) {
                        best = dist;
                        loc.ClosestNm = ClampHour(RoundHalfEven(dist * 60.0));
                        loc.ClosestHour = static_cast<int16_t>(h);
                    }
                }
            }
        }

        // Facility task timeline.
        FacilityRec* fac = nullptr;
        if (loc.IsFacility == -1) {
            if (loc.FacilityIndex < 0 || loc.FacilityIndex >= evac.FacilityCount())
                return fail(subscript);
            fac = &evac.Facilities[loc.FacilityIndex];
            const int r = ClassIndex(loc.Response);
            const int o = ClassIndex(loc.Occupancy);
            const int c = ClassIndex(loc.CategoryInUse);
            if (r >= kResponseClasses || o >= kOccupancyClasses || c >= kStormCategories)
                return fail(subscript);
            auto hrs = [](float v) { return RoundHalfEven(static_cast<double>(v) + 0.01); };
            fac->FacArrive34Hour = loc.Arrive34Hour;
            fac->FacEyeArriveHour = loc.EyeArriveHour;
            if (fac->FacKind == kFacNormal) {
                if (loc.Arrive34Hour == kNoHour) {
                    fac->MobilizeStartHour = fac->EvacuateStartHour = fac->CloseStartHour = kNoHour;
                    fac->FacEyeArriveHour = kNoHour;
                } else {
                    fac->MobilizeStartHour = loc.DecisionHour;
                    fac->EvacuateStartHour = ClampHour(fac->MobilizeStartHour + hrs(fac->MobilizeHours[c]));
                    fac->CloseStartHour = ClampHour(fac->EvacuateStartHour + hrs(fac->EvacuateHours[r][o][c]));
                }
            } else {
                if (loc.EyeArriveHour == kNoHour) {
                    fac->FloodHour = fac->CloseStartHour = fac->EvacuateStartHour = fac->MobilizeStartHour = kNoHour;
                    loc.DecisionHour = kNoHour;
                } else {
                    const int k = ApproachClass(advy.CurLat, advy.CurLon);
                    fac->FloodHour = ClampHour(loc.EyeArriveHour - hrs(fac->FloodLeadHours[k][c]));
                    fac->CloseStartHour = ClampHour(fac->FloodHour - hrs(fac->CloseHours[c]));
                    fac->EvacuateStartHour = ClampHour(fac->CloseStartHour - hrs(fac->EvacuateHours[r][o][c]));
                    int64_t mob = fac->EvacuateStartHour - hrs(fac->MobilizeHours[c]);
                    if (useBuffer)
                        mob -= loc.SafetyBufferHours;
                    fac->MobilizeStartHour = ClampHour(mob);
                    loc.DecisionHour = fac->MobilizeStartHour;
                }
            }
        }

        // Dark hours between the decision and the hazard.
        if (loc.DecisionHour <= kScanHours) {
            const int end = (fac && fac->FacKind != kFacNormal) ? fac->FloodHour : loc.Arrive34Hour;
            int dark = 0;
            for (int h = std::max(loc.DecisionHour + 1, 0); h <= std::min(end, kEvacHours - 1); ++h) {
                if (times.Hourly.HasHour(h) && IsDarkHourForCount(times.Hourly.LocalTime[h]))
                    ++dark;
            }
            loc.DarkHours = static_cast<int16_t>(dark);
        }
    }
    return true;
}
