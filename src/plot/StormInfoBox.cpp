/*
 * Builds the text and legend of the storm box from the plot view, then measures, places and paints
 * it in map degrees. Menu commands and the title-panel switch change only the PlotState fields; a
 * later Draw reads them, rebuilds the lines and writes the clamped place back. The place is the
 * text's top left corner, as fractions measured from the map's right and bottom edges, because
 * longitude here grows westward.
 */
#include "plot/StormInfoBox.h"

#include <algorithm>
#include <cmath>

#include "basemap/MapColor.h"
#include "core/NumberText.h"
#include "plot/CaptionText.h"
#include "plot/PlotNumbers.h"
#include "plot/PlotState.h"
#include "plot/WarningList.h"
#include "track/TrackGeometry.h"

namespace {

QString Wrap(const QString& s)
{
    return QStringLiteral("  ") + s + QStringLiteral("  ");
}
// The leading blanks leave room for the symbol, which Draw places within the first eight blank
// widths of the line.
QString SymbolLine(const QString& s)
{
    return QString(11, ' ') + s + QStringLiteral("  ");
}

}  // namespace

QString StormTypeWord(int kt, int basin)
{
    if (kt < 34)
        return QStringLiteral("Depression");
    if (kt < 64)
        return QStringLiteral("Tropical Storm");
    return basin == 4 || basin == 5 ? QStringLiteral("Typhoon") : QStringLiteral("Hurricane");
}

QString NameCase(const QString& stored)
{
    // Trimming comes first so that a name of blanks only becomes empty, which BuildInfoBoxLines
    // tests for.
    const QString t = TrimRight(stored);
    if (t.isEmpty())
        return t;
    return t.left(1).toUpper() + t.mid(1).toLower();
}

QString OneDecimalMask(double value)
{
    // Rounding to tenths before formatting settles ties to the even digit: 25.25 gives 252.5, then
    // 252, and prints as 25.2.
    QString s = QString::number(RoundHalfEven(value * 10) / 10.0, 'f', 1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

QString CurrentLocationLine(float lat, float lon)
{
    QString s = QStringLiteral("Current Location ") + OneDecimalMask(std::abs(lat)) +
                (lat >= 0 ? QStringLiteral(" N  ") : QStringLiteral(" S  "));
    // Longitudes run west-positive past 180, so 190 prints as 170.0 E.
    if (lon > 180)
        s += OneDecimalMask(360 - lon) + QStringLiteral(" E");
    else
        s += OneDecimalMask(lon) + QStringLiteral(" W");
    return s;
}

InfoBoxLines BuildInfoBoxLines(const PlotView& v)
{
    InfoBoxLines b;
    // The technical style takes its text from the title panel and returns before the advisory or
    // track is read, so it also works with no track loaded.
    if (v.plot.InfoBoxTechnical == -1) {
        const auto& t = v.plot.TitlePanelTexts;
        b.Header = {Wrap(t[0]), Wrap(t[1])};
        for (int i = 2; i < 6; ++i) {
            b.Detail.push_back(Wrap(t[i]));
            // Draw indexes Symbols by detail line, so even a line without a symbol needs an entry.
            b.Symbols.push_back(InfoSymbol::None);
        }
        return b;
    }
    // The hour indexes the hourly arrays below and must be clamped first.
    const int h = std::clamp<int>(v.DisplayHour, 0, kTrackHours - 1);
    const AdvyRec& advy = v.Active();
    const TrackState& tr = v.track;
    // The wind of the displayed hour picks the type word, so a storm forecast to strengthen from
    // 60 to 70 kt changes its title between those hours.
    const int wind = tr.HourlyMaxWind[h];
    const QString name = NameCase(advy.StormName);
    QString first = StormTypeWord(wind, v.core.ActiveBasin);
    if (!name.isEmpty())
        first += ' ' + name;
    const HourDateText when = FormatHourDateText(v.core.Time, h);
    b.Header = {Wrap(first), Wrap(when.DateText), Wrap(when.HourText + ' ' + when.DayName)};

    const auto addDetail = [&](const QString& s, InfoSymbol sym) {
        b.Detail.push_back(s);
        b.Symbols.push_back(sym);
    };
    addDetail(Wrap(CurrentLocationLine(tr.HourlyLat[h], tr.HourlyLon[h])), InfoSymbol::None);
    addDetail(Wrap(QStringLiteral("Max Sustained Wind ") + DigitMask(KtToRoundedMph(wind)) + QStringLiteral("mph")),
              InfoSymbol::None);
    // Hour 0 takes the advisory's own speed, later hours the track's. 10 kt gives 11.508, shown as
    // 12 mph.
    const double speedKt = h == 0 ? advy.MoveSpeed : tr.HourlySpeed[h];
    addDetail(Wrap(QStringLiteral("Current Movement ") + DigitMask(static_cast<int>(RoundHalfEven(speedKt * 1.1508))) +
                   QStringLiteral("mph")),
              InfoSymbol::None);
    if (v.BriefingMode == -1) {
        addDetail(SymbolLine(QStringLiteral("Current Location")), InfoSymbol::CurrentLocation);
        addDetail(SymbolLine(QStringLiteral("Forecast Positions")), InfoSymbol::ForecastPositions);
        addDetail(SymbolLine(QStringLiteral("Potential Track Area")), InfoSymbol::TrackArea);
    }
    if (v.plot.ShowWarnStripes != 0) {
        static constexpr InfoSymbol kSyms[4] = {InfoSymbol::HuWarning, InfoSymbol::HuWatch, InfoSymbol::TsWarning,
                                                InfoSymbol::TsWatch};
        // Searching by type lists a kind once however many entries the advisory has, in fixed
        // order; type 3 takes kSyms[2], the tropical storm warning.
        for (int type = 1; type <= 4; ++type)
            if (std::find(advy.WarnType.begin(), advy.WarnType.end(), type) != advy.WarnType.end())
                addDetail(SymbolLine(QString::fromLatin1(kWarnCaptions[type - 1])), kSyms[type - 1]);
    }
    return b;
}

float ClampInfoBoxFraction(float pos, double size)
{
    // The upper limit is applied last and wins: size 0.3 moves 0.1 to 0.32, but size 0.96 gives
    // 0.98 and then 0.97. A place already at or above the size gets no extra margin.
    if (pos < size)
        pos = static_cast<float>(size + 0.02);
    if (pos > 0.97f)
        pos = 0.97f;
    return pos;
}

bool StormInfoBoxLayer::IsOn(const PlotContext& ctx) const
{
    return ctx.view.plot.InfoBoxOn != 0;
}

void StormInfoBoxLayer::Draw(PlotContext& ctx)
{
    MapCanvas& c = ctx.canvas;
    PlotView& v = ctx.view;
    if (!v.HasTrack() && v.plot.InfoBoxTechnical != -1)
        return;
    const MapTransform& t = ctx.transform;
    const MapExtent& e = t.Extent();
    // Plot sets both spans from this same extent before the layers are drawn; they are divisors
    // below, hence the zero test.
    const double spanX = v.map.MapSpanDeg, spanY = v.map.MapSpanLatDeg;
    if (spanX == 0 || spanY == 0)
        return;
    const InfoBoxLines lines = BuildInfoBoxLines(v);
    const WarnColors colors = WarnKindColors();

    // Typeface and weight must be set before measuring, since text sizes depend on them.
    c.SetFontBold(true);
    c.SetForeColor(mapcolor::Black);
    c.SetFontName(QStringLiteral("Arial"));

    const QChar cr(13);
    // Each block is measured at the size it is printed in, 12 points for the header and 10 for the
    // detail; the box takes the wider width and the summed heights.
    c.SetFontSize(12);
    const QString header = QStringList(lines.Header.begin(), lines.Header.end()).join(cr);
    const double w1 = std::abs(c.TextWidth(header)), h1 = std::abs(c.TextHeight(header));
    const double l1 = std::abs(c.TextHeight(QStringLiteral("TEST")));
    const double g = l1 / 3;
    c.SetFontSize(10);
    const QString detail = QStringList(lines.Detail.begin(), lines.Detail.end()).join(cr);
    const double w2 = lines.Detail.empty() ? 0 : std::abs(c.TextWidth(detail));
    const double h2 = lines.Detail.empty() ? 0 : std::abs(c.TextHeight(detail));
    const double l2 = std::abs(c.TextHeight(QStringLiteral("TEST")));
    const double w = std::max(w1, w2), h = h1 + h2;

    // These are references, so clamping also changes the stored place. With a span of 20 degrees
    // and a width of 5, a stored 0.1 is below 0.25 and becomes 0.27: the left edge lies 5.4
    // degrees from the map's right edge and the box ends 0.4 degrees inside it.
    float& posX = v.plot.InfoBoxPosX;
    float& posY = v.plot.InfoBoxPosY;
    posX = ClampInfoBoxFraction(posX, w / spanX);
    // The height includes the margin g above and below the text.
    posY = ClampInfoBoxFraction(posY, (2 * g + h) / spanY);
    const double left = e.RightLon + posX * spanX;
    const double top = e.BottomLat + posY * spanY;

    c.SetFillColor(mapcolor::White);
    c.SetFillStyle(MapCanvas::FillSolid);
    // The solid white box goes first, as it would cover the text. Subtracting from a longitude
    // moves right.
    c.LineBox(left, top + g, left - w, top - h - g, mapcolor::Black);

    c.SetFontSize(12);
    for (size_t i = 0; i < lines.Header.size(); ++i) {
        c.SetCurrentPos(left, top - i * l1);
        c.Print(lines.Header[i]);
    }
    c.SetFontSize(10);
    const double dtop = top - h1;
    // Degrees per pixel, so the round symbols keep radii of 6 and 3 pixels at any zoom.
    const double u = std::abs(t.DegPerPixY());
    // Longitude n blanks in from the left edge, measured in the current font; it relies on the 10
    // point size set above.
    const auto xs = [&](int n) { return left - std::abs(c.TextWidth(QString(n, ' '))); };
    for (size_t k = 0; k < lines.Detail.size(); ++k) {
        const double yk = dtop - k * l2;
        c.SetCurrentPos(left, yk);
        c.Print(lines.Detail[k]);
        c.SetDrawWidth(1);
        const double sx = left - std::abs(c.TextWidth(QStringLiteral("TS")));
        const double sy = yk - l2 / 2;
        switch (lines.Symbols[k]) {
            case InfoSymbol::None:
                break;
            case InfoSymbol::CurrentLocation:
                // The yellow disc precedes the black dot, which it would hide. The last circle is
                // transparent to keep both, and lays a black rim over the red one.
                c.SetFillStyle(MapCanvas::FillSolid);
                c.SetFillColor(mapcolor::Yellow);
                c.Circle(sx, sy, 6 * u, mapcolor::Red);
                c.SetFillColor(mapcolor::Black);
                c.Circle(sx, sy, 3 * u, mapcolor::Black);
                c.SetFillStyle(MapCanvas::FillTransparent);
                c.Circle(sx, sy, 6 * u, mapcolor::Black);
                break;
            case InfoSymbol::ForecastPositions:
                if (v.BriefingLessSpecific == -1) {
                    c.SetFillStyle(MapCanvas::FillTransparent);
                    c.Circle(sx, sy, 6 * u, kExtendedFcstColor);
                } else {
                    c.SetFillStyle(MapCanvas::FillSolid);
                    c.SetFillColor(mapcolor::Black);
                    c.Circle(sx, sy, 6 * u, mapcolor::Black);
                }
                break;
            case InfoSymbol::TrackArea:
                // Five lines close a small cone: a point at the lower left, widening to a blunt
                // right end with cut corners.
                c.Line(xs(8), yk - 0.8 * l2, xs(3), yk, mapcolor::Black);
                c.Line(xs(3), yk, xs(2), yk - 0.2 * l2, mapcolor::Black);
                c.Line(xs(2), yk - 0.2 * l2, xs(2), yk - 0.6 * l2, mapcolor::Black);
                c.Line(xs(2), yk - 0.6 * l2, xs(3), yk - 0.8 * l2, mapcolor::Black);
                c.Line(xs(3), yk - 0.8 * l2, xs(8), yk - 0.8 * l2, mapcolor::Black);
                c.SetForeColor(mapcolor::Black);
                break;
            case InfoSymbol::HuWarning:
            case InfoSymbol::HuWatch: {
                const bool warning = lines.Symbols[k] == InfoSymbol::HuWarning;
                const uint32_t col = warning ? colors.HurricaneWarning : colors.HurricaneWatch;
                c.SetFillStyle(MapCanvas::FillSolid);
                c.SetFillColor(col);
                // Hurricane swatches fill the middle 0.6 of the line height; the tropical storm
                // ones below fill only a third, so the kinds differ in thickness as well as color.
                c.LineBox(xs(7), yk - l2 / 5, xs(2), yk - 0.8 * l2, col);
                c.SetForeColor(mapcolor::Black);
                break;
            }
            case InfoSymbol::TsWarning:
            case InfoSymbol::TsWatch: {
                const uint32_t col = lines.Symbols[k] == InfoSymbol::TsWarning ? colors.TSWarning : colors.TSWatch;
                c.SetFillStyle(MapCanvas::FillSolid);
                c.SetFillColor(col);
                c.LineBox(xs(7), yk - l2 / 3, xs(2), yk - 2 * l2 / 3, col);
                c.SetForeColor(mapcolor::Black);
                break;
            }
        }
    }
    // Later layers share this canvas, so the bold Arial must not stay set; Plot starts them in
    // plain black Times New Roman.
    c.SetFontSize(8);
    c.SetFontBold(false);
    c.SetForeColor(mapcolor::Black);
    c.SetFontName(QStringLiteral("Times New Roman"));
}

namespace {

// Inverse of the placing in Draw: with the right edge at 70 and a span of 20, a click at 85 west
// stores 0.75. Clamping is left to Draw, which knows the text size. An empty extent keeps the old
// place.
void PlaceBox(PlotView& v, float pickLat, float pickLon)
{
    const MapExtent& e = v.map.Extent;
    const double spanX = SpanLonDeg(e), spanY = SpanLatDeg(e);
    if (spanX == 0 || spanY == 0)
        return;
    v.plot.InfoBoxPosX = static_cast<float>((pickLon - e.RightLon) / spanX);
    v.plot.InfoBoxPosY = static_cast<float>((pickLat - e.BottomLat) / spanY);
}

void StyleHere(PlotView& v, float lat, float lon, int16_t technical)
{
    // Only a repeat of the style already shown removes the box; asking for the other style
    // switches it and moves it to the click.
    if (v.plot.InfoBoxOn != 0 && v.plot.InfoBoxTechnical == technical) {
        v.plot.InfoBoxOn = 0;
        v.plot.InfoBoxTechnical = 0;
        return;
    }
    v.plot.InfoBoxOn = -1;
    v.plot.InfoBoxTechnical = technical;
    PlaceBox(v, lat, lon);
}

}  // namespace

void InfoBoxBriefingHere(PlotView& v, float lat, float lon)
{
    StyleHere(v, lat, lon, 0);
}
void InfoBoxTechnicalHere(PlotView& v, float lat, float lon)
{
    StyleHere(v, lat, lon, -1);
}
void MoveInfoBoxHere(PlotView& v, float lat, float lon)
{
    PlaceBox(v, lat, lon);
}

void InfoBoxStandInForTitlePanel(PlotState& plot, int16_t& savedOn)
{
    // The switch must be saved before it is overwritten. A second call without
    // InfoBoxAfterTitlePanel between would save the forced -1 and lose the user's choice. The
    // style is left as it was.
    savedOn = plot.InfoBoxOn;
    plot.InfoBoxOn = -1;
    plot.InfoBoxPosX = 0.25f;
    plot.InfoBoxPosY = 0.9f;
}

void InfoBoxAfterTitlePanel(PlotState& plot, int16_t savedOn)
{
    // Only the switch is restored; place and style stay as they are.
    plot.InfoBoxOn = savedOn == -1 ? -1 : 0;
}
