/*
 * Decides whether the alert window should be up and prepares its texts. CheckDecisionAlert
 * recomputes the hours of the alert location, compares the decision hour with the 12-hour window
 * and then tests the county against the error cone, first doubled and then at its plain width.
 * FillAlertDetails does not recompute arrival times; it reads what is stored in the record, so it
 * belongs after a check. Both get the decision hour from AlertDecisionHour, which keeps the window
 * and the alert in agreement.
 */
#include "evacuation/DecisionAlert.h"

#include <cmath>
#include <cstdlib>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "evacuation/DirectHitTimes.h"
#include "evacuation/EvacTimeText.h"
#include "track/TrackGeometry.h"

namespace {

constexpr int kAlertWindowHours = 12;
// Last hour of the cone; the radius arrays are indexed up to and including it, so kEvacHours must
// be larger.
constexpr int kConeHours = 72;

// The index range is tested before Facilities is read. A facility of the normal kind gives false
// and is treated like a county.
bool IsFloodFacility(const EvacState& evac, const EvacLocRec& loc)
{
    return loc.IsFacility == -1 && loc.FacilityIndex >= 0 && loc.FacilityIndex < evac.FacilityCount() &&
           evac.Facilities[loc.FacilityIndex].FacKind != kFacNormal;
}

// The alert location's decision hour: arrival of 34-kt winds minus the
// clearance time, or the facility timeline's for a flood facility. Stored in
// the record. nullopt when a class is beyond its table.
std::optional<int> AlertDecisionHour(EvacState& evac, EvacLocRec& loc, int* clearanceOut)
{
    // The clearance is needed even for a flood facility, whose decision hour does not use it:
    // without one there is no result at all.
    auto clearance = ClearanceFor(loc, evac.UseSafetyBuffer == -1);
    if (!clearance)
        return std::nullopt;
    if (clearanceOut)
        *clearanceOut = *clearance;
    // Arrival at hour 40 with a clearance of 18 hours gives decision hour 22. The clamp keeps the
    // difference within the 16-bit field.
    if (!IsFloodFacility(evac, loc))
        loc.DecisionHour = static_cast<int16_t>(std::clamp(loc.Arrive34Hour - *clearance, -32768, 32767));
    return loc.DecisionHour;
}

// Hours outside the table, such as past ones, are counted from hour 0: -5 gives the time five
// hours before it. Without an hour 0 the result is a null date.
QDateTime LocalTimeAt(const EvacTimes& times, int h)
{
    if (h >= 0 && times.Hourly.HasHour(h))
        return times.Hourly.LocalTime[h];
    if (!times.Hourly.HasHour(0))
        return {};
    return times.Hourly.LocalTime[0].addSecs(static_cast<qint64>(h) * 3600);
}

}  // namespace

int ComputeCountyInErrorCone(float& factor, int county, const TrackState& track, const std::vector<CountyRec>& counties,
                             const AvgErrTable& avgErr, Reporter& reporter, std::array<float, kEvacHours>* radiiDeg)
{
    // Written as a negation so that a NaN factor is replaced as well.
    if (!(factor > 0))
        factor = 1;
    const auto& e = avgErr.Nm;
    std::array<float, kEvacHours> radius{};
    for (int i = 0; i <= kConeHours; ++i) {
        // Past the forecast's end the last radius is carried on: with a last hour of 48, hours 49
        // to 72 repeat hour 48. The test i > 0 makes sure that hour 0 is computed and radius[i -
        // 1] exists.
        if (i > track.LastFcstHour && i > 0) {
            for (int k = i; k <= kConeHours; ++k)
                radius[k] = radius[i - 1];
            break;
        }
        float nm;
        // Straight-line interpolation between the table's errors, which apply at hours 0, 9, 21,
        // 33, 45, 69 and 72. Hour 15 lies halfway from 9 to 21, so errors of 30 and 50 nautical
        // miles give 40.
        if (i == 0)
            nm = e[0];
        else if (i <= 9)
            nm = (e[1] - e[0]) / 9.0f * i + e[0];
        else if (i <= 21)
            nm = (e[2] - e[1]) / 12.0f * (i - 9) + e[1];
        else if (i <= 33)
            nm = (e[3] - e[2]) / 12.0f * (i - 21) + e[2];
        else if (i <= 45)
            nm = (e[4] - e[3]) / 12.0f * (i - 33) + e[3];
        else if (i <= 69)
            nm = (e[5] - e[4]) / 24.0f * (i - 45) + e[4];
        else
            nm = (e[6] - e[5]) / 3.0f * (i - 69) + e[5];
        // Sixty nautical miles make one degree of latitude: 40 miles with a factor of 2 become
        // 1.33 degrees.
        radius[i] = nm / 60.0f * factor;
    }
    // Handed out before the county is checked, so a caller can get the radii alone by passing a
    // negative county.
    if (radiiDeg)
        *radiiDeg = radius;

    if (county < 0)
        return -1;
    if (county >= static_cast<int>(counties.size())) {
        reporter.Message(QStringLiteral("error in risk profile routine ComputeCountyInErrorCone"));
        return -1;
    }
    const CountyRec& c = counties[county];
    // For each hour the nearest of the county's five reference points counts, so the county is
    // inside as soon as one point is.
    for (int j = 0; j <= kConeHours; ++j) {
        double best = 10000.0;
        int64_t d = 0;
        for (int p = 0; p < 5; ++p) {
            // The cosine factor is taken at the latitude midway between the storm and the point.
            const double f = CosLatFactorFor((c.RefLat[p] + track.HourlyLat[j]) / 2.0);
            const double dist = EvacDistanceDeg(track.HourlyLat[j], track.HourlyLon[j], c.RefLat[p], c.RefLon[p], f);
            if (dist < best) {
                best = dist;
                d = RoundHalfEven(dist * 60.0);
            }
        }
        // The distance is in whole nautical miles and must be less than the radius: with a radius
        // of 40.4, a point at 40.3 rounds to 40 and is inside, while one at 40.6 rounds to 41 and
        // is outside.
        if (radius[j] * 60.0f > static_cast<float>(d))
            return j;
    }
    return -1;
}

AlertAction CheckDecisionAlert(EvacState& evac, const TrackState& track, const EvacTimes& times,
                               const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                               const TideFloodCheck& tides, const EvacAdvisory& advy, const AvgErrTable& avgErr,
                               Reporter& reporter)
{
    if (evac.AlertEnabled != -1)
        return AlertAction::Close;
    if (evac.AlertEvacLoc < 0 || evac.AlertEvacLoc >= evac.EvacLocCount())
        return AlertAction::NoChange;

    // The user's selection is replaced for the computation and put back below. There must be no
    // return in between, or the alert location would stay selected.
    const int16_t keptSelected = evac.SelectedEvacLoc;
    const int16_t keptSingle = evac.SingleEvacLocOnly;
    evac.SelectedEvacLoc = evac.AlertEvacLoc;
    evac.SingleEvacLocOnly = -1;
    const bool computed = ComputeDirectHitTimes(evac, track, times, counties, states, tides, advy, reporter);

    bool alert = false;
    EvacLocRec& L = evac.EvacLocs[evac.AlertEvacLoc];
    // Without an arrival of 34-kt winds there is no decision time to warn of.
    if (computed && L.Arrive34Hour != kNoHour) {
        auto decision = AlertDecisionHour(evac, L, nullptr);
        if (decision && std::abs(*decision) <= kAlertWindowHours) {
            // The factor is a variable because the function takes it by reference and may change
            // it. The doubled cone decides on the alert.
            float factor = 2.0f;
            alert = ComputeCountyInErrorCone(factor, evac.AlertCountyIdx, track, counties, avgErr, reporter) >= 0;
            if (alert) {
                factor = 1.0f;
                // Set only while the alert holds; otherwise the value of an earlier check remains.
                evac.AlertInErrorCone =
                    ComputeCountyInErrorCone(factor, evac.AlertCountyIdx, track, counties, avgErr, reporter) >= 0 ? -1
                                                                                                                  : 0;
            }
        }
    }

    evac.SelectedEvacLoc = keptSelected;
    evac.SingleEvacLocOnly = keptSingle;
    return alert ? AlertAction::Show : AlertAction::Close;
}

QString FormatAlertDateTime(const QDateTime& when, const QString& zoneLabelHour0)
{
    // Only the hour is shown, minutes are dropped: 14:30 reads " 2 PM".
    const int hour = when.time().hour();
    QString t;
    if (hour == 0)
        t = QStringLiteral("Mid ");
    else if (hour == 12)
        t = QStringLiteral("Noon ");
    else if (hour < 12)
        t = QStringLiteral(" ") + QString::number(hour) + QStringLiteral(" AM ");
    else
        t = QStringLiteral(" ") + QString::number(hour - 12) + QStringLiteral(" PM ");
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const QString kMonths = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    const int month = when.date().month();
    // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 turns Sunday into entry 0. Month 8
    // starts at character 21 of the names, which gives "Aug".
    t += zoneLabelHour0 + QStringLiteral("  ") + QString::fromLatin1(kDays[when.date().dayOfWeek() % 7]) +
         QStringLiteral(" ") + kMonths.mid(3 * month - 3, 3) + QStringLiteral(" ") + QString::number(when.date().day());
    return t;
}

AlertDetails FillAlertDetails(EvacState& evac, const EvacTimes& times, const EvacAdvisory& advy)
{
    AlertDetails d;
    if (evac.AlertEvacLoc < 0 || evac.AlertEvacLoc >= evac.EvacLocCount())
        return d;
    EvacLocRec& L = evac.EvacLocs[evac.AlertEvacLoc];
    int clearance = 0;
    // On failure the details go back with Ok still false and their texts empty.
    auto decision = AlertDecisionHour(evac, L, &clearance);
    if (!decision)
        return d;

    QString letter;
    // Kinds 3, 4 and 5 add the letter A, B or C to the advisory number; other kinds add none.
    if (advy.AdvyKind >= 3 && advy.AdvyKind <= 5)
        letter = QChar('A' + advy.AdvyKind - 3);
    d.AlertIsFor = QStringLiteral("This Alert is for ") + L.LocState + QStringLiteral("  ") + L.LocName.toUpper() +
                   QStringLiteral(" based on NHC Advisory for ") + advy.StormName.trimmed() + QStringLiteral(" # ") +
                   TwoDigit(advy.AdvyNumber) + letter;
    // Both settings index name tables, so values out of range are pulled to 0 or 4.
    const int occ = std::clamp<int>(L.Occupancy, 0, 4);
    const int rsp = std::clamp<int>(L.Response, 0, 4);
    d.CatSettings = QStringLiteral("SS Category:   ") + EvacNumText(L.CategoryInUse);
    d.OccupancySettings = QStringLiteral("Occupancy:   ") + evac.OccupancyNames[occ];
    d.ResponseSettings = QStringLiteral("Response:   ") + evac.ResponseNames[rsp];
    d.Scenario = L.Scenario;
    const QString zone0 = times.Hourly.TZLabel.empty() ? QString() : times.Hourly.TZLabel[0];
    d.WindArrive = FormatAlertDateTime(LocalTimeAt(times, L.Arrive34Hour), zone0);
    d.DecisionTime = FormatAlertDateTime(LocalTimeAt(times, *decision), zone0);
    d.ClearanceTime = EvacNumText(clearance) + QStringLiteral(" hours");
    // A negative number brings its own minus sign, as in "-3 hrs (past)"; a positive one needs the
    // plus added.
    if (*decision < 0)
        d.TimeOffset = QString::number(*decision) + QStringLiteral(" hrs (past)");
    else if (*decision > 0)
        d.TimeOffset = QStringLiteral("+") + EvacNumText(*decision) + QStringLiteral(" hours");
    else
        d.TimeOffset = QStringLiteral(" 0 hours");
    d.ShowAdditionalAlert = evac.AlertInErrorCone == -1;
    d.Ok = true;
    return d;
}
