/*
 * Loads the tide tables from the program folder and writes the user-changeable part back.
 * ReadTidalConfig gathers year table, states, anomalies and picks into a separate result, which
 * ApplyTidalConfig then moves into TideState. States lie one after another in the location table,
 * starting at index 1, and are told apart only by the parallel lists of state codes and location
 * counts. ReloadTideAnomalies and WriteTideFiles walk those lists in the same order, so the order
 * set while loading must not change afterwards.
 */
#include "hydro/TideConfig.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"

namespace {

QString ConfigError(const QString& name)
{
    return QStringLiteral(" An error was generated in GetTidalConfig routine loading file ") + name;
}

// Holds one state file until it has been read whole, so a file that breaks off midway adds nothing
// to the combined tables.
struct StateFileContent {
    QString State;
    std::vector<TideStationRec> Stations;
    std::vector<TideLocRec> Locs;  // Station counts within this file (1 = its first)
};

std::optional<float> Single(ItemReader& in)
{
    const std::optional<double> v = in.Real();
    if (!v)
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<StateFileContent> ReadStateFile(const QString& path)
{
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return std::nullopt;
    const std::optional<int16_t> stations = in->Int16();
    const std::optional<int16_t> locs = in->Int16();
    const std::optional<QString> state = in->Text();
    // A negative count is rejected here; the loops below would otherwise skip it silently and
    // accept the file as empty.
    if (!stations || !locs || !state || *stations < 0 || *locs < 0)
        return std::nullopt;
    StateFileContent out;
    out.State = FixedWidth(*state, 2);
    for (int s = 0; s < *stations; ++s) {
        TideStationRec st;
        st.State = out.State;
        // Station names and constituents are taken as whole lines, while the header and the
        // locations are taken item by item. The reads must follow the file's order exactly, since
        // each one starts where the previous one stopped.
        const std::optional<QString> name = in->Line();
        if (!name)
            return std::nullopt;
        st.Name = FixedWidth(*name, 50);
        for (int c = 1; c <= kTideConstituents; ++c) {
            const std::optional<QString> line = in->Line();
            if (!line)
                return std::nullopt;
            const ConstituentFields f = StateConstituentFields(*line);
            st.Constants.Amplitude[c] = f.Amplitude;
            st.Constants.Epoch[c] = f.Epoch;
            st.Constants.Speed[c] = f.Speed;
        }
        out.Stations.push_back(std::move(st));
    }
    for (int j = 0; j < *locs; ++j) {
        TideLocRec l;
        l.State = out.State;
        // The ten items are read in file order before any is tested. Moving one of these
        // declarations would assign values to the wrong fields.
        const std::optional<QString> county = in->Text();
        const std::optional<QString> location = in->Text();
        const std::optional<float> flood = Single(*in);
        const std::optional<int16_t> station = in->Int16();
        const std::optional<int16_t> offset = in->Int16();
        const std::optional<float> e1 = Single(*in);
        const std::optional<int16_t> e2 = in->Int16();
        const std::optional<float> e3 = Single(*in);
        const std::optional<float> e4 = Single(*in);
        const std::optional<float> e5 = Single(*in);
        if (!county || !location || !flood || !station || !offset || !e1 || !e2 || !e3 || !e4 || !e5)
            return std::nullopt;
        // Trimming first keeps leading blanks from using up the 15 characters.
        l.County = FixedWidth(county->trimmed(), 15);
        l.Location = FixedWidth(*location, 50);
        l.FloodLevel = *flood;
        l.Station = *station;
        l.TimeOffset = *offset;
        l.Extra1 = *e1;
        l.Extra2 = *e2;
        l.Extra3 = *e3;
        l.Extra4 = *e4;
        l.Extra5 = *e5;
        out.Locs.push_back(std::move(l));
    }
    return out;
}

// Anomaly and change pairs from in, at most count, up to the first item
// that is not a number (or the end). *whole: false when the reading stopped
// at such an item or half-way through a pair.
std::vector<std::pair<float, float>> ReadAnomalyPairs(ItemReader& in, size_t count, bool* whole = nullptr)
{
    std::vector<std::pair<float, float>> out;
    if (whole)
        *whole = true;
    // The end is tested only between pairs, so a list that stops after a full pair counts as
    // whole. Values 0.5, 0.1, 0.3 give one pair, and the missing fourth value sets whole to false.
    while (out.size() < count && !in.AtEnd()) {
        const std::optional<float> a = Single(in);
        const std::optional<float> c = Single(in);
        if (!a || !c) {
            if (whole)
                *whole = false;
            break;
        }
        out.emplace_back(*a, *c);
    }
    return out;
}

// The anomalies of a state's locations in order; a missing file gives none,
// a short one only those it holds.
std::vector<std::pair<float, float>> ReadAnomalies(const QString& path, size_t count)
{
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return {};
    // A damaged item is not reported here: the pairs before it are used and the rest are left out.
    return ReadAnomalyPairs(*in, count);
}

}  // namespace

std::optional<QString> TideAnomalyFileFault(const QByteArray& bytes)
{
    ItemReader in(bytes);
    bool whole = true;
    // The largest size_t serves as no limit, so the whole content is checked and not just the part
    // a state would use.
    const std::vector<std::pair<float, float>> pairs = ReadAnomalyPairs(in, static_cast<size_t>(-1), &whole);
    // Counts the values in complete pairs: after three good pairs the text says 6, even when the
    // first half of the fourth pair was readable.
    if (!whole)
        return QStringLiteral("an item after the first %1 values is no number, or a pair is cut").arg(2 * pairs.size());
    if (pairs.empty())
        return QStringLiteral("no anomaly values");
    return std::nullopt;
}

ConstituentFields StateConstituentFields(const QString& line)
{
    // mid counts from 0, so mid(28, 6) is columns 29 to 34. The single columns 35 and 41 between
    // the fields are skipped.
    const QString l = line + QStringLiteral("    ");
    return ConstituentFields{static_cast<float>(LegacyVal(l.mid(28, 6))), static_cast<float>(LegacyVal(l.mid(35, 5))),
                             static_cast<float>(LegacyVal(l.mid(41, 11)))};
}

std::optional<YearEpochTable> ReadYearEpochTable(const QString& path)
{
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return std::nullopt;
    const std::optional<int16_t> first = in->Int16();
    const std::optional<int16_t> count = in->Int16();
    if (!first || !count || *count < 1)
        return std::nullopt;
    YearEpochTable t;
    t.FirstYear = *first;
    t.YearCount = *count;
    // Index 0 is left spare for both constituent and year, so both can be counted from 1. Two
    // years take 38 x 3 = 114 slots for 74 values.
    t.Values.assign(static_cast<size_t>(kTideConstituents + 1) * (*count + 1), 0.0f);
    // The constituent is the outer loop because the file lists all years of one constituent before
    // the next.
    for (int c = 1; c <= kTideConstituents; ++c)
        for (int y = 1; y <= *count; ++y) {
            const std::optional<double> v = in->Real();
            if (!v)
                return std::nullopt;
            t.At(c, y) = static_cast<float>(*v);
        }
    return t;
}

QStringList TideStateFiles(const QString& appDir)
{
    QStringList out;
    // The sort order fixes the order of the states in memory, and with it the station and location
    // numbers.
    const QStringList names = QDir(appDir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : names)
        if (n.size() == 6 && n.endsWith(QStringLiteral(".tid"), Qt::CaseInsensitive))
            out << n;
    return out;
}

TidalConfigRead ReadTidalConfig(const QString& appDir)
{
    TidalConfigRead read;
    // Everything is gathered apart and put in place by ApplyTidalConfig, so
    // that the tables always hold whole states.
    std::vector<TideStationRec>& stations = read.Stations;
    std::vector<TideLocRec>& locs = read.Locs;
    std::vector<QString>& codes = read.StateCodes;
    std::vector<int16_t>& locCounts = read.StateLocCounts;
    YearEpochTable& epochs = read.Epochs;
    // Slot 0 is filled with an empty record, so real entries start at 1 and size() - 1 is the
    // number loaded.
    stations.resize(1);
    locs.resize(1);

    const QString epochPath = ResolveAppPath(appDir, QStringLiteral("yearepoc.cfg"));
    // Without the year table no state file is opened; the picks below are read either way.
    if (std::optional<YearEpochTable> t = ReadYearEpochTable(epochPath)) {
        epochs = std::move(*t);
        for (const QString& name : TideStateFiles(appDir)) {
            std::optional<StateFileContent> st = ReadStateFile(QDir(appDir).filePath(name));
            const size_t base = stations.size() - 1;
            // Station and location totals are kept in int16_t, so a file that would push either
            // past 32767 is refused before anything of it is added. The states merged earlier
            // stay.
            if (!st || base + st->Stations.size() > 32767 || locs.size() - 1 + st->Locs.size() > 32767) {
                read.Messages.append(ConfigError(name));
                break;
            }
            // Numbers within the file become numbers in the combined table: with 12 stations
            // already loaded, station 3 of this file becomes 15.
            for (TideLocRec& l : st->Locs) {
                // A station number outside its own file refers to no station;
                // 0 makes the prediction report it rather than use another
                // file's station.
                l.Station = (l.Station >= 1 && l.Station <= static_cast<int>(st->Stations.size()))
                                ? static_cast<int16_t>(base + l.Station)
                                : int16_t{0};
            }
            // The anomaly file name comes from the state file's header; only a
            // plain name in the program folder is read (and written at exit).
            const QString anomName = TideAnomalyFileName(st->State);
            if (IsPlainFileName(anomName)) {
                // The location count caps the pairs, so a longer anomaly file cannot index past
                // Locs.
                const auto anomalies = ReadAnomalies(ResolveAppPath(appDir, anomName), st->Locs.size());
                for (size_t k = 0; k < anomalies.size(); ++k) {
                    st->Locs[k].Anomaly = anomalies[k].first;
                    st->Locs[k].AnomalyChange = anomalies[k].second;
                }
            }
            // Code and count are added as a pair, together with exactly that many locations. The
            // later walks over the states find their ranges from these counts alone.
            codes.push_back(st->State);
            locCounts.push_back(static_cast<int16_t>(st->Locs.size()));
            for (TideStationRec& s : st->Stations)
                stations.push_back(std::move(s));
            for (TideLocRec& l : st->Locs)
                locs.push_back(std::move(l));
        }
    } else {
        read.Messages.append(ConfigError(epochPath));
    }

    const QString defs = ResolveAppPath(appDir, QStringLiteral("anomdefs.cfg"));
    if (QFileInfo::exists(defs))
        read.Picks = ReadAnomDefs(defs);
    return read;
}

void ApplyTidalConfig(TideState& tides, TidalConfigRead read, Reporter& reporter)
{
    // Set even when the load reported errors; WriteTideFiles looks at it before writing the picks.
    tides.ConfigLoaded = true;
    for (const QString& m : read.Messages)
        reporter.Message(m);
    tides.Epochs = std::move(read.Epochs);
    // The counts must be taken before the vectors are moved away. Both vectors need their unused
    // slot 0, as ReadTidalConfig provides; an empty one would give -1.
    tides.TideStationCount = static_cast<int16_t>(read.Stations.size() - 1);
    tides.TideLocCount = static_cast<int16_t>(read.Locs.size() - 1);
    tides.TideStations = std::move(read.Stations);
    tides.TideLocs = std::move(read.Locs);
    tides.TideStateCodes = std::move(read.StateCodes);
    tides.TideStateLocCounts = std::move(read.StateLocCounts);
    // Without picks in the result, the ones already in tides stay as they are.
    if (read.Picks) {
        tides.TideFormStatePick = (*read.Picks)[0];
        tides.TideFormCountyPick = (*read.Picks)[1];
        tides.TideFormLocPick = (*read.Picks)[2];
    }
}

void GetTidalConfig(TideState& tides, const QString& appDir, Reporter& reporter)
{
    ApplyTidalConfig(tides, ReadTidalConfig(appDir), reporter);
}

void ReloadTideAnomalies(TideState& tides, const QString& appDir)
{
    // The locations of the states follow each other in state order, as
    // WriteTideFiles walks them.
    size_t next = 1;
    for (size_t n = 0; n < tides.TideStateCodes.size() && n < tides.TideStateLocCounts.size(); ++n) {
        const size_t first = next;
        const size_t count = static_cast<size_t>(std::max<int>(0, tides.TideStateLocCounts[n]));
        // Advanced before the name test, so a skipped state does not shift those after it. With
        // counts 4 and 6, the second state starts at 5 whether or not the first was read.
        next += count;
        const QString name = TideAnomalyFileName(tides.TideStateCodes[n]);
        if (!IsPlainFileName(name))
            continue;
        const auto anomalies = ReadAnomalies(ResolveAppPath(appDir, name), count);
        // The pairs are capped at the state's own count, so a long file cannot run into the next
        // state. The second test covers counts that reach beyond the table.
        for (size_t k = 0; k < anomalies.size() && first + k < tides.TideLocs.size(); ++k) {
            tides.TideLocs[first + k].Anomaly = anomalies[k].first;
            tides.TideLocs[first + k].AnomalyChange = anomalies[k].second;
        }
    }
}

bool WriteTideFiles(const TideState& tides, const QString& appDir, QString* error)
{
    size_t next = 1;
    for (size_t n = 0; n < tides.TideStateCodes.size() && n < tides.TideStateLocCounts.size(); ++n) {
        std::vector<std::pair<float, float>> values;
        // Collecting the values also moves next past this state, so it has to happen before a name
        // can be skipped.
        for (int k = 0; k < tides.TideStateLocCounts[n] && next < tides.TideLocs.size(); ++k, ++next)
            values.emplace_back(tides.TideLocs[next].Anomaly, tides.TideLocs[next].AnomalyChange);
        const QString name = TideAnomalyFileName(tides.TideStateCodes[n]);
        if (!IsPlainFileName(name))
            continue;
        // A failure ends the walk; files of earlier states have been written by then, while later
        // states and the picks have not.
        if (!WriteTideAnomalyFile(ResolveAppPath(appDir, name), values, error))
            return false;
    }
    // Before a configuration has been applied, the picks in memory did not come from a load, so
    // anomdefs.cfg is left untouched and the call still succeeds.
    if (!tides.ConfigLoaded)
        return true;
    return WriteAnomDefs(ResolveAppPath(appDir, QStringLiteral("anomdefs.cfg")),
                         {tides.TideFormStatePick, tides.TideFormCountyPick, tides.TideFormLocPick}, error);
}
