/*
 * Turns a point on the risk summary grid into the texts that explain the cell there. The y
 * coordinate selects a row, which stands for an advisory, and x selects a criterion within a
 * group; the two together index the stored levels and answers. Rows, groups, criteria and
 * advisories all count from 1, which leaves 0 free to mean no hit. The advisory's local time comes
 * from LocalTimeOfAdvisory, whose empty result just leaves the date out.
 */
#include "riskprofile/IndicatorInfo.h"

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/TimeBase.h"
#include "riskprofile/RiskDateText.h"
#include "riskprofile/RiskProfileState.h"

// Builds the UTC hour from the record and converts it with the configured time zone. A bad index,
// an unknown zone or a failed conversion gives a default result, so callers test Time.isValid().
AdvisoryLocalTime LocalTimeOfAdvisory(const CoreState& core, int index)
{
    if (index < 1 || index > core.AdvyCount || index >= static_cast<int>(core.AdvyRecs.size()))
        return {};
    const AdvyRec& a = core.AdvyRecs[static_cast<size_t>(index)];
    const QDateTime utc = MakeUtcHour(a.AdvyYear, a.AdvyMonth, a.AdvyDay, a.AdvyHour);
    const Config2Settings& c2 = core.Settings.Config2;
    const auto zone = TimeZoneRow(c2.TimeZoneCode, c2.UserTZOffset, c2.UserTZLabel);
    if (!zone)
        return {};
    const auto local = ToLocalTime(utc, *zone);
    if (!local)
        return {};
    return {local->Time, local->Label};
}

// Returns nullopt when the point is in no row or cell, or when the criterion or its stored results
// are not there.
std::optional<IndicatorInfoTexts> IndicatorInfoAt(const RiskProfileState& rp, const CoreState& core, float x, float y)
{
    const RPSummaryStore& s = rp.window.Summary;
    int k = 0;
    for (int r = 1; r <= s.RowCount && r <= kSummaryRows; ++r) {
        const auto rr = static_cast<size_t>(r);
        // Both comparisons are strict, so a point exactly on a border belongs to neither row.
        if (s.RowTop[rr] < y && y < s.RowBottom[rr]) {
            k = r;
            break;
        }
    }
    if (k == 0)
        return std::nullopt;

    // Every mode text other than "Local" uses the state tables. Criteria, cell edges, levels and
    // texts must all come from the same set, as they share indexes.
    const bool local = rp.RPMode == QLatin1String("Local");
    const RiskCriteriaTable& table = local ? rp.RPLocalCriteria : rp.RPStateCriteria;
    const auto& left = local ? s.LocalCellLeft : s.StateCellLeft;
    const auto& right = local ? s.LocalCellRight : s.StateCellRight;
    const auto& levels = local ? s.LocalLevels : s.StateLevels;
    const auto& texts = local ? s.LocalTexts : s.StateTexts;

    int hitG = 0, hitC = 0, hitJ = 0;
    int j = 0;
    for (int g = 1; g <= table.GroupCount && g < static_cast<int>(table.Groups.size()) && hitG == 0; ++g) {
        // Slot 0 is not used, hence the minus one; an empty list gives -1 and the loop does not
        // run.
        const int count = static_cast<int>(table.Groups[static_cast<size_t>(g)].Criteria.size()) - 1;
        for (int c = 1; c <= count; ++c) {
            // j numbers the criteria straight through all groups, as the level and text columns
            // do. If group 1 has 4 criteria, the second one of group 2 is j = 6. It must advance
            // before the bounds check, or a skipped cell would shift every later column.
            ++j;
            const auto gg = static_cast<size_t>(g);
            const auto cc = static_cast<size_t>(c);
            if (gg >= left.size() || cc >= left[gg].size() || gg >= right.size() || cc >= right[gg].size())
                continue;
            if (left[gg][cc] < x && x < right[gg][cc]) {
                hitG = g;
                hitC = c;
                hitJ = j;
                break;
            }
        }
    }
    if (hitG == 0)
        return std::nullopt;
    const RiskCriterion* crit = table.Find(hitG, hitC);
    const auto kk = static_cast<size_t>(k);
    const auto jj = static_cast<size_t>(hitJ);
    if (!crit || kk >= levels.size() || jj >= levels[kk].size() || kk >= texts.size() || jj >= texts[kk].size())
        return std::nullopt;

    IndicatorInfoTexts t;
    t.GroupLabel = table.Groups[static_cast<size_t>(hitG)].Name + QStringLiteral("  Indicator #") + SignedNumText(hitC);
    t.LocationLabel = QStringLiteral("For... ") + rp.RPLocationName;
    if (local)
        t.LocationLabel += QStringLiteral(" County ") + rp.RPStateCode;

    const int b = s.RowAdvy[kk];
    QString advyText;
    // A row without a usable advisory leaves this text empty; the question and answer are still
    // filled in.
    if (b >= 1 && b < static_cast<int>(core.AdvyRecs.size())) {
        const AdvyRec& a = core.AdvyRecs[static_cast<size_t>(b)];
        // Two digits without sign: 7 gives 07 and -12 gives 12.
        advyText = RiskFixedWidth(a.StormName, 12) + QStringLiteral("Advisory # ") +
                   QStringLiteral("%1").arg(std::abs(a.AdvyNumber) % 100, 2, 10, QLatin1Char('0'));
        // Kinds 3, 4 and 5 add the letters A, B and C.
        if (a.AdvyKind >= 3 && a.AdvyKind <= 5)
            advyText += QChar(QLatin1Char('A').unicode() + (a.AdvyKind - 3));
    }
    const AdvisoryLocalTime when = LocalTimeOfAdvisory(core, b);
    if (when.Time.isValid())
        t.DateText = RiskDayName(when.Time).toUpper() + QLatin1Char(' ') +
                     when.Time.date().toString(QStringLiteral("MM/dd/yy")) + QLatin1Char(' ') +
                     QStringLiteral("%1").arg(when.Time.time().hour(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
                     when.Label;
    // DateText has to be complete by now, because it is repeated at the end of this label.
    t.AdvyLabel = QStringLiteral("Based on... ") + advyText + QStringLiteral("  ") + t.DateText;
    t.QuestionLabel = QStringLiteral("QUESTION:   ") + crit->Question;
    t.AnswerLabel = QStringLiteral("ANSWER:   ") + texts[kk][jj];
    // Levels count from 1 while CategoryLabel starts at 0.
    for (int l = 1; l <= 3; ++l)
        t.CategoryLabel[l - 1] = crit->Levels[static_cast<size_t>(l)].Text;
    const int level = levels[kk][jj];
    // Levels outside 1 to 3 become 0, so the arrow never refers to a category that has no label.
    t.ArrowLevel = (level >= 1 && level <= 3) ? level : 0;
    t.Arrow = local ? QStringLiteral("-->") : QStringLiteral("--->");
    return t;
}
