/*
 * Turns the texts of the entry window into one advisory record, places it in the working copy
 * core.EditAdvys and rewrites the storm file from that copy. The save is a chain of checks, and a
 * refusal ends it before a record is touched; the order matters, as the completion of missing
 * radii feeds both the later wind check and the stored record. A copy of the records is kept and
 * put back when encoding or writing fails. Records start at slot 1 and are sorted by number and
 * kind, which insertion and removal both preserve.
 */
#include "entry/ManualAdvySave.h"

#include <cmath>
#include <cstdint>

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "entry/AdvyIntoBoxes.h"
#include "entry/EntryState.h"

namespace {

QString Num(int n)
{
    return SignedNumText(n);
}

// The advisory time as one number (YYYYMMDDHH), so that a storm crossing New
// Year keeps its advisories in order.
int64_t DateKey(int year, int month, int day, int hour)
{
    // 28 August 2005, 21 h gives 2005082821. The sum needs 64 bits because the year is whatever
    // was typed, up to the int16_t limit, and a large one would overflow 32 bits.
    return ((static_cast<int64_t>(year) * 100 + month) * 100 + day) * 100 + hour;
}

// Hours between forecast rows 1..8 (1-based) and the row before: the first
// step counts 8 hours, as the advisory position is some hours old.
int StepHours(int row)
{
    if (row == 2)
        return 8;
    // Rows 3 to 5 (+24, +36, +48 h) lie 12 hours after the row before, rows 6 to 8 (+72, +96, +120
    // h) 24 hours.
    return row <= 5 ? 12 : 24;
}

int FirstRecordOf(const CoreState& core, int number, int kind)
{
    // Slot 0 is not searched, so 0 is free to mean "not found". Number and kind must both match:
    // 12 and 12A are separate advisories.
    for (int i = 1; i <= core.AdvyCount; ++i)
        if (core.EditAdvys[i].AdvyNumber == number && core.EditAdvys[i].AdvyKind == kind)
            return i;
    return 0;
}

}  // namespace

float AdvySortKey(int number, int kind)
{
    // The kind fills the first decimal, so 12, 12A and 13 sort as 12.1, 12.3 and 13.1. This holds
    // while kinds stay below 10.
    return static_cast<float>(number) + static_cast<float>(kind) / 10.0f;
}

bool SaveManualAdvy(CoreState& core, EntryState& entry, ManualEntryInputs& in, Reporter& reporter)
{
    // With slot 0 unused, kMaxAdvys advisories take kMaxAdvys + 1 elements. The insertion in step
    // 12 writes to slot AdvyCount + 1 without a bounds test of its own and relies on this check
    // and on step 7.
    if (core.AdvyCount < 0 || core.AdvyCount > kMaxAdvys || static_cast<int>(core.EditAdvys.size()) < kMaxAdvys + 1)
        return false;
    const int basin = core.ActiveBasin;
    const bool pacific = basin >= 3 && basin <= 5;

    // What the lists say.
    AdvyNumberChoice choice = ParseAdvyNumberText(in.NumberText);
    // After a new storm file was created, slot 1 holds its first record, of kind 1. Taking number
    // and kind from there makes the save fill in that record instead of adding a second one.
    if (!in.NumberListEnabled) {
        choice.Number = core.AdvyCount >= 1 ? core.EditAdvys[1].AdvyNumber : 0;
        choice.Kind = 1;
    }
    const int number = choice.Number;
    const int kind = choice.Kind;
    const int year = RoundToInt16(LegacyVal(in.YearText));
    const int month = MonthOfListText(in.MonthText);
    const int day = RoundToInt16(LegacyVal(in.DayText));
    const int hour = HourOfTimeListText(in.TimeText);

    // 1. Advisory number: 0 is no advisory number, and a record numbered 0
    // would sort before every real advisory of the storm.
    if (in.NumberListEnabled && number == 0) {
        reporter.Message(QStringLiteral("You haven't entered an Advisory Number!"));
        return false;
    }

    // 2. Positions present.
    EntryBoxTexts& b = in.Boxes;
    std::array<float, kEntryRows> lat{}, lon{};
    std::array<double, kEntryRows> wind{};
    for (int r = 0; r < kEntryRows; ++r) {
        lat[r] = static_cast<float>(LegacyVal(b.Lat[r]));
        lon[r] = static_cast<float>(LegacyVal(b.Lon[r]));
        wind[r] = LegacyVal(b.MaxWind[r]);
    }
    // Years before 2003 need positions through +72 h, later ones through +120 h. Rows beyond the
    // required ones are still stored, whatever their boxes hold.
    const int required = year < 2003 ? 6 : 8;
    for (int r = 0; r < required; ++r)
        if (lat[r] == 0.0f || lon[r] == 0.0f) {
            reporter.Message(QStringLiteral("There are some missing storm positions...you must fill out remaining "
                                            "positions") +
                             QStringLiteral(" even if not available to you (just fill in same as last available)"));
            return false;
        }

    // 3. Movement between the required rows, every longitude counted west.
    std::array<float, kEntryRows> testLon = lon;
    // A track in basins 3 to 5 may cross 180 degrees. From 179W to 178E the typed numbers differ
    // by 1 although the storm moved 3 degrees; 178E becomes 182, and 182 - 179 gives the 3.
    for (int r = 0; r < kEntryRows; ++r) {
        const bool east = in.EastWest[r] == QLatin1String("E");
        if (pacific && east)
            testLon[r] = 360.0f - lon[r];
    }
    bool movementAccepted = true;
    for (int row = 2; row <= required; ++row) {
        const int r = row - 1;
        const float h = static_cast<float>(StepHours(row));
        // A degree counts as 60 nm in both directions, with no narrowing of longitude towards the
        // pole. 30 kt is thus reached by a change of 4 degrees in row 2, 6 degrees over 12 hours
        // and 12 degrees over 24.
        const float ns = std::fabs(lat[r] - lat[r - 1]) * 60.0f / h;
        const float ew = std::fabs(testLon[r] - testLon[r - 1]) * 60.0f / h;
        QString text;
        // Basin 5 is exempt because its latitudes are typed as degrees south, where a falling
        // number means a move north. A speed text below replaces this one, so a row raises at most
        // one question.
        if (basin != 5 && lat[r] - lat[r - 1] < -1.0f)
            text =
                QStringLiteral("In Row ") + Num(row) + QStringLiteral(" Movement has an unusual southerly component");
        if (lat[r] < 35.0f && (ns > 30.0f || ew > 30.0f))
            text = QStringLiteral(" Movement Greater than 30 Kts /Row ") + Num(row);
        else if (lat[r] >= 35.0f && (ns > 40.0f || ew > 40.0f))
            text = QStringLiteral(" Movement Greater than 40 Kts /Row ") + Num(row);
        // A No is remembered while the loop goes on, so the user hears about each doubtful row in
        // one pass before the save stops.
        if (!text.isEmpty() && !reporter.AskYesNo(text + QStringLiteral(" ..is data right?")))
            movementAccepted = false;
    }
    if (!movementAccepted)
        return false;

    // Radii as typed, rows 0..5, quadrants NE SE SW NW.
    std::array<std::array<int, 4>, kRadiusRows> r34{}, r50{}, r64{};
    // The boxes run quadrant by quadrant, these arrays row by row: r34[2][2], the SW radius of row
    // 2, comes from box 6 * 2 + 2 = 14.
    for (int r = 0; r < kRadiusRows; ++r)
        for (int q = 0; q < 4; ++q) {
            r34[r][q] = RoundToInt16(LegacyVal(b.R34[RadiusBox(q, r)]));
            r50[r][q] = RoundToInt16(LegacyVal(b.R50[RadiusBox(q, r)]));
            r64[r][q] = RoundToInt16(LegacyVal(b.R64[RadiusBox(q, r)]));
        }
    auto sum = [](const std::array<int, 4>& a) { return a[0] + a[1] + a[2] + a[3]; };

    // 4. Winds below a radius level.
    for (int r = 0; r < kRadiusRows; ++r) {
        const QString row = Num(r + 1);
        auto stop = [&](const char* kt) {
            reporter.Message(QStringLiteral(" Your Max Wind in Row ") + row + QStringLiteral(" is less than ") +
                             QLatin1String(kt) + QStringLiteral("Kt...but you have some ") + QLatin1String(kt) +
                             QStringLiteral("Kt Wind Ranges!"));
            return false;
        };
        // The comparisons here and in step 6 are strict, so a wind of exactly 34 or 50 kt passes
        // with or without radii of that level.
        if (sum(r34[r]) > 0 && wind[r] < 34)
            return stop("34");
        if (sum(r50[r]) > 0 && wind[r] < 50)
            return stop("50");
        if (sum(r64[r]) > 0 && wind[r] < 64)
            return stop("64");
    }

    // 5. Completion of missing 34- and 50-kt radii from the last ratio seen
    // in the same quadrant, and the order of the levels.
    std::array<float, 4> ratio34{}, ratio50{};
    bool filled = false;
    int orderBrokenRow = 0;
    // Rows are walked forward in time with one ratio per quadrant, 0 meaning none seen yet. If one
    // row has 120 nm at 34 kt and 60 nm at 50 kt, the ratio is 2, and a later row with 45 nm at 50
    // kt and a blank 34-kt box gets 90.
    for (int r = 0; r < kRadiusRows; ++r)
        for (int q = 0; q < 4; ++q) {
            // References, so that a completed radius lands in the arrays that step 6 tests and
            // step 12 stores.
            int& R34 = r34[r][q];
            int& R50 = r50[r][q];
            const int R64 = r64[r][q];
            if (R50 > 0 && R50 < R34)
                ratio34[q] = static_cast<float>(R34) / static_cast<float>(R50);
            if (R64 > 0 && R64 < R50)
                ratio50[q] = static_cast<float>(R50) / static_cast<float>(R64);
            // The 50-kt radius is completed first so that a row with a 64-kt radius alone can gain
            // both: 20 nm with ratios 1.5 and 2 gives 30, then 60. The ratios were taken above,
            // before any filling, so a completed radius does not feed a ratio.
            if (R50 == 0 && R64 > 0 && ratio50[q] > 0) {
                R50 = RoundToInt16(static_cast<float>(R64) * ratio50[q]);
                b.R50[RadiusBox(q, r)] = FitBoxText(QString::number(R50), BoxFamily::Range50);
                filled = true;
            }
            if (R34 == 0 && R50 > 0 && ratio34[q] > 0) {
                R34 = RoundToInt16(static_cast<float>(R50) * ratio34[q]);
                b.R34[RadiusBox(q, r)] = FitBoxText(QString::number(R34), BoxFamily::Range34);
                filled = true;
            }
            // Tested after the completion, so a filled gap no longer counts as one. Equal radii
            // pass, but a 34-kt box still blank beside a 50-kt radius counts as 0 and breaks the
            // order.
            if ((R34 < R50 || R50 < R64) && orderBrokenRow == 0)
                orderBrokenRow = r + 1;
        }
    // After a No the completed texts stay in the boxes and count as typed at the next attempt, so
    // the question does not return for them.
    if (filled &&
        !reporter.AskYesNo(
            QStringLiteral(
                "If some wind ranges (such as 34Kt) were not available.. and higher wind ranges were, the ") +
            QStringLiteral(" the program has filled in those wind ranges based on the last available ratio ") +
            QStringLiteral("between the two ranges.  Would you like to CONTINUE and save the data?")))
        return false;
    if (orderBrokenRow != 0) {
        reporter.Message(QStringLiteral("In Row ") + Num(orderBrokenRow) +
                         QStringLiteral(" RANGES for 34kt winds must be larger than RANGES for 50kt (in the same "
                                        "quadrant)...also 50kt ranges must be larger than 64kt ranges!"));
        return false;
    }

    // 6. Winds above a radius level, with the radii as completed.
    for (int r = 0; r < kRadiusRows; ++r) {
        const QString row = Num(r + 1);
        auto stop = [&](const char* kt) {
            reporter.Message(QStringLiteral(" Your Max Wind in Row ") + row + QStringLiteral(" is more than ") +
                             QLatin1String(kt) + QStringLiteral("Kt...but you dont have ") + QLatin1String(kt) +
                             QStringLiteral("Kt Wind Ranges!"));
            return false;
        };
        // Before step 5 this test would refuse rows whose missing radii the completion can supply.
        if (sum(r34[r]) == 0 && wind[r] > 34)
            return stop("34");
        if (sum(r50[r]) == 0 && wind[r] > 50)
            return stop("50");
    }

    // 7. Existing or new.
    const int existing = FirstRecordOf(core, number, kind);
    if (existing == 0 && core.AdvyCount >= kMaxAdvys) {
        reporter.Message(QStringLiteral("The storm file already holds ") + QString::number(kMaxAdvys) +
                         QStringLiteral(" advisories...no more advisories can be added to it"));
        return false;
    }

    // 8. An existing advisory whose time was edited.
    if (existing != 0) {
        const AdvyRec& e = core.EditAdvys[existing];
        if ((e.AdvyYear != year || e.AdvyMonth != month || e.AdvyDay != day || e.AdvyHour != hour) &&
            !reporter.AskYesNo(QStringLiteral(" The time of existing Advisory #") + Num(e.AdvyNumber) +
                               QStringLiteral(" has been edited...is this new time correct?")))
            return false;
    }

    // 9. A new advisory at a time another advisory already has.
    if (existing == 0) {
        for (int i = 1; i <= core.AdvyCount; ++i) {
            const AdvyRec& e = core.EditAdvys[i];
            if (e.AdvyYear == year && e.AdvyMonth == month && e.AdvyDay == day && e.AdvyHour == hour) {
                reporter.Message(QStringLiteral("The date/time group for advisory ") + Num(number) + KindLetter(kind) +
                                 QStringLiteral(" is the same as ") + Num(e.AdvyNumber) + KindLetter(e.AdvyKind));
                return false;
            }
        }
    }

    // 10. Date order against the other numbers, on the full date.
    const int64_t K = DateKey(year, month, day, hour);
    for (int i = 1; i <= core.AdvyCount; ++i) {
        const AdvyRec& e = core.EditAdvys[i];
        const int64_t Ki = DateKey(e.AdvyYear, e.AdvyMonth, e.AdvyDay, e.AdvyHour);
        // Records of the same number are passed over. That leaves out the advisory's own stored
        // record, so a corrected time can be saved, and it leaves 12 and 12A unordered against
        // each other.
        if (e.AdvyNumber < number && K < Ki) {
            reporter.Message(QStringLiteral("Advisory ") + Num(number) +
                             QStringLiteral(" has an earlier date/time than ") + Num(e.AdvyNumber));
            return false;
        }
        if (e.AdvyNumber > number && Ki < K) {
            reporter.Message(QStringLiteral("Advisory ") + Num(number) +
                             QStringLiteral(" has a later date/time than ") + Num(e.AdvyNumber));
            return false;
        }
    }

    // The file: a plain name inside the basin's storm-file folder.
    const QString fileName = in.FileNameText.trimmed();
    if (!IsPlainFileName(fileName)) {
        reporter.Message(
            QStringLiteral("No storm file is chosen in the Disk Filename list...choose the file the "
                           "advisory belongs to and save again"));
        return false;
    }
    const QString path = core.Basin.BasinDataDir + fileName;

    // 11. Overwrite.
    if (QFileInfo::exists(ResolveExistingPathCaseInsensitive(path)) &&
        !reporter.AskYesNo(fileName + QStringLiteral(" exists on disk...do you want to overwrite it?")))
        return false;

    // 12. Place and store into the working copy, kept aside until the file
    // is written so that a failed write changes nothing.
    const std::vector<AdvyRec> keptRecs = core.EditAdvys;
    const int keptCount = core.AdvyCount;
    int place = existing;
    if (place == 0) {
        const float key = AdvySortKey(number, kind);
        const int former = core.AdvyCount;
        place = 1;
        // Works from the top down, so that no record is overwritten before it was copied. Adding
        // 12A to 11, 12 and 13: 13.1 exceeds 12.3 and moves to slot 4, 12.1 is smaller, so place
        // becomes 3. With no smaller key, place stays 1.
        for (int i = former; i >= 1; --i) {
            if (AdvySortKey(core.EditAdvys[i].AdvyNumber, core.EditAdvys[i].AdvyKind) < key) {
                place = i + 1;
                break;
            }
            core.EditAdvys[i + 1] = core.EditAdvys[i];
        }
        core.AdvyCount = former + 1;
        // A new advisory starts clean: the storm's name from its neighbour,
        // motion not given, rather than whatever the slot held before.
        AdvyRec fresh;
        // When the new record comes first, the former first record has already moved up to place +
        // 1.
        if (place > 1)
            fresh.StormName = core.EditAdvys[place - 1].StormName;
        else if (core.AdvyCount > 1)
            fresh.StormName = core.EditAdvys[place + 1].StormName;
        else
            fresh.StormName = QString(kStormNameWidth, QLatin1Char(' '));
        fresh.MoveDir = 99;
        fresh.MoveSpeed = 99;
        const double w0 = wind[0];
        // The limits belong to the higher type: 33 kt gives 1, 34 gives 2, 64 gives 3. An existing
        // advisory keeps its type, name and motion, as this branch is for new ones.
        fresh.StormType = static_cast<int16_t>(w0 < 34 ? 1 : (w0 < 64 ? 2 : 3));
        core.EditAdvys[place] = fresh;
    }
    AdvyRec& rec = core.EditAdvys[place];
    rec.AdvyNumber = static_cast<int16_t>(number);
    rec.AdvyKind = static_cast<int16_t>(kind);
    rec.AdvyYear = static_cast<int16_t>(year);
    rec.AdvyMonth = static_cast<int16_t>(month);
    rec.AdvyDay = static_cast<int16_t>(day);
    rec.AdvyHour = static_cast<int16_t>(hour);
    for (int k = 0; k < kAdvyPointCount; ++k) {
        AdvyPointRec& p = rec.Points[k];
        // 17.5 typed in basin 5 is stored as -17.5. The longitude is stored as typed, with its
        // hemisphere in EastFlags; the 360 - lon values of step 3 serve the movement check alone.
        p.Lat = basin == 5 ? -lat[k] : lat[k];
        p.Lon = lon[k];
        p.MaxWind = RoundToInt16(wind[k]);
        // The hemisphere shown on the row's button is the one the longitude was typed in.
        rec.EastFlags[k] = pacific && in.EastWest[k] == QLatin1String("E") ? -1 : 0;
    }
    for (int r = 0; r < kRadiusRows; ++r)
        for (int q = 0; q < 4; ++q) {
            rec.Points[r].R64[q] = static_cast<int16_t>(r64[r][q]);
            rec.Points[r].R50[q] = static_cast<int16_t>(r50[r][q]);
            rec.Points[r].R34[q] = static_cast<int16_t>(r34[r][q]);
        }
    rec.Pressure = RoundToInt16(LegacyVal(b.Press));
    for (int s = 1; s <= kProbSiteCount; ++s)
        rec.Probs[s] = entry.StrikeProbs[s];
    PutWarnEntries(rec, entry.EnteredWarnings);

    // Values the storm file cannot hold are named before anything is written.
    QString fault;
    // The record is tried by itself first, then the file as a whole, since another advisory in the
    // copy may also hold a value that cannot be written.
    if (!EncodeAdvyLine(PrepareForWrite(rec, core.ActiveBasin), &fault) ||
        !BuildStormFileBytes(core.EditAdvys, core.AdvyCount, core.ActiveBasin, {}, &fault)) {
        core.EditAdvys = keptRecs;
        core.AdvyCount = keptCount;
        reporter.Message(QStringLiteral("The advisory could not be saved: ") + fault +
                         QStringLiteral("...correct the value and save again"));
        return false;
    }
    if (!WriteStormFile(core, path, reporter)) {
        core.EditAdvys = keptRecs;
        core.AdvyCount = keptCount;
        return false;
    }
    // Once this path is empty, RemoveUnsavedNewStormFile finds nothing to remove and cannot delete
    // the storm just saved.
    if (PathCompareKey(entry.PendingNewStormFile) == PathCompareKey(path) && !entry.PendingNewStormFile.isEmpty())
        entry.PendingNewStormFile.clear();
    entry.SavedStormFilePath = path;
    entry.ManualSaveDone = -1;
    return true;
}

bool DeleteManualAdvy(CoreState& core, const QString& numberText, const QString& fileNameText, Reporter& reporter)
{
    if (core.AdvyCount < 0 || core.AdvyCount > kMaxAdvys || static_cast<int>(core.EditAdvys.size()) < kMaxAdvys + 1)
        return false;
    const AdvyNumberChoice c = ParseAdvyNumberText(numberText);
    const int found = FirstRecordOf(core, c.Number, c.Kind);
    if (found == 0) {
        reporter.Message(QStringLiteral("Advisory #") + Num(c.Number) +
                         QStringLiteral(" is not a permanent part of the file ") + fileNameText +
                         QStringLiteral(" until it is saved. "));
        return false;
    }
    if (!reporter.AskYesNo(QStringLiteral("REMOVE Advisory # ") + numberText + QStringLiteral(" from the file ") +
                           fileNameText + QStringLiteral(" Are you sure ?")))
        return false;
    // Closing the gap keeps the sort order: removing slot 2 of 4 moves 3 and 4 down. Slot 4 keeps
    // its old contents, but lies beyond the lowered count.
    for (int i = found; i < core.AdvyCount; ++i)
        core.EditAdvys[i] = core.EditAdvys[i + 1];
    --core.AdvyCount;
    return true;
}
