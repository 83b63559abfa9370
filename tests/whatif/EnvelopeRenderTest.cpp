// Offscreen renders of the wind decay envelope displays over Katrina 2005
// advisory 26 with the Gulf fixture envelope: the nested classes over the
// mainland only, nothing over the Gulf, the legend swatches of the caption
// band, the GIS parts, and the combined display with the classes only where
// the land lies inside the white cone. Images go to the test output folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "EnvelopeFixtures.h"
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "plot/HourlyComputation.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#include "state/ProgramState.h"
#include "support/TestSupport.h"
#include "whatif/ErrorConeLayers.h"
#include "whatif/WindEnvelopeFile.h"
#include "whatif/WindEnvelopeLayer.h"

using namespace whatiftest;

namespace {

class EnvelopeGis : public GisExportWriter {
public:
    GisExportKind PendingKind() const override { return pending; }
    void WritePolygonLayer(const std::vector<GeoPoint>& points, const QString& name, bool last) override
    {
        labels << name + (last ? "!" : "");
        sizes.push_back(points.size());
        if (last)
            pending = GisExportKind::None;
    }
    void WritePointLayer(const std::vector<GeoPoint>&, const std::vector<GisPointAttributes>&, bool) override {}
    void WriteLineLayer(const std::vector<GeoPoint>&, const QString&, bool) override {}
    GisExportKind pending = GisExportKind::None;
    QStringList labels;
    std::vector<size_t> sizes;
};

class KatrinaEnvelope : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "test_whatif_render";
            static char* argv[] = {arg0, nullptr};
            static QGuiApplication app(argc, argv);
        }
        const QString appDir = testsupport::SourceAppDir();
        auto table = ReadCtyEdges(appDir + "/ctyedges.dat");
        const QString storm = appDir + "/data/K_2005.STM";
        if (!table || !QFileInfo::exists(storm))
            GTEST_SKIP() << "no county table or Katrina storm file in the program folder";
        state.map.Counties = table->Counties;
        state.map.States = table->States;
        state.core.AppDir = appDir;
        ASSERT_TRUE(LoadMapFiles(state.map, appDir, reporter));
        ASSERT_TRUE(LoadStormFile(state.core, storm, reporter).Loaded);
        for (int i = state.core.AdvyCount; i >= 1; --i)
            if (state.core.AdvyRecs[i].AdvyNumber == 26 && state.core.AdvyRecs[i].AdvyKind == 1)
                state.core.ActiveAdvy = i;
        state.core.FiveDayMode = 0;
        state.map.Extent = MapExtent{36, 95, 26, 80};

        testsupport::TempAppDir dir;
        testsupport::WriteAll(dir.File("gulf.mew"), EnvelopeFileText(GulfFixture()));
        testsupport::WriteAll(dir.File("se.mew"), EnvelopeFileText({}));
        testsupport::WriteAll(dir.File("ne.mew"), EnvelopeFileText({}));
        LoadMEOWFiles(state.whatif.Envelopes, dir.Path(), reporter);
        ASSERT_EQ(state.whatif.Envelopes.MEOWCount, 2);
        Select(kMEOWGulf, 125, 12);

        InstallStormLayers(registry);
        InstallWhatIfLayers(registry, state.whatif);
        registry.SetGisWriter(&gis);
        plotter = std::make_unique<StormPlotter>(PlotView(state), registry, hooks, reporter);
    }
    void Select(int basin, int wind, int speed)
    {
        state.whatif.Envelopes.MEOWBasin = static_cast<int16_t>(basin);
        state.whatif.Envelopes.MEOWMaxWind = static_cast<int16_t>(wind);
        state.whatif.Envelopes.MEOWFwdSpeed = static_cast<int16_t>(speed);
    }
    void Draw(int mode, const char* image)
    {
        state.mainwindow.DisplayMode = static_cast<int16_t>(mode);
        plotter->DoStandardPlot(canvas);
        canvas.Image().save(QDir(testsupport::TestOutputDir()).filePath(image));
        EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join("\n").toStdString();
    }
    QRgb ClassRgb(int k) const
    {
        return ToQColor(state.core.Settings.Colors.SlotColor[static_cast<size_t>(MEOW35Slot + k - 1)]).rgb();
    }
    // Pixels of a colour in the 9 x 9 block around the map point.
    int Count(float lat, float lon, QRgb rgb) const { return CountAt(canvas.Transform().ToPixel(lat, lon), rgb); }
    int CountAt(QPoint p, QRgb rgb) const
    {
        int n = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                n += (canvas.Image().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    }

    ProgramState state;
    PlotLayerRegistry registry;
    ComputingPlotHooks hooks;
    RecordingReporter reporter;
    EnvelopeGis gis;
    std::unique_ptr<StormPlotter> plotter;
    MapCanvas canvas{QSize(900, 600)};
};

struct Probe {
    const char* name;
    float lat, lon;
    int cls;  // class colour expected there; 0: none of the six
};

TEST_F(KatrinaEnvelope, NestedClassesOverTheMainlandOnly)
{
    Draw(4, "katrina26_envelope.png");
    const Probe probes[] = {
        {"southern Mississippi, contour 4", 30.8f, 89.1f, 4}, {"central Mississippi, contour 3", 31.4f, 90.4f, 3},
        {"northern Mississippi, contour 2", 32.6f, 89.4f, 2}, {"northern Alabama, contour 1", 33.6f, 86.6f, 1},
        {"Gulf water inside contour 3", 29.3f, 88.45f, 0},    {"Texas, outside", 31.5f, 94.0f, 0}};
    for (const Probe& p : probes) {
        for (int k = 1; k <= 6; ++k) {
            const int n = Count(p.lat, p.lon, ClassRgb(k));
            if (k == p.cls)
                EXPECT_GE(n, 40) << p.name;
            else
                EXPECT_LT(n, 10) << p.name << " class " << k;
        }
    }
    // The legend: all six swatches, whatever the envelope holds.
    const MapTransform& t = canvas.Transform();
    const MapExtent& e = t.Extent();
    const double span = SpanLonDeg(e);
    const double y = e.TopLat + 15.0 / t.PixPerDegY();
    for (int k = 1; k <= 6; ++k) {
        const double x = k == 1 ? e.LeftLon - span / 30 : e.LeftLon - span / 40 - (k - 1) * span / 6;
        const QPoint swatch(RoundPixel(t.X(x) - 12) + 1, RoundPixel(t.Y(y) + 7));
        EXPECT_EQ(canvas.Image().pixel(swatch) & 0xFFFFFF, ClassRgb(k) & 0xFFFFFF) << "swatch " << k;
    }
    // The white band of the caption at the top.
    EXPECT_EQ(canvas.Image().pixel(canvas.Width() - 5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(KatrinaEnvelope, NoEnvelopeSelectedPaintsNoClass)
{
    Select(kMEOWNone, 0, 0);
    Draw(4, "katrina26_envelope_none.png");
    EXPECT_LT(Count(30.8f, 89.1f, ClassRgb(4)), 10);
    EXPECT_LT(Count(33.6f, 86.6f, ClassRgb(1)), 10);
}

// Fault: an envelope stronger than every label it has (125 kt: 39, 58, 74
// and 92 mph are all below it) never marked a part final, so no file was
// written and the export stayed pending. The last contour finishes it.
TEST_F(KatrinaEnvelope, GisPartsEndAtTheFirstLabelReachingTheWindOrTheLastContour)
{
    gis.pending = kGisWindEnvelope;
    Draw(4, "katrina26_envelope_gis.png");
    EXPECT_EQ(gis.labels, QStringList({"39", "58", "74", "92!"}));
    EXPECT_EQ(gis.sizes, std::vector<size_t>({4, 4, 4, 4}));
    EXPECT_EQ(gis.pending, GisExportKind::None);
    // An envelope of contour 1 only: that one part is final.
    gis.labels.clear();
    gis.pending = kGisWindEnvelope;
    Select(kMEOWGulf, 65, 8);
    state.mainwindow.DisplayMode = 4;
    plotter->PlotStormOnMap(canvas);
    EXPECT_EQ(gis.labels, QStringList({"39!"}));
    EXPECT_EQ(gis.pending, GisExportKind::None);
    // Another kind pending: nothing written.
    gis.labels.clear();
    gis.pending = GisExportKind::ErrorCone;
    state.mainwindow.DisplayMode = 4;
    plotter->PlotStormOnMap(canvas);
    EXPECT_TRUE(gis.labels.isEmpty());
}

TEST_F(KatrinaEnvelope, CombinedDisplayPaintsClassesOnLandInsideTheCone)
{
    Draw(7, "katrina26_cone_envelope.png");
    ASSERT_TRUE(state.track.HasTrack);
    EXPECT_EQ(state.whatif.ErrorPlusMEOWTitle,
              "KATRINA # 26  AVG ERROR -AND- GULF MEOW -Max 125kt (144) Fwd Spd 12kt (14)");
    // Near the track on the coast: inside the cone and contour 4.
    EXPECT_GE(Count(30.8f, 89.1f, ClassRgb(4)), 40);
    // Land inside the cone beyond the envelope: the white cone.
    EXPECT_GE(Count(34.8f, 89.2f, 0xFFFFFF), 40);
    EXPECT_LT(Count(29.3f, 88.45f, ClassRgb(3)), 10);
    // Far from the cone, inside contour 1 over Alabama's north-east: no class.
    EXPECT_LT(Count(33.9f, 86.1f, ClassRgb(1)), 10);
}

}  // namespace
