/*
 * Answers or replays a profile's criteria for a run of advisories and paints the results as a
 * matrix. DoRiskProfileSummary first decides from the store's key and shape whether the kept
 * answers still apply, then steps ActiveAdvy back one advisory per row. Fresh answers are copied
 * into the store, while kept ones are copied back into the criteria table, so both cases share the
 * same drawing code. The loop overwrites shared state (active advisory, hourly tables, done flags,
 * current criterion), which is why the closing steps must run in their order on every call.
 */
#include "riskprofile/RPSummary.h"

#include <cmath>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskCriteria.h"
#include "riskprofile/RiskCriterionSupport.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskFlags.h"
#include "riskprofile/RiskProfilePage.h"
#include "riskprofile/RiskProfileState.h"

namespace {

constexpr float kFrameTop = 15.0f;
constexpr float kRowsTop = 23.0f;
// Twelve rows fill the 76 units from 23 down to the frame's bottom at 99, matching the limit of
// twelve advisories.
constexpr float kRowHeight = 76.0f / 12.0f;

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

QString KindMark(int kind, const QString& otherwise)
{
    if (kind >= 3 && kind <= 5)
        return QString(QChar(QLatin1Char('A').unicode() + (kind - 3)));
    return otherwise;
}

QString TwoDigits(int n)
{
    // Only the last two digits survive: 7 gives "07" and 104 gives "04".
    return QStringLiteral("%1").arg(std::abs(n) % 100, 2, 10, QLatin1Char('0'));
}

// "SAT 09/04/04 11 EDT"
QString SummaryDateText(const QDateTime& t, const QString& label)
{
    if (!t.isValid())
        return {};
    return RiskDayName(t).toUpper() + QLatin1Char(' ') + t.date().toString(QStringLiteral("MM/dd/yy")) +
           QLatin1Char(' ') + TwoDigits(t.time().hour()) + QLatin1Char(' ') + label;
}

// Cells that fit both the old and the new shape keep their values and added ones start at zero, so
// resizing to the same shape loses nothing.
void Resize2D(std::vector<std::vector<int16_t>>& v, size_t rows, size_t cols)
{
    v.resize(rows);
    for (auto& r : v)
        r.resize(cols, 0);
}
void Resize2D(std::vector<std::vector<QString>>& v, size_t rows, size_t cols)
{
    v.resize(rows);
    for (auto& r : v)
        r.resize(cols);
}
void Resize2D(std::vector<std::vector<float>>& v, size_t rows, size_t cols)
{
    v.resize(rows);
    for (auto& r : v)
        r.resize(cols, 0.0f);
}

// Points at the four arrays of one mode inside an RPSummaryStore. It owns nothing and must not
// outlive that store.
struct Store {
    std::vector<std::vector<int16_t>>* Levels;
    std::vector<std::vector<QString>>* Texts;
    std::vector<std::vector<float>>* Left;
    std::vector<std::vector<float>>* Right;
};

// The store of the mode, shaped to the table; false when it had to be
// reshaped (what it held belongs to another profile).
bool ShapeStore(RPSummaryStore& s, const RiskCriteriaTable& table, bool state, Store& out)
{
    out = state ? Store{&s.StateLevels, &s.StateTexts, &s.StateCellLeft, &s.StateCellRight}
                : Store{&s.LocalLevels, &s.LocalTexts, &s.LocalCellLeft, &s.LocalCellRight};
    // The extra column 0 is not a criterion: in the levels it carries the row's adjusted category.
    const size_t cols = static_cast<size_t>(std::max<int>(table.TotalCriteria, 0)) + 1;
    // The old shape has to be tested before the resizing below, after which it would always fit.
    // The cell edges are left out of the test because every drawing writes them again.
    const bool fits = out.Levels->size() == kSummaryRows + 1 && !out.Levels->empty() &&
                      (*out.Levels)[0].size() == cols && out.Texts->size() == kSummaryRows + 1;
    Resize2D(*out.Levels, kSummaryRows + 1, cols);
    Resize2D(*out.Texts, kSummaryRows + 1, cols);
    size_t maxPerGroup = 0;
    for (const RiskGroup& g : table.Groups)
        maxPerGroup = std::max(maxPerGroup, g.Criteria.size());
    // The edges are indexed by group and criterion number, so the widest group sets the length for
    // all of them. Entry 0 is already part of both sizes.
    Resize2D(*out.Left, table.Groups.size() + 1, maxPerGroup + 1);
    Resize2D(*out.Right, table.Groups.size() + 1, maxPerGroup + 1);
    return fits;
}

int GroupSize(const RiskCriteriaTable& table, int g)
{
    // Entry 0 of Groups and of each Criteria list is a placeholder. A list of 5 entries therefore
    // means 4 criteria, and a group number out of range counts as empty.
    if (g < 1 || g >= static_cast<int>(table.Groups.size()))
        return 0;
    return std::max(0, static_cast<int>(table.Groups[static_cast<size_t>(g)].Criteria.size()) - 1);
}

// Paints all that does not depend on a row. It begins by filling the whole area white, so it has
// to run before the first row is drawn.
void DrawFixedParts(RiskContext& ctx, RiskCanvas& canvas, const RiskCriteriaTable& table, const RPSummaryColumns& cols,
                    bool state, int displayHour)
{
    const RiskProfileState& rp = ctx.rp;
    const auto& X = cols.X;
    const float py = canvas.PixY();
    canvas.FillRect(0, 0, 100, 100, Qt::white);
    canvas.SetFill(Qt::white, false);
    canvas.Rect(1, kFrameTop, 99, 99);
    canvas.Line(1, kRowsTop, 99, kRowsTop);
    for (int i = 2; i <= 7; ++i)
        canvas.Line(X[static_cast<size_t>(i)], kFrameTop, X[static_cast<size_t>(i)], 99);

    QString title = QStringLiteral("Risk Profile Summary (") + rp.RPMode + QStringLiteral(") for ") + rp.RPLocationName;
    if (!state)
        title += QStringLiteral(" County ") + rp.RPStateCode;
    canvas.SetFont(12, true);
    canvas.Text(1, 0.5f, title);

    canvas.SetFont(8, false);
    DrawCriticalSymbol(canvas, 62, 10.5f);
    DrawConcernSymbol(canvas, 85, 10.5f);
    canvas.SetFill(Qt::white, false);
    canvas.SetFont(8, false);
    canvas.Text(36, 11, QStringLiteral("* = Max Adjusted S/S Cat"));
    canvas.Text(64, 11, QStringLiteral("=Critical Indicator"));
    canvas.Text(87, 11, QStringLiteral("= of Concern"));
    canvas.Text(2, kFrameTop, QStringLiteral("Advy"));

    static const char* const kTitles[] = {"",      "Risk Area Define", "Intensity/Scenario", "Evac.Character.",
                                          "Other", "One Way"};
    // In state mode the fifth group stands to the right of the 20-unit totals block, so its title
    // moves by the same 20 units that SummaryCellLeft adds to its cells.
    const float titleX[] = {0, X[2] + 1, X[3] + 1, X[4] + 1, X[5] + 2, X[6] + 2 + (state ? 20.0f : 0.0f)};
    for (int g = 1; g <= table.GroupCount && g <= 5; ++g) {
        const QString full = QString::fromLatin1(kTitles[g]);
        QString shown = full;
        // Lengthens the title letter by letter until it, with two blanks as margin, is wider than
        // its group, then keeps the previous length. A group without criteria has width 0, so its
        // title becomes empty.
        for (int n = 1; n <= full.size(); ++n) {
            if (canvas.TextWidth(full.left(n) + QStringLiteral("  ")) > cols.GroupW[static_cast<size_t>(g)]) {
                shown = full.left(n - 1);
                break;
            }
        }
        canvas.Text(titleX[g], kFrameTop, shown);
    }

    canvas.Text(X[7] + 1, kFrameTop, QStringLiteral("R"));
    canvas.SetFill(kRed, true);
    canvas.Rect(X[7], 19, X[8], kRowsTop);
    canvas.Text(X[8] + 1, kFrameTop, QStringLiteral("Y"));
    canvas.SetFill(kYellow, true);
    canvas.Rect(X[8], 19, X[9], kRowsTop);
    canvas.Text(X[9] + 1, kFrameTop, QStringLiteral("G"));
    canvas.SetFill(kGreen, true);
    canvas.Rect(X[9], 19, X[10], kRowsTop);
    canvas.SetFill(Qt::white, false);
    canvas.Text(static_cast<float>(RoundHalfEven(X[10] + 1)), kFrameTop, QStringLiteral("Cr"));
    DrawCriticalSymbol(canvas, (X[10] + X[11]) / 2, kRowsTop - 14 * py);
    canvas.Text(static_cast<float>(RoundHalfEven(X[11] + 1)), kFrameTop, QStringLiteral("Oc"));
    DrawConcernSymbol(canvas, (X[11] + X[12]) / 2, kRowsTop - 15 * py);
    canvas.SetFill(Qt::white, false);
    canvas.SetFont(8, false);

    int j = 0;
    // The running number j places the column while the printed number c starts again in each
    // group. With groups of 3 and 2 criteria, the first of group 2 is printed as 1 but stands in
    // column 4. The row loop counts in the same way, which keeps headings and cells aligned.
    for (int g = 1; g <= table.GroupCount; ++g) {
        for (int c = 1; c <= GroupSize(table, g); ++c) {
            ++j;
            canvas.Text(SummaryCellLeft(cols, j, g, state) + 0.7f, 19, SignedNumText(c));
        }
    }

    const AdvyRec& advy = ctx.core.Active();
    // Keeps the index inside the hourly tables when the window passes an hour out of range.
    const int hour = std::clamp(displayHour, 0, kHourCount - 1);
    const QString when = SummaryDateText(ctx.core.Time.HourlyLocalTime[static_cast<size_t>(hour)],
                                         ctx.core.Time.HourlyTZLabel[static_cast<size_t>(hour)]);
    canvas.Text(1, 5,
                QStringLiteral("Tropical Cyclone: ") + RiskFixedWidth(advy.StormName, 12) +
                    QStringLiteral("   Advisory # ") + SignedNumText(advy.AdvyNumber) +
                    KindMark(advy.AdvyKind, QStringLiteral(" ")) + QStringLiteral("          Date/Time: ") + when);
}

int ActiveAdvyNumber(const CoreState& core)
{
    // Yields -1 for an index without a record, so the key can be built and compared even when no
    // advisory is active.
    const int a = core.ActiveAdvy;
    return a >= 1 && a <= core.AdvyCount && a < static_cast<int>(core.AdvyRecs.size())
               ? core.AdvyRecs[static_cast<size_t>(a)].AdvyNumber
               : -1;
}

// What every location's clearance answer depends on besides the advisory:
// the category applied in the options (forced flag and category chosen), the
// occupancy, the response and the safety buffer.
std::vector<int> EvacOptionsKey(const EvacState& evac)
{
    // One flat list makes the comparison a plain vector equality. It holds one value for the
    // buffer switch and five per location, so 3 locations give 16 numbers, and adding or removing
    // a location changes the key through its length.
    std::vector<int> key{evac.UseSafetyBuffer};
    key.reserve(1 + 5 * evac.EvacLocs.size());
    for (const EvacLocRec& e : evac.EvacLocs)
        key.insert(key.end(), {e.CategoryForced, e.CategoryChosen, e.Occupancy, e.Response, e.SafetyBufferHours});
    return key;
}

// Every field compared here has to be written by SetSummaryKey as well. An input that affects the
// answers but is missing from the pair would let old answers be redrawn.
bool SummaryKeyMatches(const RPSummaryStore& s, const RiskContext& ctx)
{
    const CoreState& core = ctx.core;
    const RiskProfileState& rp = ctx.rp;
    return s.KeyStormFile == core.ActiveStormFile && s.KeyAdvyCount == core.AdvyCount && s.KeyAdvy == core.ActiveAdvy &&
           s.KeyAdvyNumber == ActiveAdvyNumber(core) && s.KeyMode == rp.RPMode && s.KeyLocation == rp.RPLocationName &&
           s.KeySpecialEvent == rp.window.RPSpecialEventForce && s.KeyEvacOptions == EvacOptionsKey(ctx.evac);
}

// Stamps the store with the inputs its answers belong to. This must follow the comparison, which
// would otherwise match itself.
void SetSummaryKey(RPSummaryStore& s, const RiskContext& ctx)
{
    const CoreState& core = ctx.core;
    s.KeyStormFile = core.ActiveStormFile;
    s.KeyAdvyCount = core.AdvyCount;
    s.KeyAdvy = core.ActiveAdvy;
    s.KeyAdvyNumber = ActiveAdvyNumber(core);
    s.KeyMode = ctx.rp.RPMode;
    s.KeyLocation = ctx.rp.RPLocationName;
    s.KeySpecialEvent = ctx.rp.window.RPSpecialEventForce;
    s.KeyEvacOptions = EvacOptionsKey(ctx.evac);
}

}  // namespace

RPSummaryColumns SummaryColumns(const RiskCriteriaTable& table, bool state)
{
    RPSummaryColumns cols;
    auto& X = cols.X;
    for (int g = 1; g <= table.GroupCount && g <= 5; ++g)
        cols.Total += GroupSize(table, g);
    X[1] = 1;
    X[2] = 7;
    // Without criteria the division below would be by zero. The caller sees Total 0 and does not
    // lay out the matrix.
    if (cols.Total < 1)
        return cols;
    // The criteria share 72 units, because the frame's 98 lose 6 to the advisory column and 20 to
    // the totals. With 24 criteria each column is 3 wide.
    cols.W = 72.0f / static_cast<float>(cols.Total);
    for (int g = 1; g <= 5; ++g)
        cols.GroupW[static_cast<size_t>(g)] = static_cast<float>(GroupSize(table, g)) * cols.W;
    X[3] = X[2] + cols.GroupW[1];
    X[4] = X[3] + cols.GroupW[2];
    X[5] = X[4] + cols.GroupW[3];
    if (!state) {
        // X[6] falls on X[5] here, so the separator is drawn twice in one place. The totals always
        // begin at 79, which is 7 plus the 72 units of criteria.
        X[6] = X[5];
        const float fixed[] = {79, 83, 87, 91, 95, 99};
        for (int i = 0; i < 6; ++i)
            X[static_cast<size_t>(7 + i)] = fixed[i];
    } else {
        X[6] = X[5] + cols.GroupW[4];
        // The totals end where group 5 begins. With 24 criteria, 4 of them in group 5, that group
        // is 12 wide: f is 87 and the totals run from 67 to 87.
        const float f = 99.0f - cols.GroupW[5];
        for (int i = 0; i < 6; ++i)
            X[static_cast<size_t>(7 + i)] = f - 20.0f + 4.0f * static_cast<float>(i);
    }
    return cols;
}

float SummaryCellLeft(const RPSummaryColumns& cols, int j, int g, bool state)
{
    // In that state example (W 3, group 5 holding criteria 21 to 24), criterion 21 starts at 7 +
    // 60 + 20 = 87, just right of the totals.
    return cols.X[2] + static_cast<float>(j - 1) * cols.W + ((state && g == 5) ? 20.0f : 0.0f);
}

// Works in three phases: check the store, draw the rows from newest to oldest, then put the shared
// state back. An early return between them would leave an older advisory active.
void DoRiskProfileSummary(RiskContext& ctx, RiskCanvas& canvas, const RPSummaryHooks& hooks)
{
    RiskProfileState& rp = ctx.rp;
    RiskWindowState& w = rp.window;
    RPSummaryStore& s = w.Summary;
    CoreState& core = ctx.core;
    // Kept because the row loop changes core.ActiveAdvy; the rows and the restoring steps below
    // count from this value.
    const int A = core.ActiveAdvy;
    const bool state = rp.RPMode != QLatin1String("Local");
    RiskCriteriaTable& table = rp.ModeCriteria();
    const RPSummaryColumns cols = SummaryColumns(table, state);
    const bool canLayOut = table.GroupCount <= 5 && cols.Total >= 1 && A >= 1 && A <= core.AdvyCount;
    const float py = canvas.PixY();

    const int16_t summaryRunning = w.RPSummaryRunning;
    int lastGroup = rp.RPCurrentGroup;
    int lastCriterion = rp.RPCurrentCriterion;
    bool reached = false;
    if (canLayOut) {
        Store st{};
        const bool keyMatches = SummaryKeyMatches(s, ctx);
        // The valid flag alone is not enough, since the key may show that an input has changed.
        // Both must agree before the answers are reused.
        bool valid = w.RPSummaryValid == -1 && keyMatches;
        // What the store was made for changed without the window hearing of
        // it: the answers the pages kept since are as old as the store.
        if (w.RPSummaryValid == -1 && !keyMatches)
            ResetRiskFlags(w);
        // A store shaped for another profile cannot be redrawn.
        if (!ShapeStore(s, table, state, st))
            valid = false;
        SetSummaryKey(s, ctx);
        // The rows of older advisories must not refill the county decision
        // list: it keeps the displayed advisory's rows, in their order,
        // however the summary was asked for.
        w.RPSummaryRunning = -1;
        DrawFixedParts(ctx, canvas, table, cols, state, hooks.DisplayHour);

        // With advisory 15 displayed the rows cover 15 down to 4; with advisory 3 there are just
        // three rows.
        const int first = std::max(A - 11, 1);
        const int rows = A - first + 1;
        s.RowCount = static_cast<int16_t>(rows);
        if (hooks.ProgressStart)
            hooks.ProgressStart(rows);
        for (int k = 1; k <= rows; ++k) {
            const int i = A - k + 1;
            if (hooks.ProgressStep)
                hooks.ProgressStep(k);
            // Row 1 is the displayed advisory, whose hourly tables and done flags are already in
            // place. Each older row needs its own tables first and then cleared flags, or its
            // criteria would count as answered with the previous row's results.
            if (i < A) {
                core.ActiveAdvy = i;
                if (hooks.RecomputeHours)
                    hooks.RecomputeHours();
                ResetRiskFlags(w);
            }
            const auto kk = static_cast<size_t>(k);
            const float top = kRowsTop + static_cast<float>(k - 1) * kRowHeight;
            const float bottom = top + kRowHeight;
            s.RowTop[kk] = top;
            s.RowBottom[kk] = bottom;
            s.RowAdvy[kk] = i;
            const AdvyRec& advy = core.AdvyRecs[static_cast<size_t>(i)];
            canvas.SetFill(Qt::white, false);
            canvas.SetFont(8, false);
            canvas.Text(2, top + 2, TwoDigits(advy.AdvyNumber) + KindMark(advy.AdvyKind, QStringLiteral(" ")));
            canvas.Line(1, bottom, 99, bottom);
            // On a redraw no criterion runs to set the category, so it comes from column 0 before
            // the cells need it.
            if (valid)
                rp.RPAdjustedCat = (*st.Levels)[kk][0];

            std::array<int, 5> totals{};  // R, Y, G, Cr, Oc
            int j = 0;
            for (int g = 1; g <= table.GroupCount; ++g) {
                // AnswerRiskCriterion is given no cell; the current group and criterion set here
                // tell it which one to answer.
                rp.RPCurrentGroup = static_cast<int16_t>(g);
                for (int c = 1; c <= GroupSize(table, g); ++c) {
                    // Counted before the lookup, so a criterion that is not found leaves its
                    // column blank instead of shifting the later ones.
                    ++j;
                    rp.RPCurrentCriterion = static_cast<int16_t>(c);
                    lastGroup = g;
                    lastCriterion = c;
                    reached = true;
                    RiskCriterion* crit = table.Find(g, c);
                    if (!crit)
                        continue;
                    const auto jj = static_cast<size_t>(j);
                    if (!valid) {
                        AnswerRiskCriterion(ctx);
                        crit = table.Find(g, c);  // a procedure never reshapes the table, but be sure
                        if (!crit)
                            continue;
                        (*st.Levels)[kk][jj] = crit->ResultLevel;
                        (*st.Texts)[kk][jj] = crit->ResultText;
                    } else {
                        // Puts the kept answer into the table itself, so the drawing below reads
                        // crit in both cases. After the loop the table holds the answers of the
                        // oldest row.
                        crit->ResultLevel = (*st.Levels)[kk][jj];
                        crit->ResultText = (*st.Texts)[kk][jj];
                    }

                    const float left = SummaryCellLeft(cols, j, g, state);
                    const float right = left + cols.W;
                    const auto gg = static_cast<size_t>(g);
                    const auto cc = static_cast<size_t>(c);
                    if (gg < st.Left->size() && cc < (*st.Left)[gg].size()) {
                        (*st.Left)[gg][cc] = left;
                        (*st.Right)[gg][cc] = right;
                    }
                    // In state mode the cells of group 5 are coloured and marked like the others
                    // but stay out of the five totals.
                    const bool counts = !(state && g == 5);
                    const int level = crit->ResultLevel;
                    // Levels 1, 2 and 3 go to totals 0, 1 and 2. Another level leaves the cell
                    // uncoloured and uncounted.
                    if (level >= 1 && level <= 3) {
                        canvas.SetFill(level == 1 ? kRed : level == 2 ? kYellow : kGreen, true);
                        if (counts)
                            ++totals[static_cast<size_t>(level - 1)];
                    } else {
                        canvas.SetFill(Qt::white, false);
                    }
                    canvas.Rect(left, top, right, bottom);
                    canvas.SetFill(Qt::white, false);
                    // This one cell also prints the row's adjusted category behind the asterisk
                    // that the legend explains.
                    if (g == 2 && c == 5)
                        canvas.Text((left + right) / 2 - 1, bottom - 14 * py,
                                    QStringLiteral("*") + QString::number(rp.RPAdjustedCat));
                    // The level is checked against the criterion's own count and the fixed maximum
                    // before it indexes Levels; an unanswered cell gets no symbol.
                    const int symbol = (level >= 1 && level <= crit->LevelCount && level <= kRiskMaxLevels)
                                           ? crit->Levels[static_cast<size_t>(level)].Symbol
                                           : 0;
                    if (symbol == 2) {
                        DrawCriticalSymbol(canvas, (left + right) / 2, bottom - 14 * py);
                        if (counts)
                            ++totals[3];
                    } else if (symbol == 1) {
                        DrawConcernSymbol(canvas, (left + right) / 2, bottom - 15 * py);
                        if (counts)
                            ++totals[4];
                    }
                    canvas.SetFill(Qt::white, false);
                }
            }
            // Stored only after the row's last criterion, so column 0 keeps the category as the
            // whole row left it.
            if (!valid)
                (*st.Levels)[kk][0] = rp.RPAdjustedCat;
            const auto& X = cols.X;
            canvas.SetFont(8, false);
            canvas.Text(X[7] + 1, top + 2, QString::number(totals[0]));
            canvas.Text(X[8] + 1, top + 2, QString::number(totals[1]));
            canvas.Text(X[9] + 1, top + 2, QString::number(totals[2]));
            canvas.Text(static_cast<float>(RoundHalfEven(X[10] + 1)), top + 2, QString::number(totals[3]));
            canvas.Text(static_cast<float>(RoundHalfEven(X[11] + 1)), top + 2, QString::number(totals[4]));
        }
    } else {
        ctx.reporter.Message(QStringLiteral("error in risk profile routine DoRiskProfileSummary"));
    }

    // Back to the displayed advisory, whatever happened above.
    w.RPSummaryRunning = summaryRunning;
    // Called on the error path too, where the progress bar was never started, so the hook has to
    // tolerate that.
    if (hooks.ProgressDone)
        hooks.ProgressDone();
    // Skipped when only the first row was drawn, as the hourly tables then still belong to the
    // displayed advisory.
    if (core.ActiveAdvy != A) {
        core.ActiveAdvy = A;
        if (hooks.RecomputeHours)
            hooks.RecomputeHours();
    }
    // The flags still describe the oldest row. They are cleared before EvacZoneUpOneCat so that it
    // works from the displayed advisory.
    ResetRiskFlags(w);
    w.RPSummaryValid = -1;
    // RPAdjustedCat of the displayed advisory; the answer that rule writes
    // would land on the last criterion visited, so that cell keeps its own.
    if (reached) {
        // Points at the last cell visited, the one whose answer is saved and put back around the
        // call below.
        rp.RPCurrentGroup = static_cast<int16_t>(lastGroup);
        rp.RPCurrentCriterion = static_cast<int16_t>(lastCriterion);
    }
    RiskCriterion* last = table.Find(rp.RPCurrentGroup, rp.RPCurrentCriterion);
    const int16_t keptLevel = last ? last->ResultLevel : 0;
    const QString keptText = last ? last->ResultText : QString();
    if (A >= 1 && A <= core.AdvyCount)
        EvacZoneUpOneCat(ctx);
    // Looked up afresh after the call instead of trusting the earlier pointer.
    if ((last = table.Find(rp.RPCurrentGroup, rp.RPCurrentCriterion))) {
        last->ResultLevel = keptLevel;
        last->ResultText = keptText;
    }
    // The table still holds the oldest row's answers. With the flags clear they are not taken for
    // those of the displayed advisory.
    ResetRiskFlags(w);
}
