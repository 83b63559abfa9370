/*
 * Loads the first risk profile definition found in the evacdata folder and ties its county names
 * to the map's counties and the evacuation locations. The definition is a plain sequence of items
 * without markers, so each read depends on the ones before it having consumed exactly their share.
 * Group heads of both profiles come first and size the tables that the criteria then fill. A
 * damaged item throws out of the nested reads, and the profile held before stays in place because
 * the work is done on a copy.
 */
#include "riskprofile/RiskProfileLoader.h"

#include <algorithm>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "basemap/MapState.h"
#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/Reporter.h"
#include "evacuation/EvacState.h"
#include "riskprofile/RiskFlags.h"
#include "riskprofile/RiskProfileState.h"

namespace {

// The level records of these keywords carry a second text the program does
// not read; the lists differ between the two profiles.
bool IsFiveFieldKeyword(const QString& upperKeyword, bool local)
{
    static const QStringList kLocal{QStringLiteral("COUNTYCPARELATIVEMOVEMENT"),
                                    QStringLiteral("COUNTYDTPDECISIONTIMEOFDAY")};
    static const QStringList kState{QStringLiteral("STATEDTPDECISIONTIMEOFDAY"),
                                    QStringLiteral("STATECPADECISIONTIMEOFDAY"),
                                    QStringLiteral("ISORWILLBECAT4OR5BEFORELANDFALL"),
                                    QStringLiteral("AREASINWINDSWATH"), QStringLiteral("STATECPARELATIVEMOVEMENT")};
    // The match is exact, so the caller passes the keyword trimmed and in upper case. A wrong
    // answer here would shift every later item: a level of a listed keyword takes five items, any
    // other four.
    return (local ? kLocal : kState).contains(upperKeyword);
}

// Thrown out of the item reads by a damaged definition; the load then keeps
// what was held before.
struct DamagedDefinition {};

// Turns a missing or unreadable item into an exception, so the reading functions can run straight
// through without testing each value. Each call consumes the next item, which makes the order of
// calls the file format.
class DefinitionReader {
public:
    explicit DefinitionReader(ItemReader reader) : r_(std::move(reader)) {}

    QString Text()
    {
        auto v = r_.Text();
        if (!v)
            throw DamagedDefinition{};
        return *v;
    }
    int16_t Int()
    {
        auto v = r_.Int16();
        if (!v)
            throw DamagedDefinition{};
        return *v;
    }
    int16_t Count(int max)
    {
        const int16_t n = Int();
        // Checked before the caller sizes or indexes anything with the count. Zero is accepted and
        // leaves an empty table; with a max of 32767 only negative counts can fail.
        if (n < 0 || n > max)
            throw DamagedDefinition{};
        return n;
    }
    float Sng()
    {
        auto v = r_.Real();
        if (!v)
            throw DamagedDefinition{};
        return static_cast<float>(*v);
    }

private:
    ItemReader r_;
};

void ReadGroupHeads(DefinitionReader& in, RiskCriteriaTable& table)
{
    // Starts from an empty table, since the copy being filled still holds the groups of the
    // profile loaded before.
    table = RiskCriteriaTable{};
    table.GroupCount = in.Count(kRiskMaxGroups);
    // One slot more than the count, because groups and criteria are numbered from 1 and slot 0
    // stays unused.
    table.Groups.resize(static_cast<size_t>(table.GroupCount) + 1);
    int total = 0;
    for (int g = 1; g <= table.GroupCount; ++g) {
        auto& group = table.Groups[static_cast<size_t>(g)];
        group.Name = in.Text();
        group.CriterionCount = in.Count(32767);
        group.Criteria.resize(static_cast<size_t>(group.CriterionCount) + 1);
        table.MaxCriteria = std::max(table.MaxCriteria, group.CriterionCount);
        total += group.CriterionCount;
    }
    // The sum is kept as an int and tested before it is narrowed: two groups of 20000 criteria
    // each pass Count, but their 40000 would not fit the int16_t total.
    if (total > 32767)
        throw DamagedDefinition{};
    table.TotalCriteria = static_cast<int16_t>(total);
}

// The reference table of a county criterion's keyword, when it has one.
void ReadReferenceTable(DefinitionReader& in, const QString& key, RiskProfileState& rp)
{
    // The rows are gathered locally and moved into the profile once complete. If a keyword occurs
    // twice, the later table replaces the earlier one. A keyword without a branch here consumes
    // nothing.
    if (key == QLatin1String("COUNTYINWATCHORWARN")) {
        const int n = in.Count(32767);
        std::vector<RiskCoastExtent> rows(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            auto& row = rows[static_cast<size_t>(i)];
            row.Name = in.Text();
            row.FromBreakpoint = in.Sng();
            row.ToBreakpoint = in.Sng();
        }
        rp.RPCoastExtents = std::move(rows);
    } else if (key == QLatin1String("COUNTYSTRIKEPROBABSOLUTE")) {
        const int n = in.Count(32767);
        std::vector<RiskProbLoc> rows(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            auto& row = rows[static_cast<size_t>(i)];
            row.Name = in.Text();
            row.SiteA = in.Sng();
            row.PercentB = in.Sng();
            row.SiteB = in.Sng();
        }
        rp.RPProbLocs = std::move(rows);
    } else if (key == QLatin1String("STATEREGIONSINERRORCONE")) {
        const int n = in.Count(32767);
        // The empty first entry keeps these lists numbered from 1, in step with the county loops
        // in LoadRiskProfile.
        QStringList names{QString()};
        for (int i = 1; i <= n; ++i)
            names.append(in.Text());
        const int m = in.Count(32767);
        QStringList regionNames{QString()};
        QStringList regionLabels{QString()};
        std::vector<int16_t> counts(1, 0);
        for (int r = 1; r <= m; ++r) {
            regionNames.append(in.Text());
            regionLabels.append(in.Text());
            // Each region gives name, label and number of counties, in that order; the three lists
            // grow together and share the region number as index.
            counts.push_back(in.Count(32767));
        }
        rp.RPStateCountyCount = static_cast<int16_t>(n);
        rp.RPStateCountyNames = names;
        rp.RPRegionCount = static_cast<int16_t>(m);
        rp.RPRegionNames = regionNames;
        rp.RPRegionLabels = regionLabels;
        rp.RPRegionCountyCounts = std::move(counts);
    }
}

void ReadCriteria(DefinitionReader& in, RiskCriteriaTable& table, bool local, RiskProfileState& rp)
{
    for (int g = 1; g <= table.GroupCount; ++g) {
        auto& group = table.Groups[static_cast<size_t>(g)];
        for (int c = 1; c <= group.CriterionCount; ++c) {
            auto& crit = group.Criteria[static_cast<size_t>(c)];
            crit.Question = in.Text();
            crit.Keyword = in.Text();
            // The cap also bounds the index into Levels below.
            crit.LevelCount = in.Count(kRiskMaxLevels);
            const QString key = crit.Keyword.trimmed().toUpper();
            const bool five = IsFiveFieldKeyword(key, local);
            for (int l = 1; l <= crit.LevelCount; ++l) {
                auto& level = crit.Levels[static_cast<size_t>(l)];
                level.Text = in.Text();
                level.Rule = in.Text();
                // Read only to step over it; leaving it out would hand this text to the read of
                // the symbol.
                in.Text();
                if (five)
                    in.Text();
                level.Symbol = in.Int();
            }
            // A reference table follows directly after the levels of its criterion, and only in
            // the county part. The state part is read with local false, so the same keyword there
            // takes no table.
            if (local)
                ReadReferenceTable(in, key, rp);
        }
    }
}

QString CountyListName(const CountyRec& c)
{
    return TrimRight(c.CountyName);
}

}  // namespace

bool LoadRiskProfile(const CoreState& core, const MapState& map, const EvacState& evac, RiskProfileState& rp,
                     Reporter& reporter)
{
    // Done before anything can fail, so the flags are cleared even when the load returns false and
    // the old profile stays.
    ResetRiskFlags(rp.window);

    const QString folder = ResolveAppPath(core.AppDir, QStringLiteral("evacdata"));
    QStringList found;
    QDir dir(folder);
    // Sorted by name without regard to case, and the first one is used: with "a.rsk" and "B.rsk"
    // present, "a.rsk" is loaded.
    if (dir.exists())
        found = dir.entryList({QStringLiteral("*.rsk")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (found.isEmpty()) {
        reporter.Message(QStringLiteral(" File ") + QDir::toNativeSeparators(folder + QLatin1Char('/')) +
                             QStringLiteral("*.rsk not found"),
                         MsgIcon::None);
        return false;
    }
    const QString path = dir.filePath(found.first());

    // Everything is read into a copy; the profile held so far stays whole
    // until the new one has been read to its end.
    RiskProfileState next = rp;
    auto reader = ItemReader::FromFile(path);
    if (!reader) {
        reporter.Message(QStringLiteral("error in risk profile ") + found.first(), MsgIcon::None);
        return false;
    }
    try {
        DefinitionReader in(std::move(*reader));
        next.RPStateCode = in.Text();
        next.RPStateName = in.Text();
        next.RPMEOWRegionCode = in.Int();
        // A negative maximum counts as 0, which keeps the slot count computed further down at 1 or
        // more.
        next.RPMaxLocations = std::max<int16_t>(0, in.Int());
        next.RPOneWaySetupHours = in.Int();
        // Both sets of heads precede both sets of criteria in the file, so these four calls cannot
        // be regrouped by profile.
        ReadGroupHeads(in, next.RPLocalCriteria);
        ReadGroupHeads(in, next.RPStateCriteria);
        ReadCriteria(in, next.RPLocalCriteria, true, next);
        ReadCriteria(in, next.RPStateCriteria, false, next);
    } catch (const DamagedDefinition&) {
        reporter.Message(QStringLiteral("error in risk profile ") + found.first(), MsgIcon::None);
        return false;
    }
    next.RPLoaded = true;
    next.RPFilePath = path;

    const QString defaults = ResolveAppPath(core.AppDir, QStringLiteral("defrsk.dat"));
    // A missing file is no error and leaves the default location already held. An unreadable one
    // is reported, but the load goes on with that same value.
    if (QFileInfo::exists(defaults)) {
        auto d = ItemReader::FromFile(defaults);
        std::optional<int16_t> v;
        if (d)
            v = d->Int16();
        if (v)
            next.RPDefaultLocation = *v;
        else
            reporter.Message(QStringLiteral("error in risk profile defrsk.dat"), MsgIcon::None);
    }

    // The per-county arrays hold every entry of the state county list even
    // when the file's maximum index is smaller.
    const size_t slotCount = static_cast<size_t>(std::max<int>(next.RPMaxLocations, next.RPStateCountyCount)) + 1;
    // Slots are numbered like the state county list, from 1. With a maximum of 40 and 46 listed
    // counties there are 47 slots, 0 to 46.
    next.RPStateCountyIndex.assign(slotCount, 0);
    next.RPStateCountyHasCounty.assign(slotCount, false);
    next.RPStateCountyEvacLoc.assign(slotCount, 0);
    next.RPStateCountyHasEvacLoc.assign(slotCount, false);
    // Until the cone hours are computed for an advisory no county counts as
    // inside the cone.
    next.RPCountyConeHour.assign(slotCount, kRiskNoHour);
    next.RPCountyFringeFlag.assign(slotCount, 0);
    next.RPCountyCPAWindHour.assign(slotCount, 0);
    next.RPCountyClearance.assign(slotCount, 0.0f);
    next.RPCountyPeakWindMph.assign(slotCount, 0);
    next.RPCountyMEOWClass.assign(slotCount, 0);
    next.RPStateConeHour = kRiskNoHour;
    next.RPStateTSWindHour = 0;

    const QString code = next.RPStateCode.toUpper();
    QStringList counties;
    for (int i = 0; i < map.CountyCount(); ++i) {
        const CountyRec& c = map.Counties[static_cast<size_t>(i)];
        // Only two characters of the county code are compared, so the profile's state code has to
        // be exactly two characters long for any county to match.
        if (c.CountyCode.left(2).toUpper() != code)
            continue;
        counties.append(code + QLatin1Char(' ') + CountyListName(c));
        const QString upper = CountyListName(c).toUpper();
        for (int j = 1; j <= next.RPStateCountyCount; ++j) {
            if (next.RPStateCountyNames.value(j).toUpper() == upper) {
                // The map index starts at 0, so 0 is a real county and the separate flag tells
                // whether a match was found. There is no break: a name listed twice gets the
                // county in both slots.
                next.RPStateCountyIndex[static_cast<size_t>(j)] = static_cast<int16_t>(i);
                next.RPStateCountyHasCounty[static_cast<size_t>(j)] = true;
            }
        }
    }
    // All entries share the same code in front, so this orders them by county name; equal names
    // keep their map order.
    std::stable_sort(counties.begin(), counties.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The state entry is always index 0 and the counties start at 1, which is the numbering
    // RPDefaultLocation uses.
    next.RPLocationList = QStringList{QLatin1Char(' ') + code + QStringLiteral(" State Profile")} + counties;

    int k = 0;
    for (int e = 0; e < evac.EvacLocCount(); ++e) {
        const EvacLocRec& loc = evac.EvacLocs[static_cast<size_t>(e)];
        if (loc.LocState.trimmed().toUpper() != code)
            continue;
        // Counts every evacuation location of the state, whether or not its name is in the county
        // list.
        ++k;
        const QString upper = TrimRight(loc.LocName).toUpper();
        for (int j = 1; j <= next.RPStateCountyCount; ++j) {
            if (next.RPStateCountyNames.value(j).toUpper() == upper) {
                next.RPStateCountyEvacLoc[static_cast<size_t>(j)] = static_cast<int16_t>(e);
                next.RPStateCountyHasEvacLoc[static_cast<size_t>(j)] = true;
                // Unlike the county loop, only the first slot with this name is filled. A later
                // location of the same name overwrites the index there.
                break;
            }
        }
    }
    next.RPStateEvacLocCount = static_cast<int16_t>(std::min(k, 32767));

    // An index outside the list selects the state entry instead: with 30 entries, 29 is the last
    // one accepted and 30 gives 0. RPDefaultLocation itself keeps its value.
    next.RPLocationSelected = (next.RPDefaultLocation >= 0 && next.RPDefaultLocation < next.RPLocationList.size())
                                  ? next.RPDefaultLocation
                                  : 0;

    // The window state is taken from rp at this point, so the copy made earlier cannot put back an
    // older one.
    RiskWindowState window = rp.window;
    rp = std::move(next);
    rp.window = window;
    return true;
}
