/*
 * Predicts hourly tides by adding up harmonic cosine terms and uses them to tell whether a roadbed
 * floods before a given hour. The two series builders check their input, turn a start time into
 * hours since 1 January, choose the year's column and call HarmonicTide once per hour. The
 * forecast series goes into the shared TideState::HourlyTide, which each further prediction
 * overwrites, while the gage series goes into the caller's array. Failures are shown through the
 * Reporter and returned as false.
 */
#include "hydro/TidePrediction.h"

#include <cmath>
#include <limits>

#include "core/NumberText.h"
#include "core/Reporter.h"

namespace {

constexpr double kPi = 3.1416;  // the constants were fitted with this value

// The three-text form of arg() fills all the places in one pass, so a percent sign inside
// description or tail is not taken for another place.
QString PredictionError(int n, const QString& description, const QString& tail)
{
    return QStringLiteral("Error # %1  %2\nwas generated in %3").arg(SignedNumText(n), description, tail);
}

const QString kSubscript = QStringLiteral("Subscript out of range");
const QString kOverflow = QStringLiteral("Overflow");

}  // namespace

// With FirstYear 2000 and YearCount 10, 2005 gives 6, 1998 gives -1 and is raised to 1, and 2015
// gives 16 and is lowered to 10. The upper limit is applied last, so a table with no years gives
// 0; both callers test Empty() first.
int TideYearIndex(const YearEpochTable& table, int year)
{
    int yi = year - table.FirstYear + 1;
    if (yi < 1)
        yi = 1;
    if (yi > table.YearCount)
        yi = table.YearCount;
    return yi;
}

std::optional<float> HarmonicTide(const TideConstants& k, const YearEpochTable& table, int yearIndex, double t)
{
    float sum = 0.0f;
    for (int c = 1; c <= kTideConstituents; ++c) {
        // The floats are widened before multiplying, so the phase keeps its whole degrees even
        // when t runs to thousands of hours.
        const double a = static_cast<double>(k.Speed[c]) * t + static_cast<double>(table.At(c, yearIndex)) -
                         static_cast<double>(k.Epoch[c]);
        // Written as a negated "less than" so that a NaN phase fails too. The bound must come
        // before the cast below, which is undefined for a value that does not fit 32 bits.
        if (!(std::fabs(a) < 2147483647.0))
            return std::nullopt;
        const int32_t n = static_cast<int32_t>(RoundHalfEven(a));
        // The remainder keeps the sign of n: -370 gives -10. No shift into 0..359 is needed,
        // because the cosine of -10 and of 10 degrees is the same.
        const int32_t r = n % 360;
        const float theta = static_cast<float>(r * kPi / 180.0);
        // Theta, each term and the running sum are all narrowed to float, so widening one of them
        // or changing the order of the constituents can alter the last digits of the tide.
        const float term = static_cast<float>(static_cast<double>(k.Amplitude[c]) * std::cos(theta));
        sum = static_cast<float>(sum + term);
    }
    return sum;
}

// Part hours are dropped: 05:59 on 1 January gives 5. The argument has to be in UTC, since its own
// date() supplies the year whose start is measured from.
int64_t HoursIntoYear(const QDateTime& utc)
{
    const QDateTime yearStart(QDate(utc.date().year(), 1, 1), QTime(0, 0), Qt::UTC);
    return std::llabs(yearStart.secsTo(utc) / 3600);
}

bool ComputeTides(TideState& tides, int station, int timeOffsetMinutes, const QDateTime& advisoryUtc,
                  Reporter& reporter)
{
    const QString where = QStringLiteral("ComputeTides routine loading file ");
    // These tests guard the indexing below; station 0 is refused because element 0 is only a
    // placeholder. A failure here leaves HourlyTide untouched.
    if (station < 1 || station > tides.TideStationCount || station >= static_cast<int>(tides.TideStations.size()) ||
        tides.Epochs.Empty() || !advisoryUtc.isValid()) {
        reporter.Message(PredictionError(9, kSubscript, where), MsgIcon::Critical);
        return false;
    }
    const TideConstants& k = tides.TideStations[station].Constants;
    const int year = advisoryUtc.date().year();
    // Dividing by 60.0 keeps the fraction for the rounding: 90 minutes is 1.5 and gives 2, 150 is
    // 2.5 and also gives 2.
    const int64_t shift = RoundHalfEven(timeOffsetMinutes / 60.0);
    // The lag moves the origin back; the year (and its table column) stays
    // the advisory's own. Early on 1 January the lag can reach back into the
    // old year: the origin is then that many hours before the year's start
    // (a negative hour), not the same number of hours after it.
    const QDateTime yearStart(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const int64_t secs = yearStart.secsTo(advisoryUtc.addSecs(-3600 * shift));
    // Rounds down on both sides of the new year, where plain integer division would round negative
    // values up: 5400 s gives 1, -5400 s gives -2. An advisory at 03:00 on 1 January with a lag of
    // 300 minutes starts at hour -2.
    const int64_t t0 = secs >= 0 ? secs / 3600 : -((-secs + 3599) / 3600);
    const int yi = TideYearIndex(tides.Epochs, year);
    for (int h = 0; h <= kTidePredictedHours; ++h) {
        const std::optional<float> v = HarmonicTide(k, tides.Epochs, yi, static_cast<double>(h + t0));
        if (!v) {
            reporter.Message(PredictionError(6, kOverflow, where), MsgIcon::Critical);
            return false;
        }
        tides.HourlyTide[h] = *v;
    }
    return true;
}

bool ComputeNOAATides(const TideState& tides, int gage, const QString& seriesStart, std::array<float, 169>& out,
                      Reporter& reporter)
{
    // Returns false itself, so that each check can report and leave in one statement. Stage 1 is
    // the gage number, 2 the start text, 3 the year table or the prediction.
    auto fail = [&](int stage, int n, const QString& description) {
        reporter.Message(
            PredictionError(
                n, description,
                QStringLiteral("ComputeNOAATides routine loading file ErrorLocation %1 Tide Loc=%2Date Time %3")
                    .arg(stage)
                    .arg(gage)
                    .arg(seriesStart)),
            MsgIcon::Critical);
        return false;
    };
    if (gage < 1 || gage >= static_cast<int>(tides.NOAATideGages.size()))
        return fail(1, 9, kSubscript);
    const TideConstants& k = tides.NOAATideGages[gage].Constants;

    const QString s = seriesStart;
    bool okM = false, okD = false, okY = false;
    // Fields are read by fixed column, and the separators are not looked at. Short text merely
    // yields empty pieces, which fail the conversion and are caught below.
    const int month = s.mid(0, 2).toInt(&okM);
    const int day = s.mid(3, 2).toInt(&okD);
    const int year = s.mid(6, 4).toInt(&okY);
    const QDate date(year, month, day);
    if (!okM || !okD || !okY || !date.isValid() || s.size() < 13)
        return fail(2, 13, QStringLiteral("Type mismatch"));
    const int hour = static_cast<int>(LegacyVal(s.right(2)));
    const QDateTime start = QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(3600LL * hour);
    const int64_t t0 = HoursIntoYear(start);
    if (tides.Epochs.Empty())
        return fail(3, 9, kSubscript);
    const int yi = TideYearIndex(tides.Epochs, year);
    // The hour count runs on past 31 December in the starting year's column, so the phases stay
    // continuous across the new year.
    for (int h = 0; h <= 168; ++h) {
        const std::optional<float> v = HarmonicTide(k, tides.Epochs, yi, static_cast<double>(t0 + h));
        if (!v)
            return fail(3, 6, kOverflow);
        out[h] = *v;
    }
    return true;
}

namespace {

// The record's county is blank-padded, hence the trimming; the state code must match exactly, case
// included.
bool CountyMatches(const TideLocRec& l, const QString& stateCode, const QString& countyName)
{
    return l.State == stateCode && l.County.trimmed().toUpper() == countyName.trimmed().toUpper();
}

}  // namespace

bool ComputeTidalFlooding(TideState& tides, const QString& stateCode, const QString& countyName,
                          const QString& locationName, const QDateTime& advisoryUtc, Reporter& reporter)
{
    for (int i = 1; i <= tides.TideLocCount && i < static_cast<int>(tides.TideLocs.size()); ++i) {
        const TideLocRec& l = tides.TideLocs[i];
        // Only the record's location is trimmed, so locationName must arrive without outer blanks.
        if (!CountyMatches(l, stateCode, countyName) || l.Location.trimmed() != locationName)
            continue;
        tides.CurTideLoc = static_cast<int16_t>(i);
        // The true below says that a location matched; a failed prediction is reported by
        // ComputeTides itself.
        ComputeTides(tides, l.Station, l.TimeOffset, advisoryUtc, reporter);
        return true;
    }
    return false;
}

bool TideFloodsBefore34(TideState& tides, const QString& stateCode, const QString& countyName, int arrive34Hour,
                        const QDateTime& advisoryUtc, Reporter& reporter)
{
    bool floods = false;
    for (int i = 1; i <= tides.TideLocCount && i < static_cast<int>(tides.TideLocs.size()); ++i) {
        const TideLocRec& l = tides.TideLocs[i];
        if (!CountyMatches(l, stateCode, countyName))
            continue;
        tides.CurTideLoc = static_cast<int16_t>(i);
        // A location whose tide cannot be predicted is not judged dry from
        // the tide of another place: it is skipped (after the message).
        if (!ComputeTides(tides, l.Station, l.TimeOffset, advisoryUtc, reporter))
            continue;
        const float perHour = static_cast<float>(l.AnomalyChange / 24.0f);
        // Only hours before arrive34Hour count: 73 admits all of 0..72, and 0 admits none. With a
        // change of 2.4 ft per 24 hours, hour 12 adds 1.2 ft to the tide and anomaly. A level
        // equal to the flood level counts as flooding.
        for (int h = 0; h <= kTidePredictedHours; ++h) {
            const float change = static_cast<float>(perHour * static_cast<float>(h));
            const float level = static_cast<float>(tides.HourlyTide[h] + l.Anomaly + change);
            // The water level against the roadbed as they are: rounding the
            // level to whole feet first would miss 5.4 ft over a 5.3 ft road
            // and flag 4.6 ft under a 5.0 ft one.
            if (level >= l.FloodLevel && h < arrive34Hour) {
                floods = true;
                // Leaves the hour loop only. The county's remaining locations are still predicted,
                // so CurTideLoc ends at the last match whatever the answer.
                break;
            }
        }
    }
    return floods;
}

QString TidalFloodingWarningMessage()
{
    const QStringList lines{
        QStringLiteral("One or more counties shown/listed are estimated to have TIDAL FLOODING"),
        QStringLiteral("which could hamper an evacuation BEFORE the arrival of 34-knot"),
        QStringLiteral("(39mph) sustained winds (which is normal evacuation cutoff time)"),
        QString(),
        QStringLiteral("Due to the variety of possible flooding situations (the timing..."),
        QStringLiteral("extent of flooding..and availability of alternate evac routes)....it is"),
        QStringLiteral("preferable that responsible EM officials (rather than this computer "),
        QStringLiteral("program) make any needed adjustments to evacuation timing after"),
        QStringLiteral("considering the tidal situation and other relevant factors"),
        QString(),
        QStringLiteral("You should check the Pre-34Kt Tidal option under the Timing menu"),
        QStringLiteral("and decide whether the situation warrants earlier Decision time(s)."),
    };
    return lines.join(QLatin1Char('\n'));
}

void ShowTidalFloodingWarning(Reporter& reporter)
{
    // No icon is passed, whereas the prediction errors ask for MsgIcon::Critical.
    reporter.Message(TidalFloodingWarningMessage());
}
