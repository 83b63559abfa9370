/*
 * Rates each site's strike probability against the largest value possible at its lead time, then
 * colours the sites by their share of the best rating. Draw goes over the sites twice, because no
 * box colour can be chosen before the best ratio of all sites is known. The first pass chains
 * ProbLeadHour, MaxPossibleProb and ProbRatio; the second turns the ratios into class values and
 * colours. The notice function stays apart from drawing and records in the plot state which
 * advisory it last reported.
 */
#include "plot/StrikeProbLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "basemap/MapColor.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "core/Settings.h"
#include "plot/CaptionText.h"
#include "plot/TextBoxes.h"
#include "track/TrackGeometry.h"

namespace {

constexpr uint32_t kVeryHigh = LegacyRGB(255, 160, 160, true);
constexpr uint32_t kHigh = 0x00FFFF;
constexpr uint32_t kMedium = LegacyRGB(200, 200, 255, true);
constexpr uint32_t kLow = 0xFFFFFF;

}  // namespace

int ProbLeadHour(float siteLat, float siteLon, const TrackState& tr)
{
    // The cosine factor is taken at the latitude halfway between site and storm, so one flat
    // distance serves both ends. A distance of 2.4 degrees counts as 2, that is 120 nm, which a
    // steady 12 knots covers at hour 10.
    const float lat0 = tr.HourlyLat[0], lon0 = tr.HourlyLon[0];
    const double factor = CosLatFactorFor((siteLat + lat0) / 2);
    const double dist = FlatDistanceDeg(lat0, lon0, siteLat, siteLon, factor);
    const int64_t distNm = RoundHalfEven(dist) * 60;
    int64_t total = 0;
    for (int h = 1; h <= 72; ++h) {
        // The total is rounded again every hour, so speeds under half a knot add nothing however
        // long they last.
        total = RoundHalfEven(total + static_cast<double>(tr.HourlySpeed[h]));
        if (total >= distNm)
            return h;
    }
    return 72;
}

int MaxPossibleProb(int h)
{
    // Straight pieces that meet at hours 12, 24, 36 and 48 with 60, 35, 20 and 13 percent. Hour 6
    // gives 40 x 6 / 12 + 60 = 80; past hour 60 the starting value of 10 stays.
    double p = 10;
    if (h <= 12)
        p = 40.0 * (12 - h) / 12 + 60;
    else if (h <= 24)
        p = 25.0 * (24 - h) / 12 + 35;
    else if (h <= 36)
        p = 15.0 * (36 - h) / 12 + 20;
    else if (h <= 48)
        p = 7.0 * (48 - h) / 12 + 13;
    else if (h <= 60)
        p = 2.0 * (60 - h) / 12 + 11;
    return static_cast<int>(RoundHalfEven(p));
}

int ProbRatio(int prob, int maxPossible)
{
    if (prob > 100 || prob <= 0 || maxPossible <= 0)
        return 0;
    // 20 percent where 35 is possible gives 57. The cap holds a stored probability above the
    // possible one at 100.
    return static_cast<int>(std::min<int64_t>(RoundHalfEven(static_cast<double>(prob) / maxPossible * 100), 100));
}

int ProbClassValue(int ratio, int best)
{
    // The best site itself gets 100; a ratio of 57 against a best of 76 gives 75, a yellow box. A
    // best of 0 must not reach the division.
    return best > 0 ? static_cast<int>(RoundHalfEven(static_cast<double>(ratio) / best * 100)) : 0;
}

uint32_t ProbClassColor(int c)
{
    if (c >= 80)
        return kVeryHigh;
    if (c >= 60)
        return kHigh;
    if (c >= 40)
        return kMedium;
    return kLow;
}

QString StrikeProbCaption(const AdvyRec& advy, const QString& stormName)
{
    const QString head = TrimRight(stormName) + QStringLiteral(" #") + QStringLiteral(" %1").arg(advy.AdvyNumber);
    // The sample caption is no longer than the plain one: the legend that
    // follows on the band keeps its place clear.
    if (HasSampleStrikeProbs(advy))
        return SampleLead(true) + head + QStringLiteral(" Strike Probs (Color=Actual/Possible)");
    return head + QStringLiteral(" Strike Probabilities (Color=Ratio:Actual/Possible)");
}

QString ProbText(int prob)
{
    return prob == 0 || prob > 100 ? QStringLiteral("-") : QString::number(prob) + '%';
}

bool ProbabilitiesNotReceived(const AdvyRec& advy)
{
    return advy.Probs[1] == 101;
}

bool StrikeProbLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.plot.ProbabilitiesOn != 0;
}

void StrikeProbLayer::Draw(PlotContext& ctx)
{
    PlotView& v = ctx.view;
    // The lead hours are computed from the hourly track, so without one nothing can be rated.
    if (!v.HasTrack())
        return;
    MapCanvas& c = ctx.canvas;
    const MapTransform& t = ctx.transform;
    const AdvyRec& advy = v.Active();
    const auto& sites = v.core.Tables.ProbSites;
    const bool notReceived = ProbabilitiesNotReceived(advy);

    // Sites count from 1, as in the tables; element 0 stays unused.
    std::array<int, kProbSiteCount + 1> ratio{};
    int best = 0;
    for (int i = 1; i <= kProbSiteCount; ++i) {
        const int lead = ProbLeadHour(sites[i].Lat, sites[i].Lon, v.track);
        ratio[i] = ProbRatio(advy.Probs[i], MaxPossibleProb(lead));
        best = std::max(best, ratio[i]);
    }
    for (int i = 1; i <= kProbSiteCount; ++i) {
        const uint32_t box = ProbClassColor(ProbClassValue(ratio[i], best));
        DoTextBox(c, sites[i].Lon, sites[i].Lat, ProbText(advy.Probs[i]), mapcolor::Black, box, -2, 0);
    }

    const MapExtent& e = t.Extent();
    const double span = v.map.MapSpanDeg;
    DrawAnnotateBox(c, 1, 2);
    // Top of the band's single 15-pixel line, measured up from the bottom edge.
    const double b = e.BottomLat + std::abs(15.0 * t.DegPerPixY());
    c.SetFontSize(8);
    // Longitude grows to the west, so subtracting from the left edge moves right, here by a
    // fiftieth of the span.
    c.SetCurrentPos(e.LeftLon - span / 50, b);
    c.Print(StrikeProbCaption(advy, v.core.AdvyRecs[1].StormName));
    if (notReceived) {
        // The map says what the message box said once: the legend would
        // describe colours no site can have.
        c.SetCurrentPos(e.LeftLon - span * 6 / 10, b);
        c.Print(QStringLiteral("NOT RECEIVED with this advisory"));
        return;
    }
    static const char* const kLabels[4] = {"Low", "Medium", "High", "Very High"};
    static constexpr uint32_t kColors[4] = {kLow, kMedium, kHigh, kVeryHigh};
    for (int k = 1; k <= 4; ++k) {
        // The four labels start at 60, 70, 80 and 90 percent of the span from the left edge.
        const double x = e.LeftLon - span * (5 + k) / 10;
        c.SetCurrentPos(x, b);
        c.Print(QString::fromLatin1(kLabels[k - 1]));
        c.SetFillStyle(MapCanvas::FillSolid);
        c.SetFillColor(kColors[k - 1]);
        const int x0 = RoundPixel(t.X(x) - 12);
        const int y0 = RoundPixel(t.Y(b) + 7);
        c.SelectSolidBrush(kColors[k - 1]);
        const bool drawn = c.Rectangle(x0 - 4, y0 - 4, x0 + 7, y0 + 4);
        // The brush goes back before the result is tested, so that the early return does not leave
        // the legend colour selected.
        c.SelectCanvasBrush();
        if (!drawn)
            return;
    }
}

std::optional<QString> ProbabilitiesNotReceivedNotice(PlotView& v)
{
    if (v.plot.ProbabilitiesOn == 0 || !v.HasAdvisory() || !ProbabilitiesNotReceived(v.Active()))
        return std::nullopt;
    PlotState& p = v.plot;
    // The index alone is not enough, since another storm file can have the same one. Only the
    // latest pair is remembered.
    if (p.ProbNoticeAdvy == v.core.ActiveAdvy && p.ProbNoticeStormFile == v.core.ActiveStormFile)
        return std::nullopt;
    p.ProbNoticeAdvy = static_cast<int16_t>(v.core.ActiveAdvy);
    p.ProbNoticeStormFile = v.core.ActiveStormFile;
    const AdvyRec& a = v.Active();
    const QChar cr(13);
    // The name is padded or cut to exactly 12 characters.
    return QStringLiteral("The Official Strike Probabilities for ") + a.StormName.leftJustified(12, ' ', true) +
           QStringLiteral(" # ") + QString::number(a.AdvyNumber) + cr +
           QStringLiteral(" had not been received at the time you downloaded this file. ") + cr +
           QStringLiteral(" Center transmits them on average 10-15 mins. later than the ") + cr +
           QStringLiteral(" Forecast/Advisory data. A later download of this same storm ") + cr +
           QStringLiteral(" file should contain these probabilities. ");
}
