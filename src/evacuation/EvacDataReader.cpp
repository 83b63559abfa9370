/*
 * Reads the evacuation data files into the location and facility lists of EvacState. GetEvacData
 * is the entry: it takes the clearance time files and then the facility files in name order,
 * appends the records of each, and brings the saved selections into line with the new lists. A
 * file parser returns nothing when an item is missing or out of range, so a file counts fully or
 * not at all. A facility yields two records, a location for the lists and a facility record with
 * its hours, joined by FacilityIndex.
 */
#include "evacuation/EvacDataReader.h"

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"

namespace {

constexpr int kClearanceValues = kResponseClasses * kOccupancyClasses * kStormCategories;  // 80

// Text fields are blank-padded to their width, but an empty line stays empty
// so that lists can tell "no scenario" from a blank one.
QString PaddedOrEmpty(const QString& text, int width)
{
    return text.isEmpty() ? QString() : FixedWidth(text, width);
}

QString TrimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// A record count item: a whole number 0..32767.
std::optional<int> ReadCount(ItemReader& r)
{
    auto v = r.Real();
    if (!v || *v < 0 || *v > kMaxEvacRecords || *v != static_cast<int>(*v))
        return std::nullopt;
    return static_cast<int>(*v);
}

// A missing folder gives an empty list, just like one without matching files. The sorting fixes
// the order of the records, which matters because locations are selected by position.
QStringList ListData(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo& fi : dir.entryInfoList())
        paths.append(fi.absoluteFilePath());
    return paths;
}

}  // namespace

void FillEvacClassNames(EvacState& evac)
{
    const char* occ[] = {"Low", "Medium", "High", "Worst"};
    const char* rsp[] = {"Immediate", "Fast", "Medium", "Slow"};
    for (int i = 0; i < 4; ++i) {
        evac.OccupancyNames[i + 1] = FixedWidth(QString::fromLatin1(occ[i]), 10);
        evac.ResponseNames[i + 1] = FixedWidth(QString::fromLatin1(rsp[i]), 10);
    }
}

// The file starts with state, name and record count; each record then has a type line, a scenario
// line and 80 values. State and name are copied into every record, so one file describes one
// place.
std::optional<std::vector<EvacLocRec>> ReadClearanceTimeFile(const QString& path)
{
    auto reader = ItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ItemReader& r = *reader;
    auto state = r.Text();
    auto name = r.Text();
    if (!state || !name)
        return std::nullopt;
    auto count = ReadCount(r);
    if (!count)
        return std::nullopt;

    std::vector<EvacLocRec> recs;
    recs.reserve(*count);
    for (int n = 0; n < *count; ++n) {
        EvacLocRec rec;
        rec.LocState = FixedWidth(*state, 2);
        rec.LocName = FixedWidth(*name, 20);
        auto type = r.Line();
        auto scenario = r.Line();
        if (!type || !scenario)
            return std::nullopt;
        rec.EvacType = PaddedOrEmpty(*type, 50);
        rec.Scenario = PaddedOrEmpty(*scenario, 10);
        // Tested on the full texts, because the stored ones are cut to their widths.
        rec.Sample = MarksSample(*name) || MarksSample(*type) || MarksSample(*scenario);
        // The running number k is split into three indexes: k = 37 gives response 1 (37 / 20),
        // occupancy 3 (7 % 4) and category 2 (37 % 5).
        for (int k = 0; k < kClearanceValues; ++k) {
            auto v = r.Real();
            if (!v || *v < 0 || *v > 32767)
                return std::nullopt;
            // Response class outermost, then occupancy, category innermost.
            rec.ClearanceHours[k / 20][(k / 5) % 4][k % 5] = static_cast<float>(*v);
        }
        recs.push_back(rec);
    }
    return recs;
}

// Reads three characters at a position counted from 1. Blank fields and lines that end too early
// count as 0 hours, while other text or a negative number is an error.
std::optional<float> FacilityFieldHours(const QString& line, int firstPos)
{
    const QString field = line.mid(firstPos - 1, 3).trimmed();
    if (field.isEmpty())
        return 0.0f;
    bool ok = false;
    const int tenths = field.toInt(&ok);
    if (!ok || tenths < 0)
        return std::nullopt;
    // The file gives tenths of hours, the result is whole hours. The added 0.01 sends exact halves
    // upward: 025 is 2.5, becomes 2.51 and rounds to 3, where half-to-even rounding alone would
    // give 2.
    return static_cast<float>(RoundHalfEven(tenths / 10.0 + 0.01));
}

std::optional<FacilityFileData> ReadFacilityFile(const QString& path)
{
    auto reader = ItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ItemReader& r = *reader;
    auto count = ReadCount(r);
    if (!count)
        return std::nullopt;

    FacilityFileData data;
    for (int n = 0; n < *count; ++n) {
        auto state = r.Text();
        auto name = r.Text();
        auto type = r.Line();
        auto scenario = r.Line();
        if (!state || !name || !type || !scenario)
            return std::nullopt;

        FacilityRec fac;
        fac.FacState = FixedWidth(*state, 2);
        fac.FacName = FixedWidth(*name, 25);
        fac.FacScenario = PaddedOrEmpty(*scenario, 10);
        // The flood mark may stand anywhere in the full scenario line, also
        // beyond the 10 characters kept.
        fac.FacKind = scenario->toUpper().contains(QLatin1String("(FLOOD)")) ? kFacFlood : kFacNormal;

        // One line per storm category. From position 5 on the fields stand 4 apart: mobilize,
        // close, evacuate low and evacuate high, then from 21 one flood lead for each approach
        // class.
        for (int c = 0; c < kStormCategories; ++c) {
            auto line = r.Line();
            if (!line)
                return std::nullopt;
            auto mob = FacilityFieldHours(*line, 5);
            auto close = FacilityFieldHours(*line, 9);
            auto evacLow = FacilityFieldHours(*line, 13);
            auto evacHigh = FacilityFieldHours(*line, 17);
            if (!mob || !close || !evacLow || !evacHigh)
                return std::nullopt;
            fac.MobilizeHours[c] = *mob;
            fac.CloseHours[c] = *close;
            for (int k = 0; k < kApproachClasses; ++k) {
                auto lead = FacilityFieldHours(*line, 21 + 4 * k);
                if (!lead)
                    return std::nullopt;
                fac.FloodLeadHours[k][c] = *lead;
            }
            // There are just two evacuation times per category: the low one serves occupancy
            // classes 0 and 1, the high one 2 and 3. The response class makes no difference here.
            for (int rc = 0; rc < kResponseClasses; ++rc)
                for (int o = 0; o < kOccupancyClasses; ++o)
                    fac.EvacuateHours[rc][o][c] = o < 2 ? *evacLow : *evacHigh;
        }

        EvacLocRec loc;
        loc.LocState = fac.FacState;
        loc.LocName = FixedWidth(*name, 20);
        loc.IsFacility = -1;
        // Taken before the facility is added, so it is the index that facility is about to get. It
        // counts within this file only; GetEvacData shifts it.
        loc.FacilityIndex = static_cast<int16_t>(data.Facilities.size());
        loc.EvacType = PaddedOrEmpty(*type, 50);
        loc.Scenario = PaddedOrEmpty(*scenario, 10);
        loc.Sample = MarksSample(*name) || MarksSample(*type) || MarksSample(*scenario);
        // Total clearance is the sum of the three phases: 4 hours to mobilize, 2 to close and 9 to
        // evacuate give 15.
        for (int rc = 0; rc < kResponseClasses; ++rc)
            for (int o = 0; o < kOccupancyClasses; ++o)
                for (int c = 0; c < kStormCategories; ++c)
                    loc.ClearanceHours[rc][o][c] =
                        fac.MobilizeHours[c] + fac.CloseHours[c] + fac.EvacuateHours[rc][o][c];
        data.Locations.push_back(loc);
        data.Facilities.push_back(fac);
    }
    return data;
}

bool EvacListIsSample(const EvacState& evac, bool facilities)
{
    for (const EvacLocRec& loc : evac.EvacLocs)
        if (loc.Sample && (loc.IsFacility == -1) == facilities)
            return true;
    return false;
}

bool EvacDataIsSample(const EvacState& evac)
{
    return EvacListIsSample(evac, false) || EvacListIsSample(evac, true);
}

// Names are compared without regard to case or trailing blanks, but the state code has to match
// exactly. Counties with a state index outside the list are passed over. lastMatch picks the last
// of several matches instead of the first; -1 means none.
int FindEvacCounty(const QString& locState, const QString& locName, const std::vector<CountyRec>& counties,
                   const std::vector<StateRec>& states, bool lastMatch)
{
    const QString name = TrimmedRight(locName).toUpper();
    int found = -1;
    for (int i = 0; i < static_cast<int>(counties.size()); ++i) {
        const CountyRec& c = counties[i];
        if (c.StateIdx < 0 || c.StateIdx >= static_cast<int>(states.size()))
            continue;
        if (states[c.StateIdx].PostalCode != locState)
            continue;
        if (TrimmedRight(c.CountyName).toUpper() != name)
            continue;
        found = i;
        if (!lastMatch)
            break;
    }
    return found;
}

EvacLoadResult GetEvacData(EvacState& evac, const QString& appDir, const std::vector<CountyRec>& counties,
                           const std::vector<StateRec>& states, Reporter& reporter)
{
    EvacLoadResult result;
    std::vector<EvacLocRec> locs;
    std::vector<FacilityRec> facs;
    bool facilitiesLoaded = false;
    int clearanceFiles = 0;

    const QString folder = ResolveAppPath(appDir, QStringLiteral("evacdata"));
    const QStringList cttFiles = ListData(folder, QStringLiteral("*.ctt"));
    const QStringList facFiles = ListData(folder, QStringLiteral("*.fac"));

    auto fail = [&](const QString& path) {
        reporter.Message(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                             QStringLiteral(" could not be found or had errors"),
                         MsgIcon::Exclamation);
    };

    bool failed = false;
    for (const QString& path : cttFiles) {
        // Counted before the test, so the first file over the limit is itself reported and ends
        // the reading. Records of the files before it are kept.
        if (++clearanceFiles > kMaxClearanceFiles) {
            fail(path);
            failed = true;
            break;
        }
        auto recs = ReadClearanceTimeFile(path);
        if (!recs || locs.size() + recs->size() > static_cast<size_t>(kMaxEvacRecords)) {
            fail(path);
            failed = true;
            break;
        }
        locs.insert(locs.end(), recs->begin(), recs->end());
    }
    if (!failed && !facFiles.isEmpty()) {
        int facFileCount = 0;
        for (const QString& path : facFiles) {
            auto data = ReadFacilityFile(path);
            // The test of data has to stand before data->Locations, since a failed read leaves
            // nothing to look into.
            if (++facFileCount > kMaxFacilityFiles || !data ||
                locs.size() + data->Locations.size() > static_cast<size_t>(kMaxEvacRecords)) {
                fail(path);
                failed = true;
                break;
            }
            // Each file numbers its facilities from 0. The base must be taken before this file's
            // facilities are appended: with 12 already loaded, index 3 becomes 15.
            const auto base = static_cast<int16_t>(facs.size());
            for (EvacLocRec& loc : data->Locations)
                loc.FacilityIndex = static_cast<int16_t>(loc.FacilityIndex + base);
            locs.insert(locs.end(), data->Locations.begin(), data->Locations.end());
            facs.insert(facs.end(), data->Facilities.begin(), data->Facilities.end());
        }
        facilitiesLoaded = !failed;
    }
    // Facilities read before a later facility file failed stay listed as
    // locations, but without the facility layouts (as with no facility file).

    evac.EvacLocs = std::move(locs);
    // Both lists are replaced even after a failure, with what was read up to then. They must
    // change together, because FacilityIndex in the one points into the other.
    evac.Facilities = std::move(facs);
    // The counter stands one above the limit when a file was refused as one too many, hence the
    // min.
    evac.ClearanceFileCount = static_cast<int16_t>(std::min(clearanceFiles, kMaxClearanceFiles));
    evac.FacilitiesLoaded = facilitiesLoaded ? -1 : 0;
    FillEvacClassNames(evac);
    if (facilitiesLoaded)
        result.MainCaption = QStringLiteral("MAROVANE 2000 for Linux PLUS Gulf Coast Facilities");

    const int count = evac.EvacLocCount();
    // An empty list also ends up with 0, so the count has to be checked before this is used as an
    // index.
    if (evac.SelectedEvacLoc < 0 || evac.SelectedEvacLoc >= count)
        evac.SelectedEvacLoc = 0;
    // A saved alert location beyond the records read is no longer the one the
    // user chose: alert for nothing rather than for whatever now stands there.
    if (evac.AlertEvacLoc >= count)
        evac.AlertEvacLoc = -1;
    // The alert county follows the alert location. With several matches the last county wins, and
    // with none AlertCountyIdx keeps its value.
    if (evac.AlertEvacLoc >= 0) {
        const EvacLocRec& a = evac.EvacLocs[evac.AlertEvacLoc];
        const int c = FindEvacCounty(a.LocState, a.LocName, counties, states, true);
        if (c >= 0)
            evac.AlertCountyIdx = static_cast<int16_t>(c);
    }
    return result;
}
