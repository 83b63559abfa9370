/*
 * Reads the stage file in two steps: the bytes are first parsed into separate records, and only a
 * complete parse is merged into the gages. Merging derives each gage's flags, category and trend
 * from its new stages and its configured flood stages, so the configuration must be loaded first.
 * RiverGageDataLoaded ties reading to the online check: a complete read sets it, and a check that
 * has become due clears it.
 */
#include "hydro/RiverStageFile.h"

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"

// Items are known only by their position, so after one bad item nothing later can be placed; each
// early return leaves Ok false.
RiverStageParse ParseRiverStageFile(const QByteArray& bytes)
{
    RiverStageParse out;
    ItemReader r(bytes);
    const auto n = r.Int16();
    if (!n || *n < 0)
        return out;
    out.Records.reserve(static_cast<size_t>(*n));
    auto real = [&r](float& v) {
        const auto x = r.Real();
        if (!x)
            return false;
        v = static_cast<float>(*x);
        return true;
    };
    auto int16 = [&r](int16_t& v) {
        const auto x = r.Int16();
        if (!x)
            return false;
        v = *x;
        return true;
    };
    for (int k = 0; k < *n; ++k) {
        RiverStageRecord rec;
        const auto id = r.Text();
        if (!id)
            return out;
        rec.Id = *id;
        // Set before the remaining items are read, so that a failure in one of them can name this
        // gage.
        out.FailedId = rec.Id;
        const auto time = r.Text();
        if (!time)
            return out;
        rec.DataTime = *time;
        for (float& v : rec.Observed)
            if (!real(v))
                return out;
        if (!int16(rec.ForecastStartHour))
            return out;
        for (float& v : rec.Forecast)
            if (!real(v))
                return out;
        if (!int16(rec.RainGroup1Hour))
            return out;
        for (float& v : rec.RainGroup1)
            if (!real(v))
                return out;
        if (!int16(rec.RainGroup2Hour))
            return out;
        for (float& v : rec.RainGroup2)
            if (!real(v))
                return out;
        out.Records.push_back(std::move(rec));
    }
    out.Ok = true;
    out.FailedId.clear();
    return out;
}

// Later tests overwrite earlier ones. With stages 20, 25 and 30, a peak of 14.9 gives 1, 15 gives
// 2, 20 gives 3, 26 gives 4 and 31 gives 5.
int16_t RiverFloodCategory(float peak, float floodStage, float moderateStage, float majorStage)
{
    const float below = floodStage - 5.0f;
    int16_t cat = 0;
    if (!(floodStage > 0.0f))
        cat = kRiverNoFloodStage;  // a 0 stage would make every peak a flood
    else if (peak < below)
        cat = 1;
    else if (peak < floodStage)
        cat = 2;
    else
        cat = 3;
    if (moderateStage > 0.0f && peak >= moderateStage)
        cat = 4;
    if (majorStage > 0.0f && peak >= majorStage)
        cat = 5;
    return cat;
}

int16_t RiverStageTrend(float latest, float sixHoursEarlier)
{
    // A 0 stands for a missing value; comparing it with a real stage would show a false rise or
    // fall.
    if (latest == 0.0f || sixHoursEarlier == 0.0f)
        return 0;
    const float d = latest - sixHoursEarlier;
    if (d > 0.2f)
        return 1;
    if (d < -0.2f)
        return -1;
    return 0;
}

void ApplyRiverStageRecord(const RiverStageRecord& rec, RiverGageRec& g)
{
    g.HasData = -1;
    g.DataTime = FixedWidth(rec.DataTime, 8);
    bool observed = false;
    for (size_t k = 0; k < rec.Observed.size(); ++k) {
        const float v = rec.Observed[k];
        if (v != 0.0f)
            observed = true;
        g.ObservedStages[k] = v < -10.0f ? 0.0f : v;
    }
    g.ForecastStartHour = rec.ForecastStartHour;
    bool forecast = false;
    for (size_t k = 0; k < rec.Forecast.size(); ++k) {
        g.ForecastStages[k] = rec.Forecast[k];
        if (rec.Forecast[k] != 0.0f)
            forecast = true;
    }
    g.NoForecast = observed && !forecast ? -1 : 0;
    if (!observed && !forecast)
        g.HasData = 0;

    // The peak is the latest observed stage or a higher forecast one; earlier observed stages do
    // not count. Latest 12 with a highest forecast of 18 gives 18. This reads the gage's stored
    // stages, so it must follow both loops above.
    float peak = g.ObservedStages[0];
    for (float f : g.ForecastStages)
        if (f > peak)
            peak = f;
    g.PeakCategory = RiverFloodCategory(peak, g.FloodStage, g.CategoryStages[2], g.CategoryStages[3]);
    g.StageTrend = RiverStageTrend(g.ObservedStages[0], g.ObservedStages[6]);

    g.RainGroup1Hour = rec.RainGroup1Hour;
    g.RainGroup2Hour = rec.RainGroup2Hour;
    for (size_t k = 0; k < 4; ++k) {
        // The record counts its rainfall amounts from 0, the gage from 1.
        g.RainGroup1[k + 1] = std::min(rec.RainGroup1[k], 1.0f);
        g.RainGroup2[k + 1] = std::min(rec.RainGroup2[k], 1.0f);
    }
}

QString RiverStagePath(const QString& appDir)
{
    return ResolveAppPath(appDir, QStringLiteral("rain/latest.riv"));
}

bool RiverGageCheckDue(RiverState& river, const QDateTime& now)
{
    if (river.RiverGageDataLoaded == -1) {
        const bool stale =
            !river.LastGageCheckTime.isValid() || std::llabs(river.LastGageCheckTime.secsTo(now) / 60) > 60;
        if (stale)
            river.RiverGageDataLoaded = 0;
    }
    return river.RiverGageDataLoaded == 0;
}

bool ReadRiverStageFile(const QString& path, RiverState& river, Reporter& reporter)
{
    const auto bytes = ReadFileBytes(path);
    RiverStageParse p;
    if (bytes)
        p = ParseRiverStageFile(*bytes);
    // An unreadable file leaves the default parse with Ok false, so it ends in the same message,
    // with an empty gage name.
    if (!p.Ok) {
        reporter.Message(QStringLiteral(" An error was generated loading file ") + path +
                             QStringLiteral(" Error was in Gage ") + p.FailedId +
                             QStringLiteral(" Try re-downloading the LATEST.riv file"),
                         MsgIcon::None);
        return false;
    }
    const size_t last = std::min(river.RiverGages.size(), static_cast<size_t>(std::max(river.RiverGageCount, 0)) + 1);
    for (const RiverStageRecord& rec : p.Records) {
        for (size_t j = 1; j < last; ++j) {
            if (river.RiverGages[j].NWSId == rec.Id && !rec.Id.isEmpty()) {
                // If the file repeats an identifier, the later record overwrites the earlier one
                // in the same slot.
                ApplyRiverStageRecord(rec, river.RiverGages[j]);
                break;
            }
        }
    }
    river.RiverGageDataLoaded = -1;
    return true;
}
