/*
 * Draws the two landscape shelter reports, a form for one shelter and a county table of eleven
 * shelters a page, and sends them to a paged device. PrintShelterReports first lists the pages the
 * job needs, then has one painter draw them in turn and finally restores the device's page layout.
 * Both page painters place everything through Grid, which maps form units to the device area, so
 * one set of coordinates suits different paper sizes. They draw rules first, then captions, then
 * values and ticks. The county table's totals are worked out on its last page, from the whole
 * county.
 */
#include "shelters/ShelterReportPages.h"

#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "shelters/ShelterNumbers.h"

namespace {

// The area is divided into 10.3 by 8 units, whatever its size in device pixels. The form's own
// coordinates start at the frame corner, 0.3 across and 0.7 down.
constexpr double kUnitsAcross = 10.3;
constexpr double kUnitsDown = 8.0;
constexpr double kFrameX = 0.3;
constexpr double kFrameY = 0.7;
// Tied to the table drawn below: twelve rows of 4.25 / 12 units, the last kept for the totals.
// Changing this number alone would put shelters outside their rows or leave rows unused.
constexpr int kRowsPerPage = 11;

// The page grid: positions are offsets from the frame's corner.
class Grid {
public:
    // The painter is held by reference and must outlive the grid. A resolution that is not
    // positive falls back to 600, so pen widths stay usable.
    Grid(QPainter& p, const QRectF& area, double dpi) : p_(p), area_(area), dpi_(dpi > 0 ? dpi : 600) {}

    QPointF At(double dx, double dy) const
    {
        // On an area 10300 wide and 8000 high, offset (0, 0) lands at (300, 700) and x offset 9.9
        // at 10200.
        return QPointF(area_.left() + (kFrameX + dx) * area_.width() / kUnitsAcross,
                       area_.top() + (kFrameY + dy) * area_.height() / kUnitsDown);
    }
    void Width(int printerPixels)
    {
        QPen pen(Qt::black);
        // Widths are given in dots at 600 dpi and scaled to the device: 6 becomes 3 at 300 dpi.
        // The floor of one keeps the thinnest rules from vanishing at low resolution.
        pen.setWidthF(std::max(1.0, printerPixels * dpi_ / 600.0));
        // Square ends reach half a pen width past the end points, which closes the corners where
        // separate rules meet.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p_.setPen(pen);
        // Without a fill, a box drawn later does not cover what lies under it.
        p_.setBrush(Qt::NoBrush);
    }
    void Line(double x1, double y1, double x2, double y2) { p_.drawLine(At(x1, y1), At(x2, y2)); }
    // Normalizing lets the two corners come in any order.
    void Box(double x1, double y1, double x2, double y2) { p_.drawRect(QRectF(At(x1, y1), At(x2, y2)).normalized()); }
    // Two strokes from (x, y): down-right by (0.05, d), then up to (x + 0.18, third y).
    void Tick(double x, double y, double d, double thirdY)
    {
        // The turning point is relative to y, but thirdY is a grid position of its own; callers
        // that want the stroke to end a little above its start pass y - 0.05.
        const QPointF pts[3] = {At(x, y), At(x + 0.05, y + d), At(x + 0.18, thirdY)};
        p_.drawPolyline(pts, 3);
    }
    void Font(double points, bool bold)
    {
        QFont f(QStringLiteral("Liberation Sans"));
        // If the named family is not installed, the hint steers Qt to another sans serif font.
        f.setStyleHint(QFont::SansSerif);
        // Points follow the device's resolution, not the area, so on smaller paper the positions
        // draw together while the letters keep their size.
        f.setPointSizeF(points);
        f.setBold(bold);
        p_.setFont(f);
    }
    // Text with its top-left corner at the offset; never clipped.
    void Text(double dx, double dy, const QString& text)
    {
        if (text.isEmpty())
            return;
        const QPointF a = At(dx, dy);
        // The rectangle is there for its top-left corner. With its great width, no wrap flag and
        // clipping off, a long value runs on past its cell instead of being broken or cut.
        p_.drawText(QRectF(a, QSizeF(area_.width() * 4, area_.height())),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }

private:
    QPainter& p_;
    QRectF area_;
    double dpi_;
};

// A field as printed: NUL characters of a field never stored into are nothing.
QString Shown(const QString& field)
{
    return DisplayText(field);
}

QString Trimmed(const QString& field)
{
    // Used for the number columns of the county table, so that a number typed with blanks before
    // it still starts at the column's left edge.
    return DisplayText(TrimBlanks(field));
}

// One fixed caption: point size, weight, text and grid offset. The text is drawn as Latin-1, so
// other characters would come out wrong.
struct Label {
    double Size;
    bool Bold;
    const char* Text;
    double X, Y;
};

}  // namespace

// Gives the index of the period box to tick: 0 for 6 AM, 1 for Noon, 2 for 6 PM and 3 for
// Midnight. Each span starts two hours before its label, so hour 21 still belongs to 6 PM and hour
// 22 to Midnight. The last return also takes hours 0 to 3, for which no single range would do.
int ReportPeriodOfHour(int hour)
{
    if (hour >= 4 && hour <= 9)
        return 0;
    if (hour >= 10 && hour <= 15)
        return 1;
    if (hour >= 16 && hour <= 21)
        return 2;
    return 3;
}

QString ReportDateText(const QDate& date)
{
    // The C locale keeps month names in English whatever the user's language. An invalid date
    // gives empty text, which Grid::Text skips.
    return QLocale::c().toString(date, QStringLiteral("MMM dd yyyy"));
}

int CountyReportPageCount(int shelterCount)
{
    if (shelterCount <= 0)
        return 0;
    // A part-filled page counts as a page: 11 shelters need one, 12 need two.
    return shelterCount / kRowsPerPage + (shelterCount % kRowsPerPage != 0 ? 1 : 0);
}

CountyReportTotals CountyTotals(std::span<const ShelterRec> shelters)
{
    CountyReportTotals t;
    // The total is rounded after each addition, so fractions do not build up: 1.4 and 1.4 give 1
    // and then 2, although their sum would round to 3.
    auto add = [](int32_t total, const QString& field) {
        return static_cast<int32_t>(RoundHalfEven(static_cast<double>(total) + ShelterVal(field)));
    };
    for (const ShelterRec& s : shelters) {
        // Whatever is not open counts as closed, including a shelter whose status was never filled
        // in.
        if (IsShelterOpen(s))
            ++t.Open;
        else
            ++t.Closed;
        // Capacity is added as read, without the rounding the other sums get.
        t.Capacity += ShelterVal(s.Capacity);
        t.Population = add(t.Population, s.Population);
        t.Registrations = add(t.Registrations, s.RegistersTotal);
        t.Meals = add(t.Meals, s.MealsTotal);
    }
    return t;
}

// The county name comes as an argument because just the first record of a county carries it; s may
// be a later one.
void PaintIndividualReportPage(QPainter& p, const QRectF& area, double dpi, const ShelterReportHeader& header,
                               const ShelterRec& s, const QString& countyName, bool sample)
{
    Grid g(p, area, dpi);
    // Heavy rules bound the main blocks and the tick boxes; the thinner pen further down draws the
    // cell lines within them.
    g.Width(6);
    g.Box(0, 0, 9.9, 6.9);
    g.Line(0, 0.35, 9.9, 0.35);
    g.Line(0, 3.5, 9.9, 3.5);
    g.Line(5.5, 0.35, 5.5, 3.5);
    g.Line(3.5, 3.5, 3.5, 6.9);
    g.Line(6.85, 3.5, 6.85, 6.9);
    g.Line(2.1, 5.65, 2.75, 5.65);
    g.Line(5.5, 5.65, 6.2, 5.65);
    g.Line(8.25, 6.12, 8.92, 6.12);
    // Three boxes for the shelter's status, then four for the report period. The tick positions
    // near the end of this function must move with them.
    g.Box(6.35, 0.85, 6.55, 1.05);
    g.Box(7.45, 0.85, 7.65, 1.05);
    g.Box(8.75, 0.85, 8.95, 1.05);
    g.Box(6.35, 2.2, 6.55, 2.4);
    g.Box(6.35, 2.5, 6.55, 2.7);
    g.Box(7.45, 2.2, 7.65, 2.4);
    g.Box(7.45, 2.5, 7.65, 2.7);

    g.Width(3);
    // Each row is x1, y1, x2, y2 in grid offsets.
    const double rules[][4] = {
        {0, 0.75, 9.9, 0.75},     {0, 1.25, 5.5, 1.25},     {0, 1.7, 9.9, 1.7},       {0, 2.1, 9.9, 2.1},
        {0, 2.45, 5.5, 2.45},     {0, 2.8, 9.9, 2.8},       {0, 3.15, 5.5, 3.15},     {0, 3.88, 9.9, 3.88},
        {0, 4.35, 3.5, 4.35},     {2.1, 4.75, 2.75, 4.75},  {2.1, 5.2, 2.75, 5.2},    {2.1, 6.12, 2.75, 6.12},
        {5.5, 4.75, 6.2, 4.75},   {5.5, 5.2, 6.2, 5.2},     {5.5, 6.12, 6.2, 6.12},   {2.1, 4.75, 2.1, 6.12},
        {2.75, 4.75, 2.75, 6.12}, {5.5, 4.75, 5.5, 6.12},   {6.2, 4.75, 6.2, 6.12},   {8.25, 3.88, 8.25, 6.6},
        {8.92, 3.88, 8.92, 6.9},  {8.25, 4.35, 8.92, 4.35}, {8.25, 4.75, 8.92, 4.75}, {8.25, 5.2, 8.92, 5.2},
        {8.25, 5.65, 8.92, 5.65}, {6.85, 6.6, 9.9, 6.6},    {6.2, 0.75, 6.2, 1.7},    {7.3, 0.75, 7.3, 1.7},
        {8.6, 0.75, 8.6, 1.7},    {6.2, 2.1, 6.2, 2.8},     {1.4, 0.35, 1.4, 0.75},   {8.25, 0.35, 8.25, 0.75},
        {9.6, 6.6, 9.6, 6.9},
    };
    for (const auto& r : rules)
        g.Line(r[0], r[1], r[2], r[3]);

    // The title row runs the width of the form, room enough for the lead.
    g.Font(14, true);
    g.Text(0.1, 0.05, SampleLead(sample) + QStringLiteral("Watch Shelter Status Report"));
    static const Label labels[] = {
        {14, true, "POPULATION :", 0.1, 3.6},
        {14, true, "MEALS :", 3.6, 3.6},
        {14, true, "STAFF :", 6.95, 3.6},
        {14, true, "New Registrations:", 0.1, 4.85},
        {14, true, "+ Previous Total:", 0.1, 5.3},
        {14, true, "= Total to Date:", 0.1, 5.75},
        {14, true, "Total :", 6.95, 6.2},
        {14, true, "Meals This Period:", 3.6, 4.85},
        {14, true, "+ Previous Total:", 3.6, 5.3},
        {14, true, "= Total to Date:", 3.6, 5.75},
        {12, false, "DR #", 0.1, 0.45},
        {12, false, "Watch Name:", 1.5, 0.45},
        {12, false, "Date :", 5.6, 0.45},
        {12, false, "Report #", 8.35, 0.45},
        {12, false, "Shelter", 5.6, 0.85},
        {12, false, "Status:", 5.6, 1.05},
        {12, false, "Ready", 6.7, 0.9},
        {12, false, "Open", 7.8, 0.9},
        {12, false, "Closed", 9.1, 0.9},
        {12, false, "Report", 5.6, 2.2},
        // The period boxes carry the periods the report dialog offers, so
        // that the tick stands beside the period chosen.
        {12, false, "6 AM", 6.7, 2.2},
        {12, false, "Noon", 7.8, 2.2},
        {12, false, "Period", 5.6, 2.4},
        {12, false, "6 PM", 6.7, 2.55},
        {12, false, "Midnight", 7.8, 2.55},
        {12, false, "Note:", 5.6, 2.9},
        {12, false, "ARC:", 6.95, 3.98},
        {12, false, "Social Services", 6.95, 4.45},
        {12, false, "Spontaneous", 6.95, 4.8},
        {12, false, "Volunteers", 6.95, 5.0},
        {12, false, "School Staff", 6.95, 5.3},
        {12, false, "Security and", 6.95, 5.7},
        {12, false, "Other Staff", 6.95, 5.9},
        {12, false, "Dept of Health:", 6.95, 6.65},
        {10, false, "Time", 6.3, 1.15},
        {10, false, "Time", 7.4, 1.15},
        {10, false, "Time", 8.7, 1.15},
        {10, false, "Ready", 6.3, 1.3},
        {10, false, "Open", 7.4, 1.3},
        {10, false, "Closed", 8.7, 1.3},
        {10, false, "Report completed by:", 0.1, 0.8},
        {10, false, "Facility Name:", 0.1, 1.3},
        {10, false, "County/Parish:", 3.5, 1.3},
        {10, false, "Street Address:", 0.1, 1.75},
        {10, false, "City/State/Zip:", 0.1, 2.15},
        {10, false, "Phone:", 0.1, 2.5},
        {10, false, "Cell:", 2.2, 2.5},
        {10, false, "Fax:", 0.1, 2.85},
        {10, false, "Capacity:", 0.1, 3.93},
        {10, false, "Current Population:", 1.5, 3.93},
        {10, false, "(head count)", 1.5, 4.1},
        {8, false, "(since last report period)", 0.1, 5.05},
        {8, false, "(Total To Date from last report)", 0.1, 5.5},
        {8, false, "(Enter as Previous Total", 0.1, 5.97},
        {8, false, "on next report)", 0.1, 6.07},
        {8, false, "(since last report period)", 3.6, 5.05},
        {8, false, "(Total To Date from last report)", 3.6, 5.5},
        {8, false, "(Enter as Previous Total", 3.6, 5.97},
        {8, false, "on next report)", 3.6, 6.07},
        {8, false, "This report format is based on a", 0.1, 6.6},
        {8, false, "standard ARC reporting form", 0.1, 6.75},
    };
    // The font is set for every caption since sizes and weights vary along the table.
    for (const Label& l : labels) {
        g.Font(l.Size, l.Bold);
        g.Text(l.X, l.Y, QLatin1String(l.Text));
    }

    g.Font(12, true);
    // Bold 12 point sets the filled-in values apart from the plain captions. The array is rebuilt
    // on each call because it holds this record's texts, while the captions can be static.
    const std::pair<QString, QPointF> values[] = {
        {header.WatchName, {3.0, 0.45}},           {ReportDateText(header.Date), {6.2, 0.45}},
        {header.ReportNum, {9.2, 0.45}},           {header.CompletedBy, {1.7, 0.9}},
        {Shown(s.FacilityName), {1.2, 1.45}},      {Shown(countyName), {3.7, 1.45}},
        {Shown(s.StreetAddress), {1.2, 1.85}},     {Shown(s.CityZip), {1.2, 2.2}},
        {Shown(s.FacilityPhone), {0.65, 2.55}},    {Shown(s.Capacity), {0.75, 4.08}},
        {Shown(s.Population), {2.78, 4.08}},       {Shown(s.NewRegisters), {2.1, 4.85}},
        {Shown(s.RegistersPrevTotal), {2.1, 5.3}}, {Shown(s.RegistersTotal), {2.1, 5.75}},
        {Shown(s.MealsThisPeriod), {5.5, 4.85}},   {Shown(s.ArcStaff), {8.5, 4.0}},
        {Shown(s.SocSvcsStaff), {8.5, 4.45}},      {Shown(s.VolunteerStaff), {8.5, 4.9}},
        {Shown(s.SchoolStaff), {8.5, 5.4}},        {Shown(s.SecurityStaff), {8.5, 5.8}},
        {Shown(s.TotalStaff), {8.5, 6.25}},        {Shown(s.MealsPrevTotal), {5.5, 5.3}},
        {Shown(s.MealsTotal), {5.5, 5.75}},
    };
    for (const auto& [text, at] : values)
        g.Text(at.x(), at.y(), text);

    // A heavier pen makes the ticks stand out from the box outlines.
    g.Width(10);
    // The record tells open from not open and nothing more, so the Ready box stays empty. The Open
    // tick starts at (7.5, 0.9) inside its box, dips to (7.55, 0.98) and ends at (7.68, 0.8), just
    // beyond the upper right corner.
    if (IsShelterOpen(s))
        g.Tick(7.5, 0.9, 0.08, 0.8);
    else
        g.Tick(8.8, 0.9, 0.08, 0.8);
    // Ordered by period number: 6 AM and Noon in the upper row, 6 PM and Midnight below.
    static const double periodStart[4][2] = {{6.4, 2.25}, {7.5, 2.25}, {6.4, 2.55}, {7.5, 2.55}};
    // A period outside 0 to 3 becomes Midnight, the same fallback as in ReportPeriodOfHour, and
    // keeps the index inside the array.
    const int period = header.Period >= 0 && header.Period <= 3 ? header.Period : 3;
    const double px = periodStart[period][0], py = periodStart[period][1];
    g.Tick(px, py, 0.08, py - 0.05);
}

// page counts from 1. shelters is the whole county, not a page's share, because the page count and
// the closing totals need every record.
void PaintCountyReportPage(QPainter& p, const QRectF& area, double dpi, const ShelterReportHeader& header,
                           std::span<const ShelterRec> shelters, int page, bool sample)
{
    Grid g(p, area, dpi);
    const int count = static_cast<int>(shelters.size());
    const int pages = CountyReportPageCount(count);
    g.Width(6);
    g.Box(0, 0, 9.9, 7.25);
    g.Line(0, 0.32, 9.9, 0.32);
    g.Line(0, 1.5, 9.9, 1.5);
    g.Line(0, 3.0, 9.9, 3.0);
    g.Line(0, 6.894, 9.9, 6.894);
    g.Line(2.7, 1.5, 2.7, 7.25);
    g.Box(4.65, 0.4, 4.85, 0.6);
    g.Box(6.0, 0.4, 6.2, 0.6);
    g.Box(7.28, 0.4, 7.48, 0.6);
    g.Box(8.5, 0.4, 8.7, 0.6);
    g.Width(3);
    g.Line(0, 1.9, 9.9, 1.9);
    g.Line(0, 2.3, 2.7, 2.3);
    g.Line(0, 2.65, 2.7, 2.65);
    g.Line(1.35, 2.65, 1.35, 3.0);
    // Ten lines split the width from 2.7 to 9.9 into eleven columns. The wide ones, after columns
    // 3, 7 and 9, start higher at 1.5 and so also divide the group headings Shelter Status,
    // Population, Meals and Staff.
    for (int i = 1; i <= 10; ++i) {
        const bool wide = i == 3 || i == 7 || i == 9;
        const double x = 2.7 + i * 7.2 / 11;
        g.Width(wide ? 6 : 3);
        g.Line(x, wide ? 1.5 : 1.9, x, 7.25);
    }
    g.Width(3);
    // Ten of the eleven lines between the twelve rows; the eleventh is the heavy one already drawn
    // at 6.894, above the totals.
    for (int j = 1; j <= 10; ++j) {
        const double y = 3.0 + j * 4.25 / 12;
        g.Line(0, y, 9.9, y);
    }

    g.Font(14, true);
    g.Text(0.1, 0.05, SampleLead(sample) + QStringLiteral("Watch Shelter Status Report   (County / Parish)"));
    static const Label fixed[] = {
        {12, false, "Report #", 0.1, 0.4},
        {12, false, "Reporting Period:", 3.0, 0.4},
        {12, false, "6 AM", 5.1, 0.4},
        {12, false, "Noon", 6.4, 0.4},
        {12, false, "6 PM", 7.7, 0.4},
        {12, false, "Midnight", 8.9, 0.4},
        {12, false, "Date", 0.1, 0.9},
        {12, false, "Watch Name:", 3.0, 0.9},
        {12, false, "State:", 7.5, 0.9},
        {12, false, "Completed By:", 0.1, 1.25},
        {12, false, "Telephone:", 7.5, 1.25},
        {12, false, "County", 0.1, 1.6},
        {12, false, "Shelter Status", 3.25, 1.6},
        {12, false, "Population", 5.6, 1.6},
        {12, false, "Meals", 7.7, 1.6},
        {12, false, "Staff", 9.05, 1.6},
        {10, false, "Communications:", 0.1, 2.0},
        {10, false, "Radio Frequency:", 0.1, 2.35},
        {10, false, "Cell:", 0.1, 2.75},
        {10, false, "Fax:", 1.45, 2.75},
    };
    for (const Label& l : fixed) {
        g.Font(l.Size, l.Bold);
        g.Text(l.X, l.Y, QLatin1String(l.Text));
    }
    // A column heading of up to three lines. Lines not given are null, which ends the drawing loop
    // early.
    struct Heading {
        double X;
        const char* Lines[3];
    };
    static const Heading headings[] = {
        {2.8, {"Ready"}},
        {3.5, {"Open"}},
        {4.1, {"Closed"}},
        {4.7, {"Capacity"}},
        {5.4, {"Current", "Popu-", "lation"}},
        {6.05, {"New", "Regis-", "trations"}},
        {6.7, {"Total", "To Date"}},
        {7.35, {"Meals", "In Period"}},
        {8.0, {"Total", "To Date"}},
        {8.7, {"# MC ", "Staff"}},
        {9.35, {"Dept of", "Health"}},
    };
    g.Font(10, false);
    // Lines step down by 0.15, so "Current", "Popu-", "lation" stand at 2.4, 2.55 and 2.7.
    for (const Heading& h : headings)
        for (int k = 0; k < 3 && h.Lines[k]; ++k)
            g.Text(h.X, 2.4 + 0.15 * k, QLatin1String(h.Lines[k]));

    // Header values.
    static const double periodX[4] = {4.7, 6.05, 7.33, 8.55};
    // An unknown period falls to Midnight here too, so both reports tick the same box for the same
    // header.
    const int period = header.Period >= 0 && header.Period <= 3 ? header.Period : 3;
    g.Width(10);
    g.Tick(periodX[period], 0.45, 0.08, 0.45 - 0.05);
    g.Width(1);
    g.Font(10, false);
    g.Text(1.5, 2.35, header.Radio);
    g.Text(0.42, 2.8, header.Cell);
    g.Text(1.75, 2.8, header.Fax);
    g.Font(12, true);
    g.Text(4.3, 0.9, header.WatchName);
    g.Text(0.8, 0.9, ReportDateText(header.Date));
    g.Text(1.1, 0.4, header.ReportNum);
    g.Text(1.5, 1.25, header.CompletedBy);
    g.Text(8.6, 1.25, header.Phone);
    // The first record is the one that carries the county's name and code; an empty list leaves
    // both places blank.
    if (!shelters.empty()) {
        g.Text(0.95, 1.6, Shown(shelters[0].CountyName));
        g.Text(8.25, 0.9, Shown(shelters[0].CountyCode.left(2)).toUpper());
    }
    // The blank-led form supplies the space before each number, as in "Page 1 of 2".
    g.Text(0.2, 6.994,
           QStringLiteral("Page") + ShelterBlankLedNum(page) + QStringLiteral(" of") + ShelterBlankLedNum(pages));

    // Rows of this page.
    const int first = (page - 1) * kRowsPerPage;
    for (int r = 1; r <= kRowsPerPage; ++r) {
        const int index = first + r - 1;
        // On a short last page the remaining rows stay ruled but empty.
        if (index >= count)
            break;
        const ShelterRec& s = shelters[static_cast<size_t>(index)];
        // Same pitch as the row lines, set 0.1 below the line above: row 1 at 3.1, row 2 at about
        // 3.45. The two formulas must change together.
        const double y = 3.1 + (r - 1) * 4.25 / 12;
        g.Font(12, true);
        g.Text(0.1, y, Shown(s.FacilityName));
        g.Width(10);
        // The tick goes in the Open or the Closed column; the table, like the form, puts nothing
        // under Ready.
        g.Tick(IsShelterOpen(s) ? 3.6 : 4.2, y, 0.13, y - 0.05);
        g.Width(1);
        g.Text(4.9, y, Trimmed(s.Capacity));
        g.Text(5.5, y, Trimmed(s.Population));
        g.Text(6.1, y, Trimmed(s.NewRegisters));
        g.Text(6.7, y, Trimmed(s.RegistersTotal));
        g.Text(7.4, y, Trimmed(s.MealsThisPeriod));
        g.Text(8.0, y, Trimmed(s.MealsTotal));
        g.Text(8.7, y, Trimmed(s.TotalStaff));
    }
    g.Font(12, true);
    // Totals belong on the last page; earlier ones carry the notice in the same row and stop here.
    if (page < pages) {
        g.Text(3.0, 6.994, QStringLiteral("Continued on next page..."));
        return;
    }
    // Summed over the whole county, not just the rows of this page. The x offsets repeat those of
    // the shelter rows so that each total stands under its column; columns without a total stay
    // blank.
    const CountyReportTotals t = CountyTotals(shelters);
    g.Text(2.1, 6.994, QStringLiteral("Total:"));
    g.Text(3.6, 6.994, ShelterBlankLedNum(t.Open));
    g.Text(4.2, 6.994, ShelterBlankLedNum(t.Closed));
    g.Text(4.8, 6.994, ShelterBlankLedNum(t.Capacity));
    g.Text(5.5, 6.994, ShelterBlankLedNum(t.Population));
    g.Text(6.7, 6.994, ShelterBlankLedNum(t.Registrations));
    g.Text(8.0, 6.994, ShelterBlankLedNum(t.Meals));
}

// Returns the number of pages drawn, 0 when the job asks for nothing printable or the painter
// cannot start.
int PrintShelterReports(QPagedPaintDevice& device, const SheltersState& state, const ShelterReportJob& job)
{
    // Element 0 holds no shelter, hence the - 1. An empty vector gives -1 and ends at the next
    // test.
    const int count = std::min<int>(state.ShelterCount, static_cast<int>(state.Shelters.size()) - 1);
    if (count <= 0 || (job.Format != 0 && job.Format != 1))
        return 0;
    // The span begins at element 1, so shelter number n is recs[n - 1].
    const std::span<const ShelterRec> recs(state.Shelters.data() + 1, static_cast<size_t>(count));
    // Holds shelter numbers for format 0 and page numbers for format 1; both count from 1.
    std::vector<int> pages;
    if (job.Format == 0) {
        if (job.AllShelters == 0) {
            // The editor sets the index to the shelter on screen; one out of
            // range prints nothing rather than some other record.
            if (job.PrintIndex < 1 || job.PrintIndex > count)
                return 0;
            pages.push_back(job.PrintIndex);
        } else {
            for (int i = 1; i <= count; ++i)
                pages.push_back(i);
        }
    } else {
        for (int i = 1; i <= CountyReportPageCount(count); ++i)
            pages.push_back(i);
    }

    // Saved before the change to landscape so that the caller gets the device back with its own
    // layout.
    const QPageLayout saved = device.pageLayout();
    device.setPageOrientation(QPageLayout::Landscape);
    int printed = 0;
    {
        QPainter p;
        if (p.begin(&device)) {
            // Measured after the orientation is set; taken earlier, width and height would be
            // those of the old layout.
            const QRectF area(0, 0, device.width(), device.height());
            const double dpi = device.logicalDpiX();
            for (int k = 0; k < static_cast<int>(pages.size()); ++k) {
                // The device starts on its first page, so a new one is requested from the second
                // on. If that fails, printing stops and the count shows how far it got.
                if (k > 0 && !device.newPage())
                    break;
                if (job.Format == 0)
                    PaintIndividualReportPage(p, area, dpi, job.Header, recs[static_cast<size_t>(pages[k] - 1)],
                                              recs[0].CountyName, state.Sample);
                else
                    PaintCountyReportPage(p, area, dpi, job.Header, recs, pages[k], state.Sample);
                ++printed;
            }
            // Painting has to finish before the saved layout is put back.
            p.end();
        }
    }
    device.setPageLayout(saved);
    return printed;
}
