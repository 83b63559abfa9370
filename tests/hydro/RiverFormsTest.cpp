// The river gage and flood windows offscreen: the gage browser's views,
// scale buttons and gage changes; the data check splash; the flood list's
// fills (none expected, none affected, local scan) and sorts; the gage map
// image viewer's zoom entries, missing image and print placement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "hydro/ui/FloodEffectsForm.h"
#include "hydro/ui/GageViewerForm.h"
#include "hydro/ui/RiverGageForm.h"
#include "hydro/ui/RiverGageSplash.h"
#include "support/TestSupport.h"

namespace {

// The one QApplication of this test program, made on first use and never deleted. Qt keeps
// referring to argc and argv, so they are static as well. Each test calls this before it creates a
// widget.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_hydro_rivers_forms";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A gage with two observed stages, the latest first and the one before it half a foot lower. Text
// fields are padded to fixed widths, 35 for the name and 90 for each impact, and only impact 1 has
// words in it.
RiverGageRec Gage(const char* id, float latest)
{
    RiverGageRec g;
    g.NWSId = QLatin1String(id);
    g.LocationName = QStringLiteral("Amite River at Denham Springs").leftJustified(35);
    g.HasData = -1;
    g.DataTime = QStringLiteral("08/29/14");
    g.ObservedStages[0] = latest;
    g.ObservedStages[1] = latest - 0.5f;
    for (QString& s : g.Impacts)
        s = QString(90, ' ');
    g.Impacts[1] = QStringLiteral("At 30 feet water reaches homes on River Road.").leftJustified(90);
    return g;
}

// The form gets its gage, slot and folder through callbacks that read this fixture. Changing sel
// therefore switches the gage, but the form shows it only when it next refreshes or redraws.
class GageBrowser : public testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Slot 0 is a blank placeholder, so sel counts the gages from 1.
        gages = {RiverGageRec{}, Gage("DENL1", 10.5f), Gage("BTRL1", 25.0f)};
        RiverGageFormSource src;
        // This hands out a pointer into the vector, so gages must not be resized while the form is
        // in use.
        src.Gage = [this] { return &gages[static_cast<size_t>(sel)]; };
        src.Slot = [this] { return sel; };
        src.AppDir = [this] { return app.Path(); };
        src.Beep = [this] { ++beeps; };
        src.Print = [this](const QImage& img) { printed = img; };
        form = std::make_unique<RiverGageForm>(nullptr, QPoint(0, 0), std::move(src));
    }
    std::vector<RiverGageRec> gages;
    int sel = 1;
    int beeps = 0;
    QImage printed;
    testsupport::TempAppDir app;
    // Declared last so that it is destroyed first, while the members its callbacks refer to still
    // exist.
    std::unique_ptr<RiverGageForm> form;
};

TEST_F(GageBrowser, ViewsScaleButtonsAndGageChanges)
{
    EXPECT_EQ(form->CurrentView(), RiverGageForm::GraphView);
    // The constructor has already drawn the graph, so the automatic step is there before any
    // click.
    EXPECT_FLOAT_EQ(form->Scale().ScaleStep, 0.4f) << "drawn at once with its automatic step";
    form->ClickUp();
    EXPECT_FLOAT_EQ(form->Scale().ScaleStep, 1.0f);
    form->ClickDown();
    // The first click goes from 1.0 to 0.5. The second would pass below the automatic 0.4, so it
    // only beeps and the step stays at 0.5.
    form->ClickDown();
    EXPECT_FLOAT_EQ(form->Scale().ScaleStep, 0.5f) << "never below the automatic 0.4";
    EXPECT_EQ(beeps, 1);

    form->ClickImpacts();
    EXPECT_EQ(form->CurrentView(), RiverGageForm::ImpactsView);
    // The scale buttons act on the graph alone and are disabled in the other view.
    EXPECT_FALSE(form->UpButton()->isEnabled());
    sel = 2;
    form->RiverGageFormRefresh();
    EXPECT_EQ(form->CurrentView(), RiverGageForm::ImpactsView) << "another gage keeps the view";
    form->ClickPrint();
    EXPECT_EQ(printed, form->Picture()) << "printing takes the view shown";

    form->ClickGraph();
    EXPECT_TRUE(form->UpButton()->isEnabled());
    EXPECT_EQ(form->Scale().LastGraphGage, 2);
    // The step chosen by hand belonged to gage 1. Drawing the graph for a gage other than
    // LastGraphGage drops it.
    EXPECT_FLOAT_EQ(form->Scale().ScaleStep, form->Scale().AutoScaleStep) << "another gage: the automatic step";
    // isVisibleTo asks whether the button itself is hidden, whether or not the form is on screen.
    EXPECT_FALSE(form->MapButton()->isVisibleTo(form.get())) << "no map image for the gage";
}

TEST_F(GageBrowser, MapButtonOnlyWithTheGageImage)
{
    QDir(app.Path()).mkpath(QStringLiteral("maps"));
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(app.File(QStringLiteral("maps/DENL1.jpg"))));
    // The image was saved after the form had drawn itself, so the graph is drawn again to make it
    // look for the file. The file name is the gage's NWS id.
    form->DoRiverGraph();
    EXPECT_TRUE(form->MapButton()->isVisibleTo(form.get()));
    EXPECT_EQ(QFileInfo(form->GageImageFile()).fileName(), QStringLiteral("DENL1.jpg"));
}

TEST(GageSplash, InstructionsOnceTheCheckHasEnded)
{
    App();
    int16_t busy = 0;
    bool started = false, cancelled = false;
    // The splash holds on to busy, sets it to -1 and starts the check, all in its constructor. The
    // check signals its end by setting busy back to 0, which the splash notices at a tick.
    RiverGageSplash s(
        nullptr, busy, [&] { started = true; }, [&] { cancelled = true; });
    EXPECT_TRUE(started);
    EXPECT_EQ(busy, -1);
    EXPECT_EQ(s.windowTitle(), QStringLiteral(" Gage Data Check"));
    // The test calls Tick itself, so it does not wait for a timer.
    s.Tick();
    EXPECT_EQ(s.Label()->text(), RiverGageCheckingText());
    busy = 0;
    s.Tick();
    EXPECT_EQ(s.Label()->text(), RiverGageReadyText());
    s.ClickClose();
    EXPECT_TRUE(cancelled);
}

// Stands in for the program behind the flood list. The callbacks capture this object, so it must
// outlive the form that uses them.
struct FloodListFixture {
    std::vector<FloodRow> rows;
    bool noFlooding = false;
    QString caption = QStringLiteral("NWS River Flood Outlook (Composite from River Forecast Centers) Issued x");
    bool local = false;
    // Starts at -1 so that a reported count of 0 can be told from no report at all.
    int gridRows = -1;
    FloodEffectsSource Source()
    {
        FloodEffectsSource s;
        s.Rows = [this] {
            std::vector<FloodRow> out;
            // In a local scan the counties with an even index count as local.
            for (const FloodRow& r : rows)
                if (!local || r.CountyIndex % 2 == 0)
                    out.push_back(r);
            return out;
        };
        s.NoFlooding = [this] { return noFlooding; };
        s.Caption = [this] { return caption; };
        s.LocalOnly = [this] { return local; };
        s.SetLocalOnly = [this](bool l) { local = l; };
        s.SetGridRowCount = [this](int n) { gridRows = n; };
        return s;
    }
};

FloodRow Row(int county, const char* name, int cat)
{
    FloodRow r;
    r.CountyIndex = county;
    r.Cells = {QLatin1String(name), FloodThreatText(cat), QStringLiteral("Days 1-3    ")};
    return r;
}

TEST(FloodList, SortsFillsAndNoneForms)
{
    App();
    FloodListFixture fx;
    fx.rows = {Row(0, "LA Orleans", 1), Row(1, "LA Ascension", 3), Row(2, "LA Jefferson", 2)};
    FloodEffectsForm f(nullptr, 1825, fx.Source());
    EXPECT_FALSE(f.UpdateButton()->isVisibleTo(&f)) << "hidden until the first fill";
    // Does the first fill directly, without waiting for the event loop.
    f.RunPendingCompute();
    ResultGrid& g = *f.Grid();
    EXPECT_TRUE(f.AlphaButton()->isChecked());
    // Grid row 0 holds the headings, so the sorted counties start at row 1. They were given as
    // Orleans, Ascension, Jefferson, so this order comes from the sort.
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("LA Ascension"));
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("LA Orleans"));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Locations (3)"));
    EXPECT_EQ(fx.gridRows, 3);
    // The most severe comes first: categories 3, 2, 1.
    f.ClickSortMost();
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Significant Flooding Imminent or Occurring"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("Significant Flooding Likely"));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("Significant Flooding Possible"));

    // Local scan with no local county affected.
    fx.rows = {Row(1, "LA Ascension", 3)};
    f.SetLocalScan(true);
    f.ClickUpdate();
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("NONE Affected"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral(" "));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Locations (0)"));
    EXPECT_EQ(fx.gridRows, 0);

    // An outlook that expects no flooding, after one that listed counties:
    // the list empties, its count and caption are the new outlook's.
    fx.rows = {Row(0, "LA Orleans", 1), Row(2, "LA Jefferson", 2)};
    // The local scan is still on, but indexes 0 and 2 are both local, so both rows are listed.
    f.ClickUpdate();
    ASSERT_EQ(g.TextMatrix(0, 0), QStringLiteral("Locations (2)"));
    // The two rows stay in the source, so the list can only empty because the flag takes
    // precedence over them.
    fx.noFlooding = true;
    fx.caption = QStringLiteral("NWS River Flood Outlook (Composite from River Forecast Centers) Issued y");
    f.ClickUpdate();
    // The heading row and the single NONE row. The wording here is in capitals throughout, unlike
    // the "NONE Affected" of a scan that found nothing.
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("NONE AFFECTED"));
    EXPECT_EQ(g.TextMatrix(1, 1).trimmed(), QString());
    EXPECT_EQ(g.TextMatrix(1, 2).trimmed(), QString());
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Locations (0)"));
    EXPECT_EQ(f.windowTitle(), fx.caption);
    EXPECT_EQ(fx.gridRows, 0);
    EXPECT_TRUE(f.UpdateButton()->isVisibleTo(&f));
}

TEST(GageViewer, ZoomEntriesMissingImageAndPrintPlacement)
{
    App();
    testsupport::TempAppDir app;
    RecordingReporter rep;
    const QString missing = app.File(QStringLiteral("maps/NONE1.jpg"));
    {
        GageViewerForm v(nullptr, QPoint(0, 0), missing, rep);
        // A missing image is reported once and the viewer still opens, with its zoom entry at 100.
        ASSERT_EQ(rep.messages.size(), 1);
        EXPECT_EQ(rep.messages[0], QStringLiteral("Could not load ") + missing);
        EXPECT_TRUE(v.ZoomAction(100)->isChecked());
    }
    QDir(app.Path()).mkpath(QStringLiteral("maps"));
    QImage img(40, 80, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = app.File(QStringLiteral("maps/DENL1.jpg"));
    ASSERT_TRUE(img.save(file));
    GageViewerForm v(nullptr, QPoint(0, 0), file, rep);
    // The reporter is shared by both viewers, so a count still at 1 means the second one loaded
    // its image without a message.
    EXPECT_EQ(rep.messages.size(), 1);
    // Fault: the caption ended in a separator with nothing after it.
    EXPECT_EQ(v.windowTitle(),
              QStringLiteral("Marovane 2000 River Gage Graphics Viewer - ") + QDir::toNativeSeparators(file));
    v.ZoomAction(125)->trigger();
    EXPECT_EQ(v.Zoom(), 125) << "Zoom 25% shows 125 percent";
    // The zoom entries exclude one another: choosing 125 unchecks 100.
    EXPECT_FALSE(v.ZoomAction(100)->isChecked());
    EXPECT_TRUE(v.ZoomAction(125)->isChecked());
    v.ZoomAction(200)->trigger();
    EXPECT_EQ(v.Zoom(), 200);

    // A tall image: on a portrait page H / 20 from the top, on a landscape page at the top.
    const QRectF portrait = GageImagePrintRect(QSize(40, 80), QSizeF(1000, 1400));
    EXPECT_DOUBLE_EQ(portrait.width(), 1000);
    // The image fills the page width and keeps its shape: 40 by 80 at width 1000 becomes 2000
    // high, more than the 1400 of the page.
    EXPECT_DOUBLE_EQ(portrait.height(), 2000);
    // H is the height of the drawn image, not of the page: 2000 / 20 = 100, where the page height
    // would give 70.
    EXPECT_DOUBLE_EQ(portrait.top(), 100);
    EXPECT_DOUBLE_EQ(GageImagePrintRect(QSize(40, 80), QSizeF(1400, 1000)).top(), 0);
}

}  // namespace
