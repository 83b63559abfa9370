/*
 * Builds the hour-by-hour timeline of the selected location for forecast hours 0 to 72. For each
 * hour the loader first adds the user's timeline items that fall on it, if they are switched on,
 * then one row with the time, the action, the hours left, the distances to go and day or night.
 * The action and countdown texts follow the facility's task hours when the location is a facility,
 * and the location's own landmarks otherwise. Landmark hours and DirectHitRemain are only read
 * here, so they must already be computed for the selected location.
 */
#include "evacuation/SingleEvacTimeline.h"

#include <array>

#include "core/ModuleError.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "evacuation/EvacTimeText.h"

namespace {

// Grid column widths in twips, which set how many characters of an action
// fit in a column.
constexpr std::array<int, kSingleEvacColumns> kColumnTwips{1450, 1850, 1100, 1000, 1000, 1000, 900, 900};

QString TrimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

struct Band {
    bool coloured;
    uint32_t fore;
    uint32_t back;
    bool scrollBar;
};

// Tests run from the latest landmark to the earliest, so the strongest condition reached wins.
// With decision 10, 34 kt at 20, 50 kt at 26, 64 kt at 30 and the eye at 34, hours 10-19 are
// green, 20-25 cyan, 26-29 yellow, 30-34 red and 35 on use the scroll-bar colour. A landmark of 73
// is never reached within the 72 hours.
Band BandOf(const EvacLocRec& L, int h)
{
    if (h > L.EyeArriveHour)
        return {true, kEvacBlack, 0, true};
    if (h >= L.Arrive64Hour)
        return {true, kEvacWhite, kEvacRed, false};
    if (h >= L.Arrive50Hour)
        return {true, kEvacBlack, kEvacYellow, false};
    if (h >= L.Arrive34Hour)
        return {true, kEvacBlack, kEvacCyan, false};
    if (h >= L.DecisionHour)
        return {true, kEvacBlack, kEvacGreen, false};
    return {false, kEvacBlack, kEvacWhite, false};
}

QString Count(int n, const char* what)
{
    return EvacNumText(n) + QString::fromLatin1(what);
}

QString ActionText(const EvacLocRec& L, const FacilityRec* f, int h)
{
    // The tests are not exclusive, and a later match overwrites an earlier one, so their order
    // matters. If 34-kt and 50-kt winds both arrive at hour 20 and 64-kt winds later, hour 20
    // shows the 50-kt text instead of "EVAC COMPLETED". Hours after the eye stay empty here and
    // are filled by the loader.
    QString t;
    if (!f) {
        if (h < L.DecisionHour)
            t = QStringLiteral("Preparation/Planning");
        if (h == L.DecisionHour)
            t = QStringLiteral("DECISION TIME");
        if (h > L.DecisionHour && h < L.Arrive34Hour)
            t = QStringLiteral("Evacuation(if needed)");
        if (h == L.Arrive34Hour)
            t = QStringLiteral("EVAC COMPLETED");
        if (h > L.Arrive34Hour && h < L.Arrive50Hour)
            t = QStringLiteral("Winds >34Kt(39mph)");
        if (h >= L.Arrive50Hour && h < L.Arrive64Hour)
            t = QStringLiteral("Winds >50Kt(58mph)");
        if (h >= L.Arrive64Hour && h < L.EyeArriveHour)
            t = QStringLiteral("Winds >64Kt(74mph)");
        if (h == L.EyeArriveHour)
            t = QStringLiteral("EYE ARRIVES");
        return t;
    }
    // For a facility the start of mobilizing takes the place of the decision hour.
    if (h < f->MobilizeStartHour)
        t = QStringLiteral("Preparation/Planning");
    if (h == f->MobilizeStartHour)
        t = QStringLiteral("BEGIN MOBILIZE");
    if (h > f->MobilizeStartHour && h < f->EvacuateStartHour)
        t = QStringLiteral("Mobilize(if needed)");
    if (h == f->EvacuateStartHour)
        t = QStringLiteral("BEGIN EVACUATION");
    if (h > f->EvacuateStartHour && h < f->CloseStartHour)
        t = QStringLiteral("Evacuation(if needed)");
    if (h == f->CloseStartHour)
        t = QStringLiteral("BEGIN CLOSE");
    if (f->FacKind == kFacNormal) {
        if (h > f->CloseStartHour && h < f->FacArrive34Hour)
            t = QStringLiteral("Closure(if needed)");
        if (h == f->FacArrive34Hour)
            t = QStringLiteral("TASKS COMPLETED");
        // The facility record has copies of the 34-kt and eye hours only, so the 50-kt and 64-kt
        // hours come from the location.
        if (h > f->FacArrive34Hour && h < L.Arrive50Hour)
            t = QStringLiteral("Winds >34Kt(39mph)");
        if (h >= L.Arrive50Hour && h < L.Arrive64Hour)
            t = QStringLiteral("Winds >50Kt(58mph)");
        if (h >= L.Arrive64Hour && h < f->FacEyeArriveHour)
            t = QStringLiteral("Winds >64Kt(74mph)");
        if (h == f->FacEyeArriveHour)
            t = QStringLiteral("EYE ARRIVES");
    } else {
        // Flood facilities measure against FloodHour and the eye; wind arrivals play no part in
        // their texts.
        if (h > f->CloseStartHour && h < f->FloodHour)
            t = QStringLiteral("Closure(if needed)");
        if (h == f->FloodHour)
            t = QStringLiteral("TASKS COMPLETE");
        if (h > f->FloodHour && h < f->FacEyeArriveHour)
            t = QStringLiteral("FLOODING...");
        if (h == f->FacEyeArriveHour)
            t = QStringLiteral("FLOODING..EYE");
    }
    return t;
}

QString HoursLeftText(const EvacLocRec& L, const FacilityRec* f, int h)
{
    // Counts down to the next landmark and switches on the landmark's own hour. With decision 10
    // and 34-kt winds at 20, hour 8 reads " 2 to Decide" and hour 10 already reads " 10 to
    // Hazards".
    QString t;
    if (!f) {
        if (L.DecisionHour >= kNoHour)
            t = QStringLiteral(" >72 Hours");
        else if (h < L.DecisionHour)
            t = Count(L.DecisionHour - h, " to Decide");
        if (h >= L.DecisionHour && h < L.Arrive34Hour)
            t = Count(L.Arrive34Hour - h, " to Hazards");
        if (h >= L.Arrive34Hour && h < L.Arrive50Hour)
            t = Count(L.Arrive50Hour - h, " to 50Kt(58)");
        if (h >= L.Arrive50Hour && h < L.Arrive64Hour)
            t = Count(L.Arrive64Hour - h, " to 64Kt(74)");
        // The eye hour is included, unlike the ends of the earlier ranges, so that row reads " 0
        // to Eye".
        if (h >= L.Arrive64Hour && h <= L.EyeArriveHour)
            t = Count(L.EyeArriveHour - h, " to Eye");
        return t;
    }
    if (f->MobilizeStartHour >= kNoHour)
        t = QStringLiteral(" >72 Hours");
    else if (h < f->MobilizeStartHour)
        t = Count(f->MobilizeStartHour - h, " to Decide");
    if (h >= f->MobilizeStartHour && h < f->EvacuateStartHour)
        t = Count(f->EvacuateStartHour - h, " till Evac.");
    if (h >= f->EvacuateStartHour && h < f->CloseStartHour)
        t = Count(f->CloseStartHour - h, " to Closure");
    if (f->FacKind == kFacNormal) {
        if (h >= f->CloseStartHour && h < f->FacArrive34Hour)
            t = Count(f->FacArrive34Hour - h, " to 34Kt(39)");
        // From 34-kt winds on, a normal facility counts straight to the eye, without the 50-kt and
        // 64-kt steps of a plain location.
        if (h >= f->FacArrive34Hour && h <= f->FacEyeArriveHour)
            t = Count(f->FacEyeArriveHour - h, " to Eye");
    } else {
        if (h >= f->CloseStartHour && h < f->FloodHour)
            t = Count(f->FloodHour - h, " to Flooding");
        if (h >= f->FloodHour && h <= f->FacEyeArriveHour)
            t = Count(f->FacEyeArriveHour - h, " to Eye");
    }
    return t;
}

QString DateHourText(const EvacTimes& times, int h)
{
    const QDateTime t = times.Hourly.HasHour(h) ? times.Hourly.LocalTime[h] : QDateTime();
    // The label is kept whole here, whereas the list texts take its first letter. The size test
    // covers a label table too short to have an entry for hour 1.
    const QString zone = times.Hourly.TZLabel.size() > 1 ? times.Hourly.TZLabel[1] : QString();
    return TwoDigit(t.date().month()) + QStringLiteral("/") + TwoDigit(t.date().day()) + QStringLiteral("/") +
           TwoDigit(t.date().year() % 100) + QStringLiteral(" ") + TwoDigit(t.time().hour()) + zone;
}

}  // namespace

bool IsDarkHourForTimeline(const QDateTime& local)
{
    // Darkness depends on month and local hour alone, not on the location: 21:00 to 05:59 in June,
    // 20:00 to 06:59 in September, 18:00 to 06:59 from November to April. A null time has month 0
    // and hour -1 and would count as dark, so callers must check that the hour exists.
    const int m = local.date().month();
    const int h = local.time().hour();
    if (m >= 5 && m <= 8)
        return h >= 21 || h < 6;
    if (m == 9)
        return h >= 20 || h < 7;
    if (m == 10)
        return h >= 19 || h < 7;
    return h >= 18 || h < 7;
}

QString TimelineLabel(const EvacTimelineItem& item)
{
    // Only the leading blanks go before the first four characters are taken.
    qsizetype i = 0;
    while (i < item.Landmark.size() && item.Landmark[i] == ' ')
        ++i;
    // Four characters are enough to name the landmark. One that starts with "Evac" is labelled
    // Decision, while the loader places the row by finding "Dec" anywhere in the same text.
    QString label = QStringLiteral(" ") + item.Landmark.mid(i, 4);
    if (label == QLatin1String(" Evac"))
        label = QStringLiteral(" Decision");
    // Negative offsets bring their own minus sign and 0 needs none, so a plus is added from 1 up:
    // "34kt" with 6 gives " 34kt + 6hrs -->".
    if (item.OffsetHours < 1)
        label += EvacNumText(item.OffsetHours) + QStringLiteral("hrs -->");
    else
        label += QStringLiteral(" +") + EvacNumText(item.OffsetHours) + QStringLiteral("hrs -->");
    return label;
}

// Wraps the action over columns 1 to 7, since column 0 holds the label. "Begin moving residents
// out of low areas" becomes "begin moving ", "residents out " and "of low areas " under limits of
// 22, 14 and 13 characters. Words still left after column 7 are not shown.
std::vector<QString> SpreadTimelineAction(const QString& action)
{
    std::vector<QString> cells(kSingleEvacColumns);
    QString text = action.trimmed().toLower();
    for (int c = 1; c < kSingleEvacColumns && !text.isEmpty(); ++c) {
        // The closing blank gives the last word a break position too, so the search below can find
        // it.
        if (!text.endsWith(' '))
            text += ' ';
        // 9200 is the sum of kColumnTwips, so each column gets its share of 100 characters plus
        // two: 1850 twips give 20.1, rounded to 20, hence 22. A change to the widths must change
        // this total as well.
        const int cap = static_cast<int>(RoundHalfEven(kColumnTwips[c] / 9200.0 * 100.0)) + 2;
        if (cap >= text.size()) {
            cells[c] = text;
            text.clear();
            break;
        }
        int brk = 0;
        for (int p = 1; p <= text.size(); ++p) {
            if (text[p - 1] != ' ')
                continue;
            // Keeps the last blank within the limit; the blank itself stays in this column, so the
            // next one starts with a word.
            if (p <= cap)
                brk = p;
            else
                break;
        }
        // A word longer than the column is cut at the column's width rather
        // than at a break left over from another column.
        if (brk == 0)
            brk = cap;
        cells[c] = text.left(brk);
        text = text.mid(brk);
    }
    return cells;
}

SingleEvacResult LoadSingleEvacIntoGrid(EvacState& evac, const EvacTimes& times, const EvacAdvisory& advy,
                                        const std::vector<EvacTimelineItem>& items, Reporter& reporter)
{
    SingleEvacResult result;
    // Used only before the caption, the rows or the tide flag are touched, so a failed call
    // returns an empty result and leaves the state as it was.
    auto fail = [&]() {
        ReportModuleError(reporter, 9, QStringLiteral("Subscript out of range"),
                          QStringLiteral("was generated in LoadSingleEvacIntoGrid routine"), advy.StormName,
                          advy.AdvyNumber);
        result.Ok = false;
        return result;
    };
    const int li = evac.SelectedEvacLoc;
    if (li < 0 || li >= evac.EvacLocCount())
        return fail();
    const EvacLocRec& L = evac.EvacLocs[li];
    const FacilityRec* f = nullptr;
    if (L.IsFacility == -1) {
        if (L.FacilityIndex < 0 || L.FacilityIndex >= evac.FacilityCount())
            return fail();
        f = &evac.Facilities[L.FacilityIndex];
    }

    // Describes the selected location alone and replaces whatever the list of all locations last
    // stored.
    evac.Pre34KtTidesOn = L.TideFloodBefore34 == -1 ? -1 : 0;

    result.Caption = SampleLead(L.Sample) + QStringLiteral("Evac Timing (Assuming a DIRECT HIT) for ") +
                     TrimmedRight(L.LocState + QStringLiteral("  ") + L.LocName) + QStringLiteral("  ") + L.Scenario +
                     QStringLiteral("  ") + TrimmedRight(advy.FirstStormName) + QStringLiteral(" #") +
                     EvacNumText(advy.AdvyNumber);
    if (!advy.IsLatest)
        result.Caption += QStringLiteral(" (OLD)");

    // Landmark hours of the timeline items; an item tied to a landmark that
    // is not within the forecast gives no row.
    auto landmark = [](int v) { return v == kNoHour ? -1000 : v; };
    // Hour 73 must not serve as a base for offsets: an item 6 hours before an eye that never
    // arrives would land on hour 67. Starting from -1000 keeps ordinary offsets out of the 0..72
    // range.
    const int decL = landmark(f ? f->MobilizeStartHour : L.DecisionHour);
    const int a34L = landmark(L.Arrive34Hour);
    const int a50L = landmark(L.Arrive50Hour);
    const int a64L = landmark(L.Arrive64Hour);
    const int eyeL = landmark(f ? f->FacEyeArriveHour : L.EyeArriveHour);

    auto timelineRow = [&](const EvacTimelineItem& item) {
        EvacGridRow row;
        row.Cells.resize(kSingleEvacColumns);
        const std::vector<QString> parts = SpreadTimelineAction(item.ActionText);
        for (int c = 0; c < kSingleEvacColumns; ++c) {
            EvacGridCell& cell = row.Cells[c];
            cell.Coloured = true;
            cell.Fore = kEvacBlack;
            cell.Back = kEvacWhite;
            cell.Text = c == 0 ? TimelineLabel(item) : parts[c];
        }
        result.Rows.Rows.push_back(std::move(row));
    };

    const auto& remain = evac.DirectHitRemain;
    for (int h = 0; h <= 72; ++h) {
        // Items come before the hour row they belong to. A landmark already past can still place
        // one: decision hour -5 with offset 8 gives a row at hour 3. Items whose hour falls
        // outside 0..72 do not appear.
        if (evac.TimelineOn == -1) {
            for (const EvacTimelineItem& item : items) {
                const int off = item.OffsetHours;
                const QString& lm = item.Landmark;
                if (lm.contains(QLatin1String("Eye")) && eyeL + off == h)
                    timelineRow(item);
                if (lm.contains(QLatin1String("Dec")) && decL + off == h)
                    timelineRow(item);
                if (lm.contains(QLatin1String("34kt")) && a34L + off == h)
                    timelineRow(item);
                if (lm.contains(QLatin1String("50kt")) && a50L + off == h)
                    timelineRow(item);
                if (lm.contains(QLatin1String("64kt")) && a64L + off == h)
                    timelineRow(item);
            }
        }

        // The colour band uses the location's landmarks even for a facility, whose action and
        // countdown texts use its own task hours.
        const Band band = BandOf(L, h);
        std::array<QString, kSingleEvacColumns> t;
        t[0] = DateHourText(times, h);
        t[1] = ActionText(L, f, h);
        t[2] = HoursLeftText(L, f, h);
        // The remaining distances are nautical miles; the list shows statute
        // miles, as the timing list's nearest approach does.
        auto miles = [](int nm) {
            return EvacNumText(static_cast<int>(RoundHalfEven(nm * 1.1508))) + QStringLiteral(" miles");
        };
        // Once winds have arrived the distance may be negative, so the three wind columns stop at
        // 0. The eye column shows its value unchanged.
        t[3] = miles(std::max<int>(remain[kRemain34][h], 0));
        t[4] = miles(std::max<int>(remain[kRemain50][h], 0));
        t[5] = miles(std::max<int>(remain[kRemain64][h], 0));
        t[6] = miles(remain[kRemainEye][h]);
        // An hour without a time counts as daylight.
        const bool dark = times.Hourly.HasHour(h) && IsDarkHourForTimeline(times.Hourly.LocalTime[h]);
        t[7] = dark ? QStringLiteral(" Dark ") : QStringLiteral(" Daylight");

        // After the eye the action, countdown and wind columns no longer apply. With the eye at
        // 40, row 41 says "Inland dissipating" and rows 42 to 72 carry one sentence spread over
        // columns 1 to 5. Date, eye distance and daylight remain.
        if (h > L.EyeArriveHour) {
            static const char* kLater[] = {"Use Forecast plot", "to time", "dissipation", "and plan", "recovery"};
            for (int c = 1; c <= 5; ++c)
                t[c] = h == L.EyeArriveHour + 1 ? (c == 1 ? QStringLiteral("Inland dissipating") : QStringLiteral(" "))
                                                : QString::fromLatin1(kLater[c - 1]);
        }

        EvacGridRow row;
        row.LocIndex = li;
        row.Cells.resize(kSingleEvacColumns);
        for (int c = 0; c < kSingleEvacColumns; ++c) {
            EvacGridCell& cell = row.Cells[c];
            cell.Text = t[c];
            // The day or night column has its own colours, so the hazard band must not overwrite
            // them.
            if (c == 7) {
                cell.Coloured = true;
                cell.Fore = dark ? kEvacWhite : kEvacBlack;
                cell.Back = dark ? kEvacBlue : kEvacYellow;
            } else if (band.coloured) {
                cell.Coloured = true;
                cell.Fore = band.fore;
                cell.Back = band.back;
                cell.BackIsScrollBar = band.scrollBar;
            }
        }
        // The closing row gives its last cell the scroll-bar background, and its text turns black
        // even when the hour is dark.
        if (h == 72) {
            EvacGridCell& last = row.Cells[7];
            last.Fore = kEvacBlack;
            last.BackIsScrollBar = true;
        }
        result.Rows.Rows.push_back(std::move(row));
    }
    // The count includes the user's rows. The 73 hour rows are always there, so no notice row is
    // needed.
    result.Rows.GridRowCount = static_cast<int>(result.Rows.Rows.size());
    return result;
}
