/*
 * Draws the river gages as circles with a legend band along the bottom, and picks the gage under a
 * click. For each filled slot, Draw turns the data time into an age in hours, then age, trend,
 * peak category and map span into a style, which it paints. The clock is read once per draw, so
 * the gages are aged against the same moment. Draw and the click search walk the same slots, and
 * only the click search changes the river state.
 */
#include "hydro/RiverGageLayer.h"

#include <cmath>

#include "basemap/MapColor.h"
#include "basemap/MapExtent.h"
#include "core/NumberText.h"
#include "plot/TextBoxes.h"

namespace {

// RiverGageStyle thins outlines at this span or above and Draw prints labels below it, so both
// switch together; at exactly 11 degrees outlines are thin and there are no labels.
constexpr double kLabelSpanDeg = 11.0;  // labels and wide outlines only when closer in
constexpr uint32_t kRisingColor = LegacyRGB(255, 0, 0, false);
constexpr uint32_t kFallingColor = LegacyRGB(0, 0, 255, false);

}  // namespace

// Both the map circles and the legend keys take their fill from here, so a colour changed here
// stays matched in both.
uint32_t RiverGageCategoryColor(int category)
{
    switch (category) {
        case 1:
            return LegacyRGB(120, 255, 120, false);
        case 2:
            return LegacyRGB(100, 100, 255, false);
        case 3:
            return LegacyRGB(255, 255, 0, false);
        case 4:
            return LegacyRGB(255, 60, 60, false);
        case 5:
            return LegacyRGB(200, 160, 200, false);
        default:
            return mapcolor::White;
    }
}

QString RiverGageCategoryText(int category)
{
    static const char* const kTexts[] = {"> 5 Blo FS", "Below FS",    "Minor Flood",
                                         "Mod. Flood", "Major Flood", "no flood stage"};
    // The range test guards the table index: category 1 reads entry 0 and 6 reads entry 5.
    return category >= 1 && category <= 6 ? QLatin1String(kTexts[category - 1]) : QString();
}

std::optional<QDateTime> GageDataTime(const QString& dataTime, const QDateTime& utcNow)
{
    // With at least seven characters, the last two (the hour) cannot overlap the day at positions
    // 3 and 4.
    if (dataTime.size() < 7 || !utcNow.isValid())
        return std::nullopt;
    bool okM = false;
    bool okD = false;
    const int month = dataTime.left(2).toInt(&okM);
    const int day = dataTime.mid(3, 2).toInt(&okD);
    if (!okM || !okD)
        return std::nullopt;
    const double hours = LegacyVal(dataTime.right(2));
    // Written as a negated range so that a NaN would be refused too.
    if (!(hours >= 0 && hours < 24))
        return std::nullopt;
    const QDateTime now = utcNow.toUTC();
    // A slow clock may trail the stamp of data just fetched; within a day the
    // stamp still counts as now rather than a year ago.
    const QDateTime latest = now.addSecs(24 * 3600);
    // Newest year first; a 29 February stamp looks back to the last leap year.
    for (int year = now.date().year() + 1; year >= now.date().year() - 8; --year) {
        // Read on 1 January 2024, "12/31/23" is tried as 2025 and 2024, both beyond the limit, and
        // then settles on 31 December 2023 at 23 UTC. Years in which the date does not exist are
        // skipped.
        const QDate date(year, month, day);
        if (!date.isValid())
            continue;
        const QDateTime t = QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(static_cast<int64_t>(hours) * 3600);
        if (t <= latest)
            return t;
    }
    return std::nullopt;
}

std::optional<int> GageDataAgeHours(const QString& dataTime, const QDateTime& utcNow)
{
    const std::optional<QDateTime> t = GageDataTime(dataTime, utcNow);
    if (!t)
        return std::nullopt;
    QDateTime now = utcNow.toUTC();
    // The stamp lies on a whole hour, so cutting the minutes here makes the division exact: data
    // of 12 UTC are 2 hours old at 14:59. A stamp ahead of the clock gives a negative age.
    now.setTime(QTime(now.time().hour(), 0));
    return static_cast<int>(t->secsTo(now) / 3600);
}

// The steps run from weakest to strongest, later ones overwriting earlier ones. A gage without
// data starts at radius 0.03, but once its stamp is 72 hours old it ends at 0.035 like other old
// gages.
GageSymbolStyle RiverGageStyle(const RiverGageRec& g, int age, double span)
{
    GageSymbolStyle s;
    s.Fill = RiverGageCategoryColor(g.PeakCategory);
    s.Outline = g.StageTrend == 1 ? kRisingColor : g.StageTrend == -1 ? kFallingColor : mapcolor::Black;
    s.Width = 2;
    if (g.HasData == 0) {
        s.Outline = mapcolor::Black;
        s.Width = 1;
        s.Fill = mapcolor::White;
        s.Radius = 0.03;
    } else {
        s.Radius = g.NoForecast == -1 ? 0.035 : 0.05;
    }
    const int a = std::abs(age);
    if (a >= 72) {
        s.Fill = mapcolor::White;
        s.Outline = mapcolor::Black;
        s.Radius = 0.035;
        s.Width = 1;
    } else if (a > 30) {
        s.Width = 1;
    }
    if (span >= kLabelSpanDeg)
        s.Width = 1;
    return s;
}

QString RiverGageLegendTitle(const RiverState& river)
{
    // A sample set drops the service's name: the title keeps its length, so
    // the legend beside it keeps its place.
    return river.RiverGagesSample ? QStringLiteral("SAMPLE DATA Peak Stages:")
                                  : QStringLiteral("NWS Forecast Peak Stages:");
}

bool RiverGageLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.hydro.FloodMode == -1 && ctx.view.hydro.RiverGageConfigLoaded == -1;
}

QString RiverGageLabel(const RiverGageRec& gage)
{
    return gage.NWSId.left(4);
}

void RiverGageLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    const MapExtent& e = ctx.transform.Extent();
    const double span = SpanLonDeg(e);
    const double spanLat = SpanLatDeg(e);
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTimeUtc();

    // Slot 0 is unused, so the end is the count plus one, held to the slots that exist. A negative
    // count becomes 0 and the loop does not run.
    const size_t last = std::min(river_.RiverGages.size(), static_cast<size_t>(std::max(river_.RiverGageCount, 0)) + 1);
    for (size_t i = 1; i < last; ++i) {
        const RiverGageRec& g = river_.RiverGages[i];
        // A slot no gage block filled has no position or time: nothing to draw.
        if (g.NWSId.isEmpty())
            continue;
        const std::optional<int> age = GageDataAgeHours(g.DataTime, now);
        // Without a valid data time there is no age to style by, so the gage is left off the map.
        if (!age)
            continue;
        const GageSymbolStyle s = RiverGageStyle(g, *age, span);
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(s.Fill);
        c.SetDrawWidth(static_cast<int16_t>(s.Width));
        c.Circle(g.GageLon, g.GageLat, s.Radius, s.Outline);
        if (span < kLabelSpanDeg) {
            c.SetForeColor(mapcolor::Black);
            // Longitude is west-positive, so subtracting moves the label east of the gage; adding
            // latitude moves it north.
            c.SetCurrentPos(g.GageLon - 0.07, g.GageLat + 0.05);
            c.Print(RiverGageLabel(g));
        }
        c.SetDrawWidth(1);
        c.SetFillStyle(MapCanvas::FillSolid);
    }

    // The legend band.
    DrawAnnotateBox(c, 1, 2);
    c.SetFontSize(8);
    c.SetForeColor(mapcolor::Black);
    // The pixel offsets are turned into degrees so the band's text keeps its height at any zoom;
    // the absolute value keeps them upward whatever the sign of the scale.
    const double textLat = e.BottomLat + std::abs(ctx.transform.DegPerPixY() * 15.0);
    const double keyLat = e.BottomLat + std::abs(ctx.transform.DegPerPixY() * 8.0);
    c.SetCurrentPos(e.LeftLon - span / 50, textLat);
    c.Print(RiverGageLegendTitle(river_));
    const int screen = ctx.view.window.ScreenResClass;
    // The spacing also decides whether the trend keys fit. At span / 10 they start at 8.0, 8.7 and
    // 9.4 tenths of the width; at span / 8 the first would already start on the right edge, so the
    // lower screen classes leave them out.
    const double u = screen <= 2 ? span / 8 : span / 10;
    const double keyRadius = spanLat / 140;
    c.SetDrawWidth(1);
    for (int k = 1; k <= 5; ++k) {
        const double x = e.LeftLon - u * (k + 1);
        c.SetForeColor(mapcolor::Black);
        c.SetCurrentPos(x, textLat);
        c.Print(RiverGageCategoryText(k));
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(RiverGageCategoryColor(k));
        c.Circle(x + 0.15 * u, keyLat, keyRadius, RiverGageCategoryColor(k));
    }
    if (screen >= 3) {
        struct Trend {
            const char* text;
            double at;
            uint32_t color;
        };
        const Trend trends[] = {{"Rising", 8.0, LegacyRGB(200, 20, 20, false)},
                                {"Falling", 8.7, kFallingColor},
                                {"Steady", 9.4, mapcolor::Black}};
        // Trend is shown by the outline alone, so these keys are drawn hollow; the solid fill is
        // put back after the loop.
        c.SetFillStyle(MapCanvas::FillTransparent);
        for (const Trend& t : trends) {
            const double x = e.LeftLon - u * t.at;
            c.SetForeColor(mapcolor::Black);
            c.SetCurrentPos(x, textLat);
            c.Print(QLatin1String(t.text));
            c.SetDrawWidth(2);
            c.Circle(x + 0.15 * u, keyLat, keyRadius, t.color);
            c.SetDrawWidth(1);
        }
        c.SetFillStyle(MapCanvas::FillSolid);
    }
    c.SetForeColor(mapcolor::Black);
}

int GetRiverGageClicked(float lon, float lat, RiverState& river)
{
    float best = 10000.0f;
    size_t at = 0;
    const size_t last = std::min(river.RiverGages.size(), static_cast<size_t>(std::max(river.RiverGageCount, 0)) + 1);
    for (size_t i = 1; i < last; ++i) {
        const RiverGageRec& g = river.RiverGages[i];
        if (g.NWSId.isEmpty())
            continue;
        const float d = std::fabs(lon - g.GageLon) + std::fabs(lat - g.GageLat);
        // The strict comparison keeps the lower slot when two gages are equally near.
        if (d < best) {
            best = d;
            at = i;
        }
    }
    if (at == 0)
        return 0;
    const RiverGageRec& g = river.RiverGages[at];
    // Each axis is tested by itself, not the sum used for the search: a click 0.05 degrees off on
    // both axes picks the gage, one 0.07 off on a single axis does not.
    if (std::fabs(lon - g.GageLon) > 0.06f || std::fabs(lat - g.GageLat) > 0.06f)
        return 0;
    river.SelRiverGage = static_cast<int16_t>(at);
    return static_cast<int>(at);
}
