/*
 * Turns what the user picks in the wizard's first steps into the advisory tables that step 3
 * edits. The picks of steps 1 and 2 become two positions and two times in ExerciseState; the span
 * between the times gives the advisory count, and opening step 3 sizes the tables from it and lays
 * a straight line between the positions. Later edits work on the advisory that ExCurAdvy names, so
 * the tables must exist first, and the functions check this themselves. Flags in the state, set to
 * -1, tell a later step what to rebuild.
 */
#include "exercise/ExerciseSteps.h"

#include <cmath>
#include <cstdlib>

#include <QDate>

#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "exercise/ExerciseAdvisories.h"
#include "track/TrackGeometry.h"

namespace {

// The remainder in C++ takes the sign of its left side, so 24 is added before the second
// remainder: 3 UTC at offset -5 is -2, which becomes 22.
int Mod24(int h)
{
    return ((h % 24) + 24) % 24;
}

// Month is 1..12. Dividing by 4 is enough for the wizard's years 2000..2030, because 2000 is
// itself a leap year.
int MonthLength(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    return kDays[month - 1];
}

// The standard hour a slot label begins with; 0 when the label is missing.
int SlotHour(const QString& label)
{
    return static_cast<int>(LegacyVal(label.left(2)));
}

// Makes entries 0..n, so that the advisory number is the index. assign also overwrites the entries
// already there, so no value of a former track survives.
template <typename T>
void Recreate(std::vector<T>& v, int n)
{
    v.assign(static_cast<size_t>(n) + 1, T{});
}

}  // namespace

std::array<QString, 4> ExerciseTimeSlotLabels(int stdOffset, int dstOffset)
{
    int h0 = 0;
    // The four UTC hours lie six hours apart, so exactly one of them falls in local hours 0..5,
    // whatever the whole-hour offset. At offset 10 the hours are 13, 19 and then 1, so slot 0 is
    // 01 and the others are 07, 13 and 19.
    for (int utc : {3, 9, 15, 21}) {
        const int h = Mod24(utc + stdOffset);
        if (h <= 5) {
            h0 = h;
            break;
        }
    }
    std::array<QString, 4> labels;
    for (int i = 0; i < 4; ++i) {
        const int s = Mod24(h0 + 6 * i);
        // The daylight hour wraps separately, as standard hour 23 can be daylight hour 0.
        const int d = Mod24(s + dstOffset - stdOffset);
        labels[static_cast<size_t>(i)] =
            TwoDigit(s) + QStringLiteral(" LST / ") + TwoDigit(d) + QStringLiteral(" LDT)");
    }
    return labels;
}

QString ExerciseAdvisoryLabel(const ExerciseState& ex, int k)
{
    // The time is held as UTC, so six-hour steps roll over days and months without a daylight-time
    // jump.
    const QDateTime t = ex.ExStartTime.addSecs(static_cast<qint64>(6) * (k - 1) * 3600);
    const QDate d = t.date();
    // Slots repeat every four advisories: with first slot 2, advisory 3 has slot (2 + 2) % 4 = 0.
    const int slot = ((ex.ExFirstTimeSlot + k - 1) % 4 + 4) % 4;
    return QStringLiteral("Advisory # %1 of %2    %3/%4/%5  %6")
        .arg(k)
        .arg(ex.ExAdvyCount)
        .arg(TwoDigit(d.month()), TwoDigit(d.day()), TwoDigit(d.year()), ex.ExTimeLabels[static_cast<size_t>(slot)]);
}

float RoundTenthAway(float degrees)
{
    // Multiplying in double keeps the halves exact: 25.25 gives 252.5, rounds to 253 and returns
    // 25.3; -25.25 gives -25.3.
    return static_cast<float>(std::round(static_cast<double>(degrees) * 10.0) / 10.0);
}

QString ExerciseBoxText(float degrees)
{
    // Seven significant digits hide the error of single precision: 25.3 held as a float is about
    // 25.2999992 and still shows as 25.3.
    return QString::number(static_cast<double>(degrees), 'g', 7);
}

std::array<QString, 4> OpenExercisePickStep(ExerciseState& ex, int step, int stdOffset, int dstOffset)
{
    ex.ExWizardStep = static_cast<int16_t>(step);
    const std::array<QString, 4> labels = ExerciseTimeSlotLabels(stdOffset, dstOffset);
    if (step == 1) {
        // The stores of both steps read the slot hour from these labels, so step 1 must be opened
        // before either store.
        ex.ExTimeLabels = labels;
        ex.ExNewFcstTables = -1;
    }
    return labels;
}

bool StoreExercisePick(ExerciseState& ex, int step, const ExPickEntry& e, Reporter& reporter)
{
    const auto fail = [&reporter](const char* text) {
        reporter.Message(QString::fromLatin1(text));
        return false;
    };
    if (e.Month < 0 || e.Month > 11)
        return fail("Please select a month");
    if (e.Day < 0 || e.Day > 30)
        return fail("Please select a date");
    if (e.Year < 0 || e.Year > 30)
        return fail("Please select a year");
    if (e.TimeSlot < 0 || e.TimeSlot > 3)
        return fail("Please select a time");
    // Both bounds are tested inside a negation so that a NaN would be refused too.
    const double lat = LegacyVal(e.LatText);
    if (!(lat >= -90.0 && lat <= 90.0))
        return fail("Please enter a valid Latitude amount");
    const double lon = LegacyVal(e.LonText);
    if (!(lon >= 0.0 && lon <= 255.0))
        return fail("Please enter a valid Longitude amount");
    // The exercise is saved in the storm file of the basin its first
    // advisory lies in; a position that file cannot hold is refused now, not
    // when the save fails at the end.
    const ExPos first = step == 1 ? ExPos{static_cast<float>(lat), static_cast<float>(lon)} : ex.ExFirstPos;
    // The first position decides the basin in step 2 as well, so step 1 must be stored before step
    // 2 is checked.
    const BasinOfPosition basin = GetBasinFromLatLon(first.Lat, first.Lon, QString());
    if (!ExercisePositionStorable(static_cast<float>(lat), static_cast<float>(lon), basin.Basin)) {
        reporter.Message(QStringLiteral("Please enter a valid Longitude amount\nA storm file of the ") +
                         basin.BasinName + QStringLiteral(" basin cannot hold the position ") +
                         ExerciseBoxText(RoundTenthAway(static_cast<float>(lat))) + QStringLiteral(", ") +
                         ExerciseBoxText(RoundTenthAway(static_cast<float>(lon))) + QStringLiteral("."));
        return false;
    }

    // From here on nothing can fail, so a refused entry leaves the earlier picks, position and
    // time as they were.
    ExPick& pick = step == 1 ? ex.ExFirstPick : ex.ExLastPick;
    pick = ExPick{static_cast<int16_t>(e.Month), static_cast<int16_t>(e.Day), static_cast<int16_t>(e.Year),
                  static_cast<int16_t>(e.TimeSlot)};
    if (step == 1)
        ex.ExFirstTimeSlot = static_cast<int16_t>(e.TimeSlot);

    ExPos& pos = step == 1 ? ex.ExFirstPos : ex.ExLastPos;
    const ExPos stored{RoundTenthAway(static_cast<float>(lat)), RoundTenthAway(static_cast<float>(lon))};
    // The comparison uses the rounded values. Pressing Next again with the same position therefore
    // raises no refill, and the track edited in step 3 is kept.
    if (!(stored == pos))
        ex.ExRefillTrack = -1;
    pos = stored;

    const int month = e.Month + 1;
    const int year = 2000 + e.Year;
    // Day 31 picked with February 2001 becomes 28, and with February 2004 it becomes 29. The
    // stored pick keeps the day as chosen.
    const int day = std::min(e.Day + 1, MonthLength(month, year));
    const QDateTime t(QDate(year, month, day), QTime(0, 0), Qt::UTC);
    const QDateTime at =
        t.addSecs(static_cast<qint64>(SlotHour(ex.ExTimeLabels[static_cast<size_t>(e.TimeSlot)])) * 3600);
    if (step == 1)
        ex.ExStartTime = at;
    else
        ex.ExEndTime = at;
    // Any change of the start or end can change the advisory count, which
    // step 3 notices by itself; a new position asks for a new line.
    return true;
}

// The result is negative when the end lies before the start. A time not yet stored counts as 0,
// which the span check then reports as no difference. From 04 on the 1st to 16 on the 3rd is 60
// hours, or 10 steps.
int ExerciseSpanSteps(const ExerciseState& ex)
{
    if (!ex.ExStartTime.isValid() || !ex.ExEndTime.isValid())
        return 0;
    const qint64 hours = ex.ExStartTime.secsTo(ex.ExEndTime) / 3600;
    return static_cast<int>(hours / 6);  // C++ division truncates toward zero
}

bool CheckExerciseSpan(const ExerciseState& ex, Reporter& reporter)
{
    const int n = ExerciseSpanSteps(ex);
    if (n == 0) {
        reporter.Message(QStringLiteral("There is no time difference between start and end of exercise!"));
        return false;
    }
    if (n > kExMaxSteps) {
        reporter.Message(QStringLiteral("Please limit the exercise to 30 days or less!"));
        return false;
    }
    if (n < 0) {
        reporter.Message(QStringLiteral("The end of exercise is before the beginning...please check!"));
        return false;
    }
    return true;
}

// With a count of 0 one entry is still needed, so tables that were never created do not fit. The
// step-4 tables are not covered here.
bool ExerciseTablesFit(const ExerciseState& ex)
{
    const size_t need = static_cast<size_t>(std::max<int>(ex.ExAdvyCount, 0)) + 1;
    return ex.ExAdvyLat.size() >= need && ex.ExAdvyLon.size() >= need && ex.ExAdvyCat.size() >= need &&
           ex.ExFcstRebuild.size() >= need && ex.ExIntermWanted.size() >= need;
}

void OpenExerciseStep3(ExerciseState& ex)
{
    ex.ExWizardStep = 3;
    // Both ends are advisories, so 10 steps make 11. The absolute value keeps the table size
    // positive even for a reversed span.
    const int n = std::abs(ExerciseSpanSteps(ex)) + 1;
    bool recreated = false;
    if (n != ex.ExAdvyCount || !ExerciseTablesFit(ex)) {
        ex.ExAdvyCount = static_cast<int16_t>(n);
        Recreate(ex.ExAdvyLat, n);
        Recreate(ex.ExAdvyLon, n);
        Recreate(ex.ExAdvyCat, n);
        Recreate(ex.ExFcstRebuild, n);
        Recreate(ex.ExIntermWanted, n);
        recreated = true;
    }
    // Marks are set even when the tables are kept, since the positions may have changed without
    // changing the count.
    for (int k = 1; k <= n; ++k)
        ex.ExFcstRebuild[static_cast<size_t>(k)] = -1;
    ex.ExCurAdvy = 1;
    // Without either condition the existing track stays, including positions and categories edited
    // earlier.
    if (ex.ExRefillTrack == -1 || recreated) {
        ex.ExRefillTrack = 0;
        FillStraightExerciseTrack(ex);
    }
}

void FillStraightExerciseTrack(ExerciseState& ex)
{
    const int n = ex.ExAdvyCount;
    // A single advisory would make the divisor n - 1 zero below.
    if (n < 2 || !ExerciseTablesFit(ex))
        return;
    const auto N = static_cast<size_t>(n);
    const float lat1 = ex.ExFirstPos.Lat;
    const float lon1 = ex.ExFirstPos.Lon;
    const float dLat = (ex.ExLastPos.Lat - lat1) / static_cast<float>(n - 1);
    const float dLon = (ex.ExLastPos.Lon - lon1) / static_cast<float>(n - 1);
    ex.ExAdvyLat[1] = RoundTenthAway(lat1);
    ex.ExAdvyLon[1] = RoundTenthAway(lon1);
    // Each point is computed from the start instead of from its neighbour, so rounding does not
    // add up. From 25.0 to 26.0 with five advisories the step is 0.25, giving 25.3, 25.5 and 25.8
    // between the ends.
    for (int k = 2; k <= n - 1; ++k) {
        const auto K = static_cast<size_t>(k);
        ex.ExAdvyLat[K] = RoundTenthAway(lat1 + static_cast<float>(k - 1) * dLat);
        ex.ExAdvyLon[K] = RoundTenthAway(lon1 + static_cast<float>(k - 1) * dLon);
    }
    // The last position is copied, not computed, so the line ends exactly where the user put it.
    ex.ExAdvyLat[N] = ex.ExLastPos.Lat;
    ex.ExAdvyLon[N] = ex.ExLastPos.Lon;
    for (int k = 1; k <= n; ++k)
        ex.ExAdvyCat[static_cast<size_t>(k)] = static_cast<int16_t>(k <= 3 ? k - 1 : 3);
}

// Writes to the advisory that is current now, so the boxes must be stored before
// MoveExerciseAdvisory changes the number; afterwards they would overwrite the neighbour.
void StoreExerciseStep3Boxes(ExerciseState& ex, const QString& latText, const QString& lonText, int category)
{
    const int c = ex.ExCurAdvy;
    if (c < 1 || c > ex.ExAdvyCount || !ExerciseTablesFit(ex))
        return;
    const auto C = static_cast<size_t>(c);
    ex.ExAdvyLat[C] = static_cast<float>(LegacyVal(latText));
    ex.ExAdvyLon[C] = static_cast<float>(LegacyVal(lonText));
    ex.ExAdvyCat[C] = static_cast<int16_t>(category);
}

bool MoveExerciseAdvisory(ExerciseState& ex, int delta)
{
    const int next = ex.ExCurAdvy + delta;
    if (next < 1 || next > ex.ExAdvyCount)
        return false;
    ex.ExCurAdvy = static_cast<int16_t>(next);
    return true;
}

QString ExerciseImpliedSpeedText(const ExerciseState& ex)
{
    const int c = ex.ExCurAdvy;
    // Advisory 1 has no predecessor, and entry 0 must not be read in its place.
    if (c <= 1 || c > ex.ExAdvyCount || !ExerciseTablesFit(ex))
        return QStringLiteral("Implied Speed N/A");
    const auto C = static_cast<size_t>(c);
    // ComputeDistance takes longitude before latitude. Advisories are six hours apart, so 72
    // nautical miles, about 82.9 statute miles, give 12 kt and 14 mph.
    const DistanceNmMi d = ComputeDistance(ex.ExAdvyLon[C], ex.ExAdvyLat[C], ex.ExAdvyLon[C - 1], ex.ExAdvyLat[C - 1]);
    const int64_t kt = RoundHalfEven(d.Nm / 6.0);
    const int64_t mph = RoundHalfEven(d.Mi / 6.0);
    return QStringLiteral("Implied Speed %1kt or %2mph").arg(kt).arg(mph);
}

namespace {

// Point 0 is refused because it is the advisory's own position, not a forecast. The table sizes
// are tested as well, since the step-4 tables are created separately from the count.
bool ForecastPointInRange(const ExerciseState& ex, int point)
{
    const int c = ex.ExCurAdvy;
    return c >= 1 && c <= ex.ExAdvyCount && point >= 1 && point < kExPointCount &&
           static_cast<size_t>(c) < ex.ExerciseTrack.size() && static_cast<size_t>(c) < ex.ExFcstCat.size();
}

}  // namespace

bool StoreExerciseForecastPoint(ExerciseState& ex, int point, const QString& latText, const QString& lonText,
                                Reporter& reporter)
{
    if (!ForecastPointInRange(ex, point))
        return false;
    const double lat = LegacyVal(latText);
    const double lon = LegacyVal(lonText);
    if (!(lat >= -90.0 && lat <= 90.0)) {
        reporter.Message(QStringLiteral("Please enter a valid Latitude amount"));
        return false;
    }
    // The whole 0..360 range is allowed here, wider than the 255 of steps 1 and 2. Both values are
    // checked before either is written, so no half-changed point remains.
    if (!(lon >= 0.0 && lon <= 360.0)) {
        reporter.Message(QStringLiteral("Please enter a valid Longitude amount"));
        return false;
    }
    ExPos& p = ex.ExerciseTrack[static_cast<size_t>(ex.ExCurAdvy)][static_cast<size_t>(point)];
    p.Lat = static_cast<float>(lat);
    p.Lon = static_cast<float>(lon);
    return true;
}

void StoreExerciseForecastCategory(ExerciseState& ex, int point, int category)
{
    // A category outside 0..5, such as -1 for no selection, keeps the former one without a
    // message.
    if (!ForecastPointInRange(ex, point) || category < 0 || category > 5)
        return;
    ex.ExFcstCat[static_cast<size_t>(ex.ExCurAdvy)][static_cast<size_t>(point)] = static_cast<int16_t>(category);
}
