// The printed shelter reports: the period chosen from the clock, the pages
// of both reports on a PDF file, the county totals, and the ticks and rows
// of the pages painted into an image at the points that matter (the Open and
// Closed boxes, the period boxes, a row's status columns), and the SAMPLE
// DATA titles of a sample set.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "ShelterTestPrint.h"
#include "core/Reporter.h"
#include "shelters/ShelterFile.h"
#include "shelters/ShelterReportPages.h"
#include "support/TestSupport.h"

namespace {

// Checks the printed reports in four ways: plain figures such as periods, page counts and totals;
// whole jobs written to a PDF; pages painted into an image and probed for dark pixels; and pages
// painted on TextRecorder, which keeps the drawn texts with their positions. Image and recorder
// are both 1030 by 800 pixels at about 94 dpi, so one set of page coordinates serves both. County
// fills records from index 1, and the county page is painted from a span that starts there. Tests
// that draw call App first, because fonts need a QGuiApplication.
QGuiApplication& App()
{
    // Static because QGuiApplication holds on to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "test_shelter_reports";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// The fixed 7 registrations and 30 meals let a total be checked as a multiple of the number of
// records.
ShelterRec Shelter(const char* name, const char* open, const char* capacity = "100", const char* population = "40")
{
    ShelterRec r;
    StoreField(r, &ShelterRec::FacilityName, QLatin1String(name));
    StoreField(r, &ShelterRec::OpenStatus, QLatin1String(open));
    StoreField(r, &ShelterRec::Capacity, QLatin1String(capacity));
    StoreField(r, &ShelterRec::Population, QLatin1String(population));
    StoreField(r, &ShelterRec::RegistersTotal, QStringLiteral("7"));
    StoreField(r, &ShelterRec::MealsTotal, QStringLiteral("30"));
    return r;
}

SheltersState County(int count)
{
    SheltersState s;
    s.Shelters.resize(static_cast<size_t>(count) + 1);
    // Odd records are open and even ones closed, which the row checks of the county page rely on.
    for (int i = 1; i <= count; ++i)
        s.Shelters[static_cast<size_t>(i)] = Shelter("LINCOLN HIGH SCHOOL", i % 2 ? "Yes" : "No");
    // With no shelters the array has index 0 only, so record 1 must not be touched.
    if (count > 0) {
        StoreField(s.Shelters[1], &ShelterRec::CountyCode, QStringLiteral("fl073"));
        StoreField(s.Shelters[1], &ShelterRec::CountyName, QStringLiteral("Leon"));
    }
    s.ShelterCount = static_cast<int16_t>(count);
    s.PrintShelterIndex = 1;
    return s;
}

// The periods begin at 4, 10, 16 and 22, and the cases take the first and last hour on each side
// of these limits. Period 3 runs across midnight, and the hours -1 and 24, which no clock gives,
// fall into it as well.
TEST(ReportPeriodOfHour, FromTheClock)
{
    const std::pair<int, int> cases[] = {{0, 3},  {3, 3},  {4, 0},  {9, 0},  {10, 1}, {15, 1},
                                         {16, 2}, {21, 2}, {22, 3}, {23, 3}, {-1, 3}, {24, 3}};
    for (const auto& [hour, period] : cases)
        EXPECT_EQ(ReportPeriodOfHour(hour), period) << "hour " << hour;
}

// The count is rounded up to whole pages: 22 shelters fill two exactly, 23 need a third and 0 need
// none.
TEST(CountyReport, PagesOfElevenShelters)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {11, 1}, {12, 2}, {22, 2}, {23, 3}};
    for (const auto& [shelters, pages] : cases)
        EXPECT_EQ(CountyReportPageCount(shelters), pages) << shelters << " shelters";
}

// The word Yes counts as open whatever its case and outer blanks; "Y" and a blank do not. Capacity
// and population include the closed shelters. "1 200" is read as 1200, so the population is 200 +
// 12 + 1200 = 1412.
TEST(CountyReport, TotalsCountOpenShelters)
{
    const std::vector<ShelterRec> recs{Shelter("A", "Yes"),
                                       Shelter("B", " yEs "),
                                       Shelter("C", "No"),
                                       Shelter("D", "Y"),
                                       Shelter("E", ""),
                                       Shelter("F", "Yes", "n/a", "12.5"),
                                       Shelter("G", "No", "250", "1 200")};
    const CountyReportTotals t = CountyTotals(recs);
    EXPECT_EQ(t.Open, 3);
    EXPECT_EQ(t.Closed, 4);
    EXPECT_DOUBLE_EQ(t.Capacity, 5 * 100 + 250) << "n/a adds nothing";
    EXPECT_EQ(t.Population, 5 * 40 + 12 + 1200) << "12.5 rounds to the even 12";
    EXPECT_EQ(t.Registrations, 7 * 7);
    EXPECT_EQ(t.Meals, 7 * 30);
}

// Counts the page objects by their type entry in the raw file. The page tree's "/Type /Pages"
// begins with the same 11 characters, so the twelfth decides whether a hit is a page.
int PdfPages(const QString& path)
{
    const QByteArray pdf = testsupport::ReadAll(path);
    int n = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at, 12) != "/Type /Pages")
            ++n;
    return n;
}

struct JobCase {
    const char* Why;
    int Shelters;
    int Format;
    // In format 0 this chooses between the shelter at PrintIndex and all of them; the county cases
    // print every shelter with 0 here.
    int AllShelters;
    int Pages;
};

class ShelterReportPdf : public ::testing::TestWithParam<JobCase> {};

TEST_P(ShelterReportPdf, PagesOfTheJob)
{
    App();
    const JobCase& c = GetParam();
    testsupport::TempAppDir dir;
    const QString path = dir.File(QStringLiteral("report.pdf"));
    QPdfWriter pdf(path);
    // Set beforehand, so that the check after printing shows the report put back the orientation
    // it found.
    pdf.setPageOrientation(QPageLayout::Portrait);
    const SheltersState state = County(c.Shelters);
    ShelterReportJob job;
    job.Format = c.Format;
    job.AllShelters = c.AllShelters;
    job.PrintIndex = 1;
    job.Header.Date = QDate(2005, 8, 29);
    // The file is read below while pdf is still in scope, so this call itself must have finished
    // writing the pages.
    EXPECT_EQ(PrintShelterReports(pdf, state, job), c.Pages) << c.Why;
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Portrait) << "the device's layout comes back";
    if (c.Pages > 0) {
        EXPECT_EQ(PdfPages(path), c.Pages) << c.Why;
    }
}

// The county counts 11, 12 and 22 lie at the edges of the eleven-row page, where an error of one
// would add or lose a page.
INSTANTIATE_TEST_SUITE_P(Jobs, ShelterReportPdf,
                         ::testing::Values(JobCase{"no shelters: nothing", 0, 0, 1, 0},
                                           JobCase{"this shelter", 3, 0, 0, 1},
                                           JobCase{"all shelters, one a page", 3, 0, 1, 3},
                                           JobCase{"county, eleven fit one page", 11, 1, 0, 1},
                                           JobCase{"county, twelve need two", 12, 1, 0, 2},
                                           JobCase{"county, twenty-two make no empty third", 22, 1, 0, 2},
                                           JobCase{"an unknown format prints nothing", 3, 2, 0, 0}));

// A landscape page of 10.3 by 8 units at 100 pixels a unit.
QImage Page()
{
    QImage img(1030, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    // 3700 dots a metre times 0.0254 is about 94 dpi, the resolution handed to the painting
    // functions.
    img.setDotsPerMeterX(3700);
    img.setDotsPerMeterY(3700);
    return img;
}

// Any dark pixel within 3 pixels of the frame offset (dx, dy).
bool InkAt(const QImage& img, double dx, double dy)
{
    // The frame begins 0.3 right of and 0.7 below the page corner, so the offset (7.525, 0.94)
    // lands near pixel (782, 164).
    const int x = static_cast<int>((0.3 + dx) * 100), y = static_cast<int>((0.7 + dy) * 100);
    // The window of 7 by 7 pixels absorbs rounding and the width of a stroke; points off the page
    // are skipped.
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            if (img.valid(x + i, y + j) && qGray(img.pixel(x + i, y + j)) < 128)
                return true;
    return false;
}

// Callers check HasFailure first, so a passing run leaves no picture behind.
void Keep(const QImage& img, const char* name)
{
    img.save(testsupport::TestOutputDir() + QLatin1Char('/') + QLatin1String(name));
}

struct TickCase {
    const char* Open;
    bool Ticked;  // "Open" rather than "Closed"
};

class IndividualStatusTick : public ::testing::TestWithParam<TickCase> {};

TEST_P(IndividualStatusTick, OpenOnlyForYes)
{
    App();
    QImage img = Page();
    ShelterReportHeader h;
    h.Date = QDate(2005, 8, 29);
    h.Period = 1;
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        PaintIndividualReportPage(p, QRectF(0, 0, 1030, 800), 94, h, Shelter("ST MARKS", GetParam().Open),
                                  QStringLiteral("Leon"), false);
    }
    // The first stroke of a tick, halfway: inside the box it ticks.
    const bool open = InkAt(img, 7.525, 0.94);
    // The Open and Closed boxes share one row, 1.3 units apart, and exactly one of the two probes
    // must find ink.
    const bool closed = InkAt(img, 8.825, 0.94);
    EXPECT_EQ(open, GetParam().Ticked) << GetParam().Open;
    EXPECT_EQ(closed, !GetParam().Ticked) << GetParam().Open;
    EXPECT_FALSE(InkAt(img, 6.425, 0.94)) << "Ready is never ticked";
    // Period 1 ("Noon") ticks the box labelled Noon, no other.
    EXPECT_TRUE(InkAt(img, 7.525, 2.29));
    EXPECT_FALSE(InkAt(img, 6.425, 2.29));
    EXPECT_FALSE(InkAt(img, 6.425, 2.59));
    EXPECT_FALSE(InkAt(img, 7.525, 2.59));
    if (HasFailure())
        Keep(img, "shelter-individual.png");
}

// Case and outer blanks do not matter; "Y" and an empty status tick Closed.
INSTANTIATE_TEST_SUITE_P(Status, IndividualStatusTick,
                         ::testing::Values(TickCase{"Yes", true}, TickCase{" yes ", true}, TickCase{"YES", true},
                                           TickCase{"No", false}, TickCase{"Y", false}, TickCase{"", false}));

// A page device that keeps every text drawn with its place on the page.
class TextRecorder : public QPaintDevice {
public:
    struct Item {
        QString Text;
        QPointF At;  // device pixels
    };
    std::vector<Item> Items;

    // The method is const but must hand out a writable engine, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Size and resolution match those of Page(), so recorded positions and image pixels agree.
    // Metrics not listed give 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
            case PdmWidth:
                return 1030;
            case PdmHeight:
                return 800;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 94;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            // Qt divides this value by devicePixelRatioFScale to get the ratio, so returning the
            // scale itself means a ratio of 1; the default 0 would make the ratio 0.
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks, so text
        // arrives as text and in coordinates not yet transformed.
        explicit Engine(TextRecorder& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // State changes, pixmaps and polygons leave no trace; only text is recorded.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // The point comes in the painter's own coordinates. The combined transform turns it
            // into device pixels, so a page painted scaled or shifted still gives places on the
            // page.
            owner_.Items.push_back({item.text(), painter()->combinedTransform().map(p)});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& owner_;
    };
    mutable Engine engine_{*this};
};

// Each period of the report dialog ticks the box whose label names that
// period: the nearest text to the right of the tick is the dialog's caption.
TEST(IndividualReportPage, PeriodTickStandsBesideItsOwnPeriod)
{
    App();
    // Captions and ticks are both in period order, 0 to 3, the ticks in two rows of two.
    const char* captions[] = {"6 AM", "Noon", "6 PM", "Midnight"};
    const QPointF ticks[] = {{6.4, 2.25}, {7.5, 2.25}, {6.4, 2.55}, {7.5, 2.55}};
    TextRecorder page;
    ShelterReportHeader h;
    h.Date = QDate(2005, 8, 29);
    {
        QPainter p(&page);
        PaintIndividualReportPage(p, QRectF(0, 0, 1030, 800), 94, h, Shelter("ST MARKS", "Yes"), QStringLiteral("Leon"),
                                  false);
    }
    ASSERT_FALSE(page.Items.empty());
    for (int period = 0; period < 4; ++period) {
        // Frame offsets to pixels: 100 a unit, the frame at (0.3, 0.7).
        const QPointF tick((0.3 + ticks[period].x()) * 100, (0.7 + ticks[period].y()) * 100);
        const TextRecorder::Item* nearest = nullptr;
        double best = 1e9;
        for (const auto& item : page.Items) {
            // Text that starts left of the tick belongs to another box, and it could be nearer
            // than the right label.
            if (item.At.x() < tick.x())
                continue;
            const double d = QLineF(tick, item.At).length();
            if (d < best) {
                best = d;
                nearest = &item;
            }
        }
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest->Text.trimmed(), QLatin1String(captions[period])) << "period " << period;
    }
}

// The title of either report says SAMPLE DATA first when the shelters are a
// sample set, and only then.
struct TitleCase {
    const char* Why;
    int Format;  // 0 individual, 1 county/parish
    bool Sample;
    const char* Title;
};

class ReportPageTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ReportPageTitle, LeadsWithSampleDataForASampleSet)
{
    App();
    const TitleCase& c = GetParam();
    const SheltersState state = County(3);
    // Skips the unused element 0, so recs[0] is record 1. The span only borrows from state, which
    // must outlive it.
    const std::span<const ShelterRec> recs(state.Shelters.data() + 1, 3);
    ShelterReportHeader h;
    h.Date = QDate(2005, 8, 29);
    TextRecorder page;
    {
        QPainter p(&page);
        if (c.Format == 0)
            PaintIndividualReportPage(p, QRectF(0, 0, 1030, 800), 94, h, recs[0], QStringLiteral("Leon"), c.Sample);
        else
            PaintCountyReportPage(p, QRectF(0, 0, 1030, 800), 94, h, recs, 1, c.Sample);
    }
    QStringList titles, samples;
    for (const auto& item : page.Items) {
        if (item.Text.contains(QLatin1String("Watch Shelter Status Report")))
            titles << item.Text;
        if (item.Text.contains(QLatin1String("SAMPLE")))
            samples << item.Text;
    }
    ASSERT_EQ(titles.size(), 1) << c.Why;
    EXPECT_EQ(titles[0], QLatin1String(c.Title)) << c.Why;
    // A sample set gives one hit, the title itself; a second SAMPLE text anywhere on the page
    // would fail the test.
    EXPECT_EQ(samples.size(), c.Sample ? 1 : 0) << c.Why << ": " << samples.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPageTitle,
    ::testing::Values(TitleCase{"individual, real shelters", 0, false, "Watch Shelter Status Report"},
                      TitleCase{"individual, sample set", 0, true, "SAMPLE DATA - Watch Shelter Status Report"},
                      TitleCase{"county, real shelters", 1, false, "Watch Shelter Status Report   (County / Parish)"},
                      TitleCase{"county, sample set", 1, true,
                                "SAMPLE DATA - Watch Shelter Status Report   (County / Parish)"}));

// The text a PDF reader finds in a file (pdftotext of poppler-utils), one
// string a page; empty when it cannot run.
QStringList PdfPageTexts(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Covers a program that cannot start, runs longer than 30 seconds or reports an error. The
    // empty list then fails the caller's page count.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves an empty string after the
    // last page, which is removed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The shipped parish file printed: every page of both reports says SAMPLE
// DATA, from the mark the file was read with.
TEST(ShelterReportPdf, EveryPageOfTheShippedSampleFileSaysSampleData)
{
    App();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    SheltersState state;
    RecordingReporter reporter;
    // The test goes on only when the load returns false. Nothing here sets the sample mark, so it
    // must come from the load.
    ASSERT_FALSE(LoadShelterFile(state, testsupport::SourceAppDir(), QStringLiteral("LA051.SHL"), reporter));
    ASSERT_TRUE(state.Sample);
    ASSERT_GT(state.ShelterCount, 1);
    testsupport::TempAppDir dir;
    for (const int format : {0, 1}) {
        const QString path = dir.File(QStringLiteral("report%1.pdf").arg(format));
        int printed = 0;
        {
            // The writer is destroyed at the end of the block, so the PDF is complete before
            // pdftotext opens it.
            QPdfWriter pdf(path);
            ShelterReportJob job;
            job.Format = format;
            job.AllShelters = 1;
            job.Header.Date = QDate(2005, 8, 29);
            printed = PrintShelterReports(pdf, state, job);
        }
        ASSERT_GT(printed, 0);
        const QStringList pages = PdfPageTexts(path);
        ASSERT_EQ(pages.size(), printed) << "format " << format;
        for (const QString& text : pages) {
            // Both sides are compared after simplified(), because the runs of blanks in the
            // extracted text may differ from those drawn.
            const QString title = format == 0 ? QStringLiteral("SAMPLE DATA - Watch Shelter Status Report")
                                              : QStringLiteral("SAMPLE DATA - Watch Shelter Status Report   (County");
            EXPECT_TRUE(text.simplified().startsWith(title.simplified())) << text.left(200).toStdString();
        }
    }
}

TEST(CountyReportPage, RowsTicksAndTheSecondPage)
{
    App();
    const SheltersState state = County(12);
    const std::span<const ShelterRec> recs(state.Shelters.data() + 1, 12);
    ShelterReportHeader h;
    h.Date = QDate(2005, 8, 29);
    h.Period = 3;
    QImage first = Page();
    {
        QPainter p(&first);
        PaintCountyReportPage(p, QRectF(0, 0, 1030, 800), 94, h, recs, 1, false);
    }
    // Row 1 is open, row 2 closed (odd records are open).
    const double row1 = 3.1 + 0.065, row2 = 3.1 + 4.25 / 12 + 0.065;
    // Column 3.625 is Open and 4.225 is Closed. Rows lie 4.25 / 12, about 0.354, apart, which puts
    // the two row probes at 3.165 and 3.519.
    EXPECT_TRUE(InkAt(first, 3.625, row1));
    EXPECT_FALSE(InkAt(first, 4.225, row1));
    EXPECT_TRUE(InkAt(first, 4.225, row2));
    EXPECT_FALSE(InkAt(first, 3.625, row2));
    // Midnight's box only.
    EXPECT_TRUE(InkAt(first, 8.575, 0.49));
    EXPECT_FALSE(InkAt(first, 4.725, 0.49));
    EXPECT_FALSE(InkAt(first, 6.075, 0.49));
    QImage second = Page();
    {
        QPainter p(&second);
        // Page 2 begins with record 12, after the eleven of page 1, so its first row is filled and
        // its second has no record.
        PaintCountyReportPage(p, QRectF(0, 0, 1030, 800), 94, h, recs, 2, false);
    }
    EXPECT_FALSE(InkAt(second, 3.625, row1)) << "record 12 is closed";
    EXPECT_TRUE(InkAt(second, 4.225, row1));
    EXPECT_FALSE(InkAt(second, 4.225, row2)) << "rows after the last shelter stay empty";
    EXPECT_FALSE(InkAt(second, 3.625, row2));
    if (HasFailure()) {
        Keep(first, "shelter-county-1.png");
        Keep(second, "shelter-county-2.png");
    }
}

}  // namespace
