/*
 * Draws a group page of the risk profile and runs the procedures that answer its criteria.
 * DoRiskProfile resets the layout, draws the frame and then walks the group, making each criterion
 * current before it is answered and drawn. Answering comes first because the row shows the result
 * level and text stored in the criterion. The vertical position travels from row to row in
 * RPPage.RPRowOffset, which DrawRow moves on by the height it used. Labels drawn on a row also
 * record their click areas in RPHotSpots, which is emptied before the rows of a new page.
 */
#include "riskprofile/RiskProfilePage.h"

#include <vector>

#include <QColor>

#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskCriterionSupport.h"

namespace {

// Indexed by ResultLevel: 1 red, 2 yellow, 3 green. Element 0 is a filler so that the level can be
// used without subtracting one.
const QColor kLevelColors[4] = {QColor(), QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0)};

// The information-background (tooltip) colour of the label boxes.
const QColor kInfoBackground(255, 255, 225);

// A label fixed to a place in the file: it is drawn when mode, state code, group and criterion row
// match together.
struct HotSpotPlace {
    const char* mode;
    const char* state;
    int group;
    int criterion;
    const char* label;
    int16_t kind;
    int slot;  // the slot recorded; the criterion row unless the row holds two labels
};

// The clickable labels of the FL and VA profiles, by row of the file. The VA
// state page's row 2 carries both labels; each gets its own slot so that the
// click handler (last matching slot wins) acts as "Options..".
constexpr HotSpotPlace kHotSpots[] = {
    {"Local", "FL", 4, 4, "Options..", 2, 4}, {"Local", "VA", 4, 3, "Options..", 2, 3},
    {"Local", "VA", 4, 2, "MEOW..", 3, 2},    {"State", "FL", 4, 2, "Options..", 2, 2},
    {"State", "FL", 3, 5, "List...", 1, 5},   {"State", "FL", 3, 6, "List...", 1, 6},
    {"State", "VA", 3, 5, "List...", 1, 5},   {"State", "VA", 3, 6, "List...", 1, 6},
    {"State", "VA", 4, 2, "MEOW..", 3, 2},    {"State", "VA", 4, 2, "Options..", 2, 3},
};

// Definitions of other states carry the labels on the criteria they open:
// the special-event override on the special-event criterion of page 4 (the
// only page whose override dialog opens), the county decision-time list on
// the state criteria that fill it, the wind decay envelope on the envelope
// criteria. A FL or VA definition keeps its labels where they always were.
struct KeywordHotSpot {
    const char* mode;
    const char* keyword;
    int group;  // 0: any page
    const char* label;
    int16_t kind;
};

// Keywords are written in upper case because RowHotSpots upper-cases and trims the criterion's
// keyword before it compares.
constexpr KeywordHotSpot kKeywordHotSpots[] = {
    {"Local", "STATESPECIALEVENTSHOLIDAYSFL", 4, "Options..", 2},
    {"State", "STATESPECIALEVENTSHOLIDAYSFL", 4, "Options..", 2},
    {"State", "STATEDTPHOURSTODECISION", 0, "List...", 1},
    {"State", "STATECPAHOURSTODECISION", 0, "List...", 1},
    {"Local", "COUNTYMAXMEOWFORCE", 0, "MEOW..", 3},
    {"State", "STATEMEOWINLANDEXTENTOF64KT", 0, "MEOW..", 3},
};

struct PlacedHotSpot {
    const char* label;
    int16_t kind;
    int slot;
};

// The labels of the row at RPCurrent, in the order they are drawn.
std::vector<PlacedHotSpot> RowHotSpots(const RiskProfileState& rp, const RiskCriterion& crit)
{
    std::vector<PlacedHotSpot> out;
    const bool fixedPlaces = rp.RPStateCode == QLatin1String("FL") || rp.RPStateCode == QLatin1String("VA");
    // For FL and VA the position alone decides, and the function returns here even when no label
    // matched. Their keywords are therefore not looked up in the second table, which could
    // otherwise add a label twice.
    if (fixedPlaces) {
        for (const HotSpotPlace& h : kHotSpots)
            if (rp.RPMode == QLatin1String(h.mode) && rp.RPStateCode == QLatin1String(h.state) &&
                rp.RPCurrentGroup == h.group && rp.RPCurrentCriterion == h.criterion)
                out.push_back({h.label, h.kind, h.slot});
        return out;
    }
    const QString key = crit.Keyword.trimmed().toUpper();
    for (const KeywordHotSpot& h : kKeywordHotSpots)
        if (rp.RPMode == QLatin1String(h.mode) && key == QLatin1String(h.keyword) &&
            (h.group == 0 || rp.RPCurrentGroup == h.group))
            out.push_back({h.label, h.kind, rp.RPCurrentCriterion});
    return out;
}

// One row being drawn: its top and the number of text lines it holds.
class RowPrinter {
public:
    // The top is taken once, at construction, so a later change of RPRowOffset moves the next row
    // and not this one.
    RowPrinter(RiskCanvas& canvas, const RiskPageLayout& layout)
        : canvas_(canvas), layout_(layout), top_(layout.RPTableTop + layout.RPRowOffset)
    {
    }
    float Top() const { return top_; }
    int LineCount() const { return lines_; }
    float LineTop(int i) const { return top_ + static_cast<float>(i - 1) * layout_.RPTenPixY; }

    void Print(float x, int line, const QString& text, bool bold)
    {
        canvas_.SetFont(8, bold);
        canvas_.Text(x, LineTop(line), text);
        // Keeps the largest line number used, in whatever order the columns are printed. The
        // taller of the question and level columns thus sets the row's height.
        if (line > lines_)
            lines_ = line;
    }

    // Prints text in the column at x of width w from line on, breaking only
    // at blanks (the blank stays at the end of the line). A word wider than
    // the column stands alone on its line. Returns the last line written.
    int Wrap(float x, float w, int line, QString text, bool bold)
    {
        canvas_.SetFont(8, bold);
        for (;;) {
            // The added blank gives every word a blank after it, the last one included. The
            // searches below can then always find a place to break.
            if (!text.endsWith(QLatin1Char(' ')))
                text.append(QLatin1Char(' '));
            if (canvas_.TextWidth(text) <= w) {
                Print(x, line, text, bold);
                return line;
            }
            // Looks for the last blank up to which the text still fits. The search stops at the
            // first piece that is too wide, because longer pieces only grow wider.
            qsizetype breakAt = -1;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] != QLatin1Char(' '))
                    continue;
                if (canvas_.TextWidth(text.left(i + 1)) <= w)
                    breakAt = i;
                else
                    break;
            }
            if (breakAt < 0)
                breakAt = text.indexOf(QLatin1Char(' '));  // a word wider than the column
            Print(x, line, text.left(breakAt + 1), bold);
            text = text.mid(breakAt + 1);
            // Stops when only blanks remain, so that they do not add an empty line to the row.
            // Each pass removes at least one character, which ends the loop.
            if (text.trimmed().isEmpty())
                return line;
            ++line;
        }
    }

private:
    RiskCanvas& canvas_;
    const RiskPageLayout& layout_;
    float top_;
    int lines_ = 0;
};

void DrawRow(RiskContext& ctx, RiskCanvas& canvas)
{
    // Draws the current criterion and then moves RPRowOffset on. When the criterion is not found,
    // nothing is drawn and the offset stays where it was.
    RiskProfileState& rp = ctx.rp;
    RiskCriteriaTable& table = rp.ModeCriteria();
    const RiskCriterion* crit = table.Find(rp.RPCurrentGroup, rp.RPCurrentCriterion);
    if (!crit)
        return;
    RiskPageLayout& L = rp.RPPage;
    RowPrinter row(canvas, L);

    row.Print(L.RPNumberX, 2, QString::number(rp.RPCurrentCriterion), false);

    int line = 0;
    for (int k = 1; k <= std::clamp<int>(crit->LevelCount, 0, kRiskMaxLevels); ++k) {
        const QString text = crit->Levels[static_cast<size_t>(k)].Text + QLatin1Char(' ');
        // Splits at the first '=' and keeps it with the label, so "Red = over 12" becomes "Red ="
        // and " over 12 ". A text without '=' has an empty label and is all description.
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        const QString label = eq >= 0 ? text.left(eq + 1) : QString();
        const QString desc = eq >= 0 ? text.mid(eq + 1) : text;
        ++line;
        row.Print(L.RPColX[1], line, label, false);
        line = row.Wrap(L.RPColX[3], L.RPColX[2] - L.RPColX[3], line, desc, false);
    }

    const float qw = L.RPColX[1] - L.RPColX[0];
    // The answer is printed in bold on the line after the question's last line, so it needs the
    // line number that Wrap returns.
    const int qLast = row.Wrap(L.RPColX[0], qw, 1, crit->Question + QLatin1Char(' '), false);
    row.Wrap(L.RPColX[0], qw, qLast + 1, crit->ResultText, true);

    const float y0 = row.Top();
    // An answer of "N/A" gets no boxes, no symbol and no clickable labels. The height of its texts
    // still counts below.
    if (crit->ResultText != QLatin1String("N/A")) {
        const float y2 = y0 + 1.5f * L.RPTenPixY;
        // Element 0 is unused, so that j is both the box number and the result level it stands
        // for.
        const float lefts[4] = {0, L.RPColX[4], L.RPColX[5], L.RPColX[6]};
        const float rights[4] = {0, L.RPColX[5], L.RPColX[6], L.RPRightEdge};
        float centre = -1;
        for (int j = 1; j <= 3; ++j) {
            // Only the box of the result level is filled. Level 0 or 4 matches none of the three,
            // which leaves all of them as outlines and centre at -1.
            if (j == crit->ResultLevel) {
                canvas.SetFill(kLevelColors[j], true);
                centre = (lefts[j] + rights[j]) / 2;
            } else {
                canvas.SetFill(Qt::black, false);
            }
            canvas.Rect(lefts[j], y0, rights[j], y2);
        }
        // A fourth level lights no box and so has no place for a symbol.
        if (centre >= 0) {
            const int16_t symbol = crit->Levels[static_cast<size_t>(crit->ResultLevel)].Symbol;
            if (symbol == 1)
                DrawConcernSymbol(canvas, centre, y2 + 3 * L.RPPixY);
            else if (symbol == 2)
                DrawCriticalSymbol(canvas, centre, y2 + 5 * L.RPPixY);
        }
        // The label box sits 13 pixels high directly above the row's top, over the R, Y and G
        // columns. Two labels on one row use the same box, so the one drawn later covers the
        // earlier one, while both keep their own slot.
        for (const PlacedHotSpot& h : RowHotSpots(rp, *crit)) {
            if (h.slot < 1 || h.slot >= kRiskHotSpotSlots)
                continue;  // rows past the tenth have no slot
            canvas.SetFill(kInfoBackground, true);
            canvas.Rect(L.RPColX[4], y0 - 13 * L.RPPixY, L.RPRightEdge, y0);
            RiskHotSpot& slot = rp.RPHotSpots[static_cast<size_t>(h.slot)];
            slot.Left = L.RPColX[4] + 3 * L.RPPixX;
            slot.Top = y0 - 13 * L.RPPixY;
            // The click area is a fixed 10 by 5 page units and does not follow the width of the
            // label or the size of the painted box.
            slot.Right = slot.Left + 10;
            slot.Bottom = slot.Top + 5;
            slot.Kind = h.kind;
            canvas.SetFont(8, false);
            canvas.Text(slot.Left, slot.Top, QLatin1String(h.label));
        }
    }
    canvas.SetFill(Qt::black, false);

    // The last criterion of the group gets no separating line and leaves the offset alone. For the
    // others the step is 10 pixels a line plus 5, so a row of four lines moves the next one down
    // by 45 pixels.
    const int lastIndex = rp.RPCurrentGroup < static_cast<int>(table.Groups.size())
                              ? table.Groups[static_cast<size_t>(rp.RPCurrentGroup)].CriterionCount
                              : 0;
    if (rp.RPCurrentCriterion != lastIndex) {
        L.RPRowOffset += static_cast<float>(row.LineCount()) * L.RPTenPixY + 5 * L.RPPixY;
        const float y = L.RPTableTop + L.RPRowOffset;
        canvas.Line(L.RPLeftEdge, y, L.RPRightEdge, y);
    }
}

QString WeekdayText(const QDate& d)
{
    // Qt numbers the days from Monday 1 to Sunday 7; the remainder by 7 brings Sunday to element 0
    // and leaves the others in place.
    static const char* kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return QLatin1String(kDays[d.dayOfWeek() % 7]);
}

}  // namespace

void AnswerRiskCriterion(RiskContext& ctx)
{
    RiskCriterion* crit = ModeRiskCriterion(ctx);
    if (!crit)
        return;
    const QString key = crit->Keyword.trimmed().toUpper();
    // The context may come without a lookup function; the criterion then keeps the answer it
    // already holds.
    const RiskKeywordEntry* entry = ctx.lookup ? ctx.lookup(key) : nullptr;
    if (entry && entry->procedure) {
        // A flag number outside 1..kRiskDoneFlagCount means that the keyword has no done flag, so
        // its procedure runs on each call. Otherwise it runs only while the flag is 0.
        const bool always = entry->doneFlag < 1 || entry->doneFlag > kRiskDoneFlagCount;
        if (always || DoneFlag(ctx, static_cast<RiskDoneFlagId>(entry->doneFlag)) == 0)
            entry->procedure(ctx);
    }
    // Tested outside the procedure branch on purpose: DoRiskProfile clears RPPageStop for each
    // page, so a redraw must set it again even when the done flag skips the procedure.
    if (key == QLatin1String("STATECLOSETOONEWAYSETUP"))
        ctx.rp.RPPageStop = -1;
}

void EvalAndDrawRiskCriterion(RiskContext& ctx, RiskCanvas& canvas)
{
    AnswerRiskCriterion(ctx);
    DrawRow(ctx, canvas);
}

void DrawCriticalSymbol(RiskCanvas& canvas, float x, float y)
{
    // Pixel sizes come from the canvas being drawn on, not from RPPage, so the symbol works
    // without a page layout.
    const float p = canvas.PixX();
    const float q = canvas.PixY();
    const float ax = x + p;
    const float ay = y - 3 * q;
    const float by = ay + 15 * q;
    // Fills the triangle with 17 lines from the apex to points one pixel apart along the base. The
    // outline and the "!" must follow, or the yellow would cover them.
    for (int k = -8; k <= 8; ++k)
        canvas.Line(ax, ay, ax + static_cast<float>(k) * p, by, QColor(255, 255, 0));
    canvas.Line(ax, ay, ax - 8 * p, by);
    canvas.Line(ax - 8 * p, by, ax + 8 * p, by);
    canvas.Line(ax + 8 * p, by, ax, ay);
    canvas.SetFont(8, true);
    canvas.Text(x, y, QStringLiteral("!"));
    canvas.SetFont(8, false);
}

void DrawConcernSymbol(RiskCanvas& canvas, float x, float y)
{
    const float p = canvas.PixX();
    const float q = canvas.PixY();
    // Leaves the canvas with a solid white fill, so a caller that wants outlines afterwards must
    // set the fill again. The font goes back to plain size 8.
    canvas.SetFill(Qt::white, true);
    canvas.Circle(x + p, y + 6 * q, 7 * p);
    canvas.SetFont(8, true);
    canvas.Text(x, y, QStringLiteral("!"));
    canvas.SetFont(8, false);
}

void DoRiskProfile(RiskContext& ctx, RiskCanvas& canvas, int displayHour)
{
    RiskProfileState& rp = ctx.rp;
    RiskPageLayout& L = rp.RPPage;
    // Starts from the default layout, since the pixel sizes depend on the canvas and may differ
    // from those of the page drawn before.
    L = RiskPageLayout{};
    L.RPPixX = canvas.PixX();
    L.RPPixY = canvas.PixY();
    L.RPTenPixY = 10 * L.RPPixY;
    canvas.SetFont(8, false);
    // Moves the descriptions right by the width of a "Yellow =" label so that they line up under
    // each other. The font must be set first, because the width is measured in it.
    L.RPColX[3] = 50.5f + canvas.TextWidth(QStringLiteral("Yellow ="));

    const bool local = rp.RPMode == QLatin1String("Local");
    const bool state = rp.RPMode == QLatin1String("State");
    // A mode other than "Local" or "State" gives no table: the frame is still drawn, but no rows
    // and no error message follow.
    RiskCriteriaTable* table = local ? &rp.RPLocalCriteria : state ? &rp.RPStateCriteria : nullptr;
    const bool groupOk = table && rp.RPCurrentGroup >= 1 && rp.RPCurrentGroup < static_cast<int>(table->Groups.size());
    const QString groupTitle = groupOk ? table->Groups[static_cast<size_t>(rp.RPCurrentGroup)].Name : QString();

    canvas.FillRect(0, 0, 100, 100, Qt::white);
    canvas.SetFill(Qt::white, false);
    canvas.Rect(1, 15, 99, 99);
    canvas.Line(1, 19, 99, 19);
    for (float x : {4.0f, 50.0f, 90.0f})
        canvas.Line(x, 15, x, 99);

    QString title =
        QStringLiteral("Hurricane Risk Profile (") + rp.RPMode + QStringLiteral(") for ") + rp.RPLocationName;
    if (local)
        title += QStringLiteral(" County ") + rp.RPStateCode;
    canvas.SetFont(12, true);
    canvas.Text(1, 0.5f, title);
    canvas.SetFont(10, true);
    canvas.Text(1, 10.5f, groupTitle);

    DrawCriticalSymbol(canvas, 62, 10.5f);
    DrawConcernSymbol(canvas, 85, 10.5f);
    // Undoes the white fill left by DrawConcernSymbol.
    canvas.SetFill(Qt::black, false);
    canvas.SetFont(8, false);
    canvas.Text(64, 11, QStringLiteral("= Critical Indicator"));
    canvas.Text(87, 11, QStringLiteral("= of Concern"));
    canvas.Text(25, 15, QStringLiteral("Criteria"));
    canvas.Text(70, 15, QStringLiteral("Conditions"));
    canvas.Text(91, 15, QStringLiteral("R"));
    canvas.Text(94, 15, QStringLiteral("Y"));
    canvas.Text(97, 15, QStringLiteral("G"));

    const AdvyRec& advy = ctx.core.Active();
    QString kind;
    // Kinds 3 to 5 become the letters A to C after the advisory number; kind 4, for instance,
    // gives B. Other kinds add nothing.
    if (advy.AdvyKind >= 3 && advy.AdvyKind <= 5)
        kind = QChar(QLatin1Char('A').unicode() + (advy.AdvyKind - 3));
    const QDateTime local0 = ctx.core.Time.HourlyLocalTime[0];
    // Keeps the hour inside the label array. It selects only the zone label, as the date and time
    // shown are those of hour 0.
    const int hour = std::clamp(displayHour, 0, static_cast<int>(ctx.core.Time.HourlyTZLabel.size()) - 1);
    QString when;
    if (local0.isValid()) {
        const QDate d = local0.date();
        when = WeekdayText(d) + QLatin1Char(' ') + TwoDigit(d.month()) + QLatin1Char('/') + TwoDigit(d.day()) +
               QLatin1Char('/') + TwoDigit(d.year() % 100) + QLatin1Char(' ') + TwoDigit(local0.time().hour()) +
               QLatin1Char(' ') + ctx.core.Time.HourlyTZLabel[static_cast<size_t>(hour)];
    }
    rp.RPAdvyDateTimeText = when;
    // At other display hours the issue time keeps the text of the last page drawn at hour 0.
    if (displayHour == 0)
        rp.RPAdvyIssueTimeText = when;
    canvas.Text(1, 5,
                QStringLiteral("Tropical Cyclone: ") + FixedWidth(advy.StormName, 12) +
                    QStringLiteral("   Advisory # ") + SignedNumText(advy.AdvyNumber) + kind +
                    QStringLiteral("          Date/Time: ") + when);

    // These resets must come before the first row: a stop left from the last page would end this
    // one after its first criterion, and old click areas would answer for labels no longer drawn.
    rp.RPPageStop = 0;
    L.RPRowOffset = 0;
    for (int s = 1; s < kRiskHotSpotSlots; ++s)
        rp.RPHotSpots[static_cast<size_t>(s)] = RiskHotSpot{};

    if (!groupOk) {
        if (table)
            ReportRiskError(ctx, "DoRiskProfile");
        return;
    }
    const int count = table->Groups[static_cast<size_t>(rp.RPCurrentGroup)].CriterionCount;
    for (int i = 1; i <= count; ++i) {
        // Both the answering and the drawing find their criterion through this field, so it must
        // be set before the call.
        rp.RPCurrentCriterion = static_cast<int16_t>(i);
        EvalAndDrawRiskCriterion(ctx, canvas);
        // Tested after drawing, so the criterion that ends the page is itself still shown.
        if (rp.RPPageStop == -1)
            break;
    }
}
