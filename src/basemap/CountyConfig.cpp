/*
 * Loads the state and county tables into the map and carries the choice of local counties between
 * the settings and the table's flags. ReadCountyTable only reads files into a table of its own;
 * InstallCountyConfig moves that table into the map, reports what failed and then reads the saved
 * selection. During a run the choice lives in each county's IsLocal flag, and WriteSelCnty turns
 * the flags back into a list of indexes to save. It writes nothing until an install has set
 * CountyConfigLoaded and SelCntyStatus.
 */
#include "basemap/CountyConfig.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>

#include "basemap/CountyOutline.h"
#include "basemap/MapState.h"
#include "core/AppPaths.h"
#include "core/ByteItemReader.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"

namespace {

// Cuts or pads with blanks to exactly width characters: "Iowa" at width 2 gives "Io", at width 6
// "Iowa" and two blanks. Code comparing these fields must allow for the trailing blanks.
QString Fixed(const QString& text, int width)
{
    QString s = text.left(width);
    if (s.size() < width)
        s += QString(width - s.size(), QLatin1Char(' '));
    return s;
}

}  // namespace

// All or nothing: the first item that is absent or out of range ends the read with nullopt, so a
// caller never sees a half-filled table.
std::optional<CountyTable> ReadCtyEdges(const QString& path)
{
    auto reader = ByteItemReader::FromFile(path);
    if (!reader)
        return std::nullopt;
    ByteItemReader& r = *reader;
    const auto stateCount = r.Int32();
    const auto countyCount = r.Int32();
    if (!stateCount || !countyCount || *stateCount < 0 || *countyCount < 0 || *stateCount > kMaxStates ||
        *countyCount > kMaxCounties)
        return std::nullopt;
    // Two items a state and fourteen a county, each a byte at least: counts
    // the file cannot hold are refused before the tables are made.
    if (int64_t{*stateCount} * 2 + int64_t{*countyCount} * 14 > static_cast<int64_t>(r.BytesLeft()) + 1)
        return std::nullopt;
    CountyTable t;
    // States count from 1, so a county's StateIdx indexes the table directly; element 0 stays a
    // default entry.
    t.States.resize(static_cast<size_t>(*stateCount) + 1);
    for (int i = 1; i <= *stateCount; ++i) {
        const auto name = r.Text();
        const auto postal = r.Text();
        if (!name || !postal)
            return std::nullopt;
        t.States[static_cast<size_t>(i)].StateName = Fixed(*name, 15);
        t.States[static_cast<size_t>(i)].PostalCode = Fixed(*postal, 2);
    }
    // Counties count from 0, unlike the states. The saved selection holds these positions, so a
    // changed county order in the file would flag other counties.
    t.Counties.resize(static_cast<size_t>(*countyCount));
    for (CountyRec& c : t.Counties) {
        const auto stateIdx = r.Int16();
        const auto second = r.Int16();
        const auto name = r.Text();
        const auto code = r.Text();
        if (!stateIdx || !second || !name || !code)
            return std::nullopt;
        // Checked here so that StateIdx can index States later without a further test.
        if (*stateIdx < 1 || *stateIdx > *stateCount)
            return std::nullopt;
        c.StateIdx = *stateIdx;
        c.SecondValue = *second;
        c.CountyName = Fixed(*name, 20);
        c.CountyCode = Fixed(*code, 5);
        for (int k = 0; k < 5; ++k) {
            const auto lat = r.Real();
            const auto lon = r.Real();
            if (!lat || !lon)
                return std::nullopt;
            c.RefLat[static_cast<size_t>(k)] = static_cast<float>(*lat);
            c.RefLon[static_cast<size_t>(k)] = static_cast<float>(*lon);
        }
    }
    return t;
}

// Replaces the current flags, not adds to them. An index outside the table is ignored, as a saved
// list may not match the county file in use.
void ApplyCountySelection(MapState& map, const CountySelectionSettings& selection, int16_t& alertEnabled)
{
    for (CountyRec& c : map.Counties)
        c.IsLocal = 0;
    for (int idx : selection.LocalCountyIdx)
        if (idx >= 0 && idx < map.CountyCount())
            map.Counties[static_cast<size_t>(idx)].IsLocal = -1;
    // Counted from the flags and not from the list: with 100 counties, the list 3, 3, 250 gives 1.
    int local = 0;
    for (const CountyRec& c : map.Counties)
        if (c.IsLocal == -1)
            ++local;
    map.SelectedCountyCount = static_cast<int16_t>(local);
    // A negative value switches the alert off; other values leave alertEnabled as the caller had
    // it.
    if (selection.AlertEvacLoc < 0)
        alertEnabled = 0;
}

// Starts from a copy so that the other selection settings pass through unchanged. The list comes
// out ascending and without duplicates.
CountySelectionSettings CollectCountySelection(const MapState& map, const CountySelectionSettings& selection)
{
    CountySelectionSettings s = selection;
    s.LocalCountyIdx.clear();
    for (int i = 0; i < map.CountyCount(); ++i)
        if (map.Counties[static_cast<size_t>(i)].IsLocal == -1)
            s.LocalCountyIdx.push_back(i);
    return s;
}

// True also means there was nothing to write; only written, which may be null, tells the two
// apart. False means the write itself failed.
bool WriteSelCnty(const QString& appDir, const MapState& map, const ProgramSettings& settings, QString* error,
                  bool* written)
{
    if (written)
        *written = false;
    // A damaged file is written as soon as the selection differs from what
    // start-up was left with (WriteCountySelection keeps it otherwise), as
    // every settings file is: local counties chosen in this run are kept.
    const bool selectionRead = map.SelCntyStatus == SettingsFileStatus::Loaded ||
                               map.SelCntyStatus == SettingsFileStatus::Missing ||
                               map.SelCntyStatus == SettingsFileStatus::Damaged;
    if (!map.CountyConfigLoaded || !selectionRead)
        return true;
    ProgramSettings s = settings;
    s.CountySelection = CollectCountySelection(map, settings.CountySelection);
    if (map.SelCntyStatus == SettingsFileStatus::Damaged && settings.Damaged.CountySelection &&
        *settings.Damaged.CountySelection == s.CountySelection)
        return true;
    if (!WriteCountySelection(appDir, s, error))
        return false;
    if (written)
        *written = true;
    return true;
}

// Without the edges file there is no table. A failed ring file only sets RingsDamaged and leaves
// Rings as it was, so the counties stay usable.
std::optional<CountyTable> ReadCountyTable(const QString& appDir)
{
    std::optional<CountyTable> table = ReadCtyEdges(ResolveAppPath(appDir, QStringLiteral("ctyedges.dat")));
    if (!table)
        return table;
    std::optional<PolySet> rings = ReadCountyRingFile(ResolveAppPath(appDir, QStringLiteral("ctyrings.dat")),
                                                      static_cast<int>(table->Counties.size()));
    table->RingsDamaged = !rings;
    if (rings)
        table->Rings = std::move(*rings);
    return table;
}

void GetCountyConfig(MapState& map, const QString& appDir, ProgramSettings& settings, int16_t& alertEnabled,
                     Reporter& reporter)
{
    InstallCountyConfig(map, ReadCountyTable(appDir), appDir, settings, alertEnabled, reporter);
}

// Without a table the map keeps the tables it had, but the cleared CountyConfigLoaded stops
// WriteSelCnty from saving over the selection file.
void InstallCountyConfig(MapState& map, std::optional<CountyTable> table, const QString& appDir,
                         ProgramSettings& settings, int16_t& alertEnabled, Reporter& reporter)
{
    if (!table) {
        const QString edges = ResolveAppPath(appDir, QStringLiteral("ctyedges.dat"));
        reporter.Message(QStringLiteral("The file ") + QDir::toNativeSeparators(edges) +
                             QStringLiteral(" could not be found or loaded"),
                         MsgIcon::Exclamation);
        map.CountyConfigLoaded = false;
        return;
    }
    if (table->RingsDamaged)
        reporter.Message(QStringLiteral("The file ") +
                             QDir::toNativeSeparators(ResolveAppPath(appDir, QStringLiteral("ctyrings.dat"))) +
                             QStringLiteral(" could not be loaded or had errors"),
                         MsgIcon::Exclamation);
    map.States = std::move(table->States);
    map.Counties = std::move(table->Counties);
    map.CountyRings = std::move(table->Rings);
    // One entry for each county, so both lists share the same index.
    map.SetupCounties.assign(map.Counties.size(), SetupCountyRec{});
    map.CountyConfigLoaded = true;
    map.SelectedCountyCount = 0;

    // Read after the tables are in place: ApplyCountySelection drops indexes beyond the county
    // count, which on an empty table would be the whole list.
    map.SelCntyStatus = ReadCountySelection(appDir, settings, reporter);
    if (map.SelCntyStatus == SettingsFileStatus::Loaded)
        ApplyCountySelection(map, settings.CountySelection, alertEnabled);
    // A damaged file flags no county: what shut-down compares with to tell
    // a change is the table's (empty) local list, not the list in memory.
    if (map.SelCntyStatus == SettingsFileStatus::Damaged && settings.Damaged.CountySelection)
        settings.Damaged.CountySelection = CollectCountySelection(map, *settings.Damaged.CountySelection);
}
