/*
 * Reads the tide gage list and the hourly level file into TideState, and finds the gage under a
 * map click. LoadNOAATideData runs the steps in order: epoch table, gage list, online check, level
 * file. Gages, positions and level records share one index that starts at 1, with element 0 left
 * empty, so index 0 can stand for "no gage". A positions-only load stops after the gage list,
 * which is enough for the map and for GetTideGageClicked.
 */
#include "hydro/NOAATideData.h"

#include <cmath>

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "hydro/HydroState.h"
#include "hydro/TideConfig.h"

namespace {

QString FileError(const QString& path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or had errors");
}

// The byte is read as unsigned because codes above 127 occur in the level groups. Past the end it
// gives 32, which decodes as a plus sign or as zero.
int Code(const QByteArray& b, qsizetype i)
{
    return i < b.size() ? static_cast<unsigned char>(b[i]) : 32;
}

}  // namespace

// Example: blank, "#", "R" gives codes 35 and 82, so 3 whole feet and 50 hundredths, 3.50. The
// missing mark -99.99 has a non-blank sign and code 131 twice.
float DecodeNOAALevel(const QByteArray& group)
{
    const float whole = static_cast<float>(Code(group, 1) - 32);
    const float hundredths = static_cast<float>(Code(group, 2) - 32);
    const float v = static_cast<float>(whole + hundredths / 100.0f);
    return Code(group, 0) == ' ' ? v : -v;
}

std::optional<NOAATideGageFile> ReadNOAATideGageFile(const QString& path, bool positionsOnly)
{
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return std::nullopt;
    const std::optional<int16_t> count = in->Int16();
    if (!count || *count < 0)
        return std::nullopt;
    NOAATideGageFile f;
    f.Count = *count;
    // One element more than the count, so that gages can be numbered from 1.
    f.Gages.resize(static_cast<size_t>(*count) + 1);
    for (int g = 1; g <= *count; ++g) {
        NOAATideGageRec& r = f.Gages[g];
        const std::optional<QString> id = in->Text();
        const std::optional<QString> state = in->Text();
        const std::optional<QString> name = in->Line();
        const std::optional<double> lat = in->Real();
        const std::optional<double> lon = in->Real();
        if (!id || !state || !name || !lat || !lon)
            return std::nullopt;
        // The id is brought to 7 characters because the data file reader compares it with the
        // first 7 columns of each line.
        r.GageId = FixedWidth(*id, 7);
        r.GageState = FixedWidth(*state, 2);
        r.GageName = FixedWidth(*name, 50);
        r.GageLat = static_cast<float>(*lat);
        r.GageLon = static_cast<float>(*lon);
        for (int c = 1; c <= kTideConstituents; ++c) {
            // The constituent lines are consumed even when only positions are wanted; without that
            // the next gage's items would be read from the middle of this gage's table.
            const std::optional<QString> line = in->Line();
            if (!line)
                return std::nullopt;
            if (positionsOnly)
                continue;
            r.Constants.Amplitude[c] = static_cast<float>(LegacyVal(line->mid(0, 5)));
            r.Constants.Epoch[c] = static_cast<float>(LegacyVal(line->mid(6, 5)));
            r.Constants.Speed[c] = static_cast<float>(LegacyVal(line->mid(12, 11)));
        }
    }
    return f;
}

std::optional<std::vector<NOAATideDataRec>> ReadNOAATideDataFile(const QString& path,
                                                                 const std::vector<NOAATideGageRec>& gages)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines = SplitLines(*bytes);
    if (lines.size() > 32767)
        return std::nullopt;
    // The result is indexed like the gages; a gage without a line keeps a default record. Element
    // 0 exists even with an empty gage list.
    std::vector<NOAATideDataRec> data(gages.empty() ? 1 : gages.size());
    for (const QByteArray& line : lines) {
        // The length is tested before the gage is looked up, so a short line of an unknown gage
        // also rejects the whole file.
        if (line.size() < 414)
            return std::nullopt;
        const QString id = DecodeWindows1252(line.left(7));
        size_t g = 0;
        for (size_t i = 1; i < gages.size(); ++i)
            if (gages[i].GageId == id) {
                g = i;
                break;
            }
        if (g == 0)
            continue;
        NOAATideDataRec r;
        r.GageId = id;
        r.SeriesStart = DecodeWindows1252(line.mid(8, 13));
        for (int h = 0; h < kNOAASeriesHours; ++h) {
            // The blocks follow each other without gaps. For 49 hours the observed groups fill
            // columns 22 to 168, the predicted ones 169 to 315, and the two one-character series
            // 316 to 364 and 365 to 413, which is where the minimum length of 414 comes from.
            r.ObsLevel[h] = DecodeNOAALevel(line.mid(22 + 3 * h, 3));
            r.PredLevel[h] = DecodeNOAALevel(line.mid(169 + 3 * h, 3));
            r.AuxSeries1[h] = static_cast<int16_t>(Code(line, 316 + h) - 32);
            r.AuxSeries2[h] = static_cast<int16_t>(Code(line, 365 + h) - 32);
        }
        r.Sample = line.indexOf("SAMPLE DATA", 414) >= 0;
        // The record lands at its gage's index, so a second line for the same gage replaces the
        // first.
        data[g] = std::move(r);
    }
    return data;
}

// Each early return decides what the next call does: NOAATideDataLoaded becomes -1 only after the
// level file was read or found absent, so after an error, a cancelled choice or a positions-only
// load the next call starts again from the epoch table.
void LoadNOAATideData(TideState& tides, HydroState& flags, const QString& appDir, const NOAATideLoadHooks& hooks,
                      Reporter& reporter)
{
    if (flags.NOAATideDataLoaded == -1)
        return;
    const QString epochPath = ResolveAppPath(appDir, QStringLiteral("yearepoc.cfg"));
    std::optional<YearEpochTable> epochs = ReadYearEpochTable(epochPath);
    if (!epochs) {
        reporter.Message(FileError(epochPath), MsgIcon::Exclamation);
        return;
    }
    tides.Epochs = std::move(*epochs);

    const bool full = flags.NOAATideLoadFull == -1;
    const QString cfg = ResolveAppPath(appDir, QStringLiteral("noaatide.cfg"));
    // Without a gage list only the full load goes on, using the gages already in memory.
    if (!full && !QFileInfo::exists(cfg)) {
        // The gage list is what the positions are read from.
        reporter.Message(FileError(cfg), MsgIcon::Exclamation);
        return;
    }
    if (QFileInfo::exists(cfg)) {
        std::optional<NOAATideGageFile> f = ReadNOAATideGageFile(cfg, !full);
        if (!f) {
            reporter.Message(FileError(cfg), MsgIcon::Exclamation);
            return;
        }
        tides.NOAATideGageCount = f->Count;
        if (!full) {
            tides.NOAATideGagePositions.assign(static_cast<size_t>(f->Count) + 1, {});
            for (int g = 1; g <= f->Count; ++g)
                tides.NOAATideGagePositions[g] = {f->Gages[g].GageLat, f->Gages[g].GageLon};
            // The map layer waits for this flag. The data-loaded flag stays untouched, as no
            // levels were read.
            tides.NOAATidePositionsLoaded = -1;
            return;
        }
        tides.NOAATideGages = std::move(f->Gages);
    }

    const QDateTime now = hooks.Now ? hooks.Now() : QDateTime::currentDateTime();
    // An earlier check lapses when its time is unknown or more than 3600 seconds away; the
    // absolute value also catches a clock that was set back.
    if (tides.TideDataChecked == -1 &&
        (!tides.LastTideCheckTime.isValid() || std::llabs(tides.LastTideCheckTime.secsTo(now)) > 60 * 60))
        tides.TideDataChecked = 0;
    if (tides.TideDataChecked == 0 && flags.LoadOldTideFile == 0) {
        // The request flag is -1 only while the check runs, so code called from the hook can tell
        // this request from others.
        tides.TideDataRequest = -1;
        if (hooks.OnlineCheck)
            hooks.OnlineCheck();
        tides.TideDataRequest = 0;
    }

    const QString tidesDir = ResolveAppPath(appDir, QStringLiteral("tides"));
    QString path = ResolveAppPath(appDir, QStringLiteral("tides/latest.tid"));
    if (flags.LoadOldTideFile == -1) {
        const QString chosen = hooks.ChooseOldFile ? hooks.ChooseOldFile(tidesDir) : QString();
        if (chosen.isEmpty()) {
            flags.LoadOldTideFile = 0;
            return;
        }
        path = chosen;
        // Choosing an old file also switches the gages on.
        flags.NOAATideGagesShown = -1;
    }
    if (!QFileInfo::exists(path)) {
        // The data kept stay, one (possibly empty) record for every gage.
        tides.NOAATideData.resize(std::max<size_t>(tides.NOAATideGages.size(), 1));
        flags.NOAATideDataLoaded = -1;
        return;
    }
    std::optional<std::vector<NOAATideDataRec>> data = ReadNOAATideDataFile(path, tides.NOAATideGages);
    if (!data) {
        reporter.Message(FileError(path), MsgIcon::Exclamation);
        return;
    }
    tides.NOAATideData = std::move(*data);
    // Set only after a good read, so a damaged or missing file does not count as checked here.
    tides.TideDataChecked = -1;
    flags.NOAATideDataLoaded = -1;
}

bool GetTideGageClicked(TideState& tides, float lon, float lat)
{
    float best = 10000.0f;
    size_t at = 0;
    // The bound is the smaller of the stored positions and the count plus one, so a count out of
    // step with the vector cannot index past it; a negative count is taken as 0.
    const size_t last = std::min(tides.NOAATideGagePositions.size(),
                                 static_cast<size_t>(std::max<int>(tides.NOAATideGageCount, 0)) + 1);
    for (size_t i = 1; i < last; ++i) {
        const NOAATideGagePosition& p = tides.NOAATideGagePositions[i];
        const float d = std::fabs(lon - p.Lon) + std::fabs(lat - p.Lat);
        if (d < best) {
            best = d;
            at = i;
        }
    }
    if (at == 0)
        return false;
    const NOAATideGagePosition& p = tides.NOAATideGagePositions[at];
    // Only the nearest gage is tested, each direction by itself: 0.08 and 0.09 degrees off is a
    // hit although the sum is 0.17, while 0.11 in one direction is a miss. A miss leaves the
    // earlier pick unchanged.
    if (std::fabs(lon - p.Lon) > 0.1f || std::fabs(lat - p.Lat) > 0.1f)
        return false;
    tides.SelNOAAGage = static_cast<int16_t>(at);
    return true;
}
