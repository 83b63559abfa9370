#include "riskprofile/RiskCriterionSupport.h"

#include "basemap/MapState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "track/TrackGeometry.h"
#include "track/TrackState.h"

RiskCriterion* CurrentRiskCriterion(RiskContext& ctx, bool local)
{
    auto& table = local ? ctx.rp.RPLocalCriteria : ctx.rp.RPStateCriteria;
    return table.Find(ctx.rp.RPCurrentGroup, ctx.rp.RPCurrentCriterion);
}

bool IsLocalMode(const RiskContext& ctx)
{
    return ctx.rp.RPMode == QLatin1String("Local");
}

RiskCriterion* ModeRiskCriterion(RiskContext& ctx)
{
    return CurrentRiskCriterion(ctx, IsLocalMode(ctx));
}

bool KeywordIs(const RiskCriterion& criterion, const char* keyword)
{
    return criterion.Keyword.trimmed().toUpper() == QLatin1String(keyword);
}

void RunCriterionForKeyword(RiskContext& ctx, const RiskCriteriaTable& table, const char* keyword,
                            void (*procedure)(RiskContext&), RiskDoneFlagId flag)
{
    const int16_t savedGroup = ctx.rp.RPCurrentGroup;
    const int16_t savedCriterion = ctx.rp.RPCurrentCriterion;
    // A procedure that answers in the profile of the mode must answer in the
    // row it is run for: while the other profile's rows are walked the mode
    // is that profile's, so no criterion of the shown profile is overwritten
    // at the walked row's numbers.
    const QString savedMode = ctx.rp.RPMode;
    if (&table == &ctx.rp.RPLocalCriteria)
        ctx.rp.RPMode = QStringLiteral("Local");
    else if (&table == &ctx.rp.RPStateCriteria)
        ctx.rp.RPMode = QStringLiteral("State");
    // The table may be replaced by nothing while this runs, but its shape is
    // read afresh on every step so no stale index is used.
    for (int g = 1; g < static_cast<int>(table.Groups.size()); ++g) {
        for (int c = 1; c < static_cast<int>(table.Groups[static_cast<size_t>(g)].Criteria.size()); ++c) {
            if (!KeywordIs(table.Groups[static_cast<size_t>(g)].Criteria[static_cast<size_t>(c)], keyword))
                continue;
            ctx.rp.RPCurrentGroup = static_cast<int16_t>(g);
            ctx.rp.RPCurrentCriterion = static_cast<int16_t>(c);
            if (flag == kNoDoneFlag || DoneFlag(ctx, flag) == 0)
                procedure(ctx);
            ctx.rp.RPCurrentGroup = savedGroup;
            ctx.rp.RPCurrentCriterion = savedCriterion;
        }
    }
    ctx.rp.RPMode = savedMode;
}

RiskCriterion* FindCriterionByKeyword(RiskCriteriaTable& table, const char* keyword)
{
    for (size_t g = 1; g < table.Groups.size(); ++g)
        for (size_t c = 1; c < table.Groups[g].Criteria.size(); ++c)
            if (KeywordIs(table.Groups[g].Criteria[c], keyword))
                return &table.Groups[g].Criteria[c];
    return nullptr;
}

void ReportRiskError(RiskContext& ctx, const char* routine)
{
    ctx.reporter.Message(QStringLiteral("error in risk profile routine ") + QLatin1String(routine), MsgIcon::None);
}

QString RiskPlainNumber(double value)
{
    QString s = ShortNumber(value);
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    else if (s.startsWith(QLatin1String("-.")))
        s.insert(1, QLatin1Char('0'));
    return s;
}

QString RiskPaddedNumber(double value)
{
    return SignedNumText(value);
}

int FindStateCountyEntry(const RiskContext& ctx, const QString& name)
{
    const QString upper = name.trimmed().toUpper();
    for (int j = 1; j <= ctx.rp.RPStateCountyCount && j < ctx.rp.RPStateCountyNames.size(); ++j)
        if (ctx.rp.RPStateCountyNames[j].trimmed().toUpper() == upper)
            return j;
    return 0;
}

bool AnswerOutsideCountyList(RiskContext& ctx, RiskDoneFlagId flag)
{
    if (FindStateCountyEntry(ctx, ctx.rp.RPLocationName) != 0)
        return false;
    if (RiskCriterion* crit = ModeRiskCriterion(ctx)) {
        crit->ResultLevel = 0;
        crit->ResultText = QLatin1String(kRiskNotInCountyListText);
    }
    DoneFlag(ctx, flag) = -1;
    return true;
}

const CountyRec* StateEntryCounty(const RiskContext& ctx, int j)
{
    const auto& rp = ctx.rp;
    if (j < 1 || j >= static_cast<int>(rp.RPStateCountyIndex.size()))
        return nullptr;
    // An entry no county matched has no reference points of its own; it must
    // not borrow those of the table's first county.
    if (j >= static_cast<int>(rp.RPStateCountyHasCounty.size()) || !rp.RPStateCountyHasCounty[static_cast<size_t>(j)])
        return nullptr;
    const int idx = rp.RPStateCountyIndex[static_cast<size_t>(j)];
    if (idx < 0 || idx >= ctx.map.CountyCount())
        return nullptr;
    return &ctx.map.Counties[static_cast<size_t>(idx)];
}

double CentreDistanceDeg(const RiskContext& ctx, int h, double lat, double lon)
{
    const double clat = ctx.track.HourlyLat[static_cast<size_t>(h)];
    const double clon = ctx.track.HourlyLon[static_cast<size_t>(h)];
    return FlatDistanceDeg(clat, clon, lat, lon, CosLatFactorFor((clat + lat) / 2.0));
}

bool SameLocationName(const QString& a, const QString& b)
{
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}
