// The fields the GIS export offers by display, the kind and file name an
// entry chooses, and the export path built from the save dialog's answer.

#include <gtest/gtest.h>

#include "output/GisFields.h"

namespace {
// Every layer switch is on and a MEOW choice is filled in, so a case starts from inputs where only
// the display mode limits the list and then turns off just what it tests. The default wind of 100
// is well above the 34 that the wind ranges need.
GisFieldInputs Inputs(int mode, int wind = 100)
{
    GisFieldInputs in;
    in.StormName = QStringLiteral("KATRINA");
    in.DisplayMode = mode;
    in.DisplayHour = 12;
    in.MaxWindAtHour = wind;
    in.ConeLayers = true;
    in.EnvelopeLayers = true;
    in.RainAndFloodLayers = true;
    in.MEOWBasin = 3;
    // These values are in knots and come out in miles per hour: 100 becomes 115 and 10 becomes
    // 11.5, rounded to 12, which gives the "115 mph max wind, 12 mph fwd speed" text expected
    // below.
    in.MEOWMaxWind = 100;
    in.MEOWFwdSpeed = 10;
    return in;
}
}  // namespace

TEST(GisFields, OfferedByDisplay)
{
    struct Case {
        GisFieldInputs in;
        std::vector<QString> extra;  // after the three track fields
        bool tracks = true;
    };
    // Mode 1 with wind 100 would offer the wind ranges, but the hidden storm plots take away those
    // and the three track fields. The rain and flood fields do not depend on the storm and stay.
    GisFieldInputs hidden = Inputs(1);
    hidden.StormPlotsHidden = -1;
    hidden.RainDayShown = 2;
    hidden.FloodOutlookShown = -1;
    // The two flags change the wording of the single error field instead of adding a second one,
    // and the ellipse text names the display hour where the swath text does not.
    GisFieldInputs ellipse = Inputs(6);
    ellipse.ErrorEllipseMode = -1;
    ellipse.ErrorPlusWinds = -1;
    // Both the error swath of mode 6 and the rainfall of day 1 would be offered here. Each is
    // dropped by its own layer switch, and the track fields remain.
    GisFieldInputs noLayers = Inputs(6);
    noLayers.ConeLayers = false;
    noLayers.RainDayShown = 1;
    noLayers.RainAndFloodLayers = false;
    // Mode 7 offers an error field and a MEOW field. Turning off the envelope layers must remove
    // only the second.
    GisFieldInputs coneOnly = Inputs(7);
    coneOnly.EnvelopeLayers = false;
    GisFieldInputs noEnvelope = Inputs(7);
    noEnvelope.MEOWBasin = 0;  // a storm-file load cleared the choice
    const Case cases[] = {
        {Inputs(1), {"KATRINA - Wind ranges from hr 12 of current advisory (polygons)"}},
        {Inputs(2, 34), {"KATRINA - Wind ranges from hr 12 of current advisory (polygons)"}},
        {Inputs(1, 33), {}},  // no 34-kt wind at the hour
        {Inputs(3), {"KATRINA - Wind swath from current advisory (polygons)"}},
        {Inputs(4), {"Gulf MEOW - 115 mph max wind, 12 mph fwd speed (polygons)"}},
        {Inputs(6), {"KATRINA - Average error swath from current advisory (polygon)"}},
        {ellipse, {"KATRINA - Average error ellipse plus winds from hour 12 of current advisory (polygons)"}},
        {Inputs(7),
         {"KATRINA - Average error swath from current advisory (polygon)",
          "Gulf MEOW - 115 mph max wind, 12 mph fwd speed (polygons)"}},
        {Inputs(8), {}},
        {hidden, {"HPC rainfall forecast - Day 2 (polygons)", "NWS river flood outlook (polygons)"}, false},
        {noLayers, {}},  // fields no layer of the build can draw are not offered
        {coneOnly, {"KATRINA - Average error swath from current advisory (polygon)"}},
        {noEnvelope, {"KATRINA - Average error swath from current advisory (polygon)"}},
    };
    for (const Case& c : cases) {
        const QStringList got = GisFieldEntries(c.in);
        QStringList want;
        if (c.tracks)
            want << "KATRINA - Forecasted storm track from current advisory (points & lines)"
                 << "KATRINA - Past storm track from all advisories (points & lines)"
                 << "KATRINA - Past storm track plus forecasted storm track (points & lines)";
        for (const QString& e : c.extra)
            want << e;
        // The lists are compared whole, so order counts and a surplus field fails as surely as a
        // lacking one. Several cases share a display mode, so the number printed on failure may
        // fit more than one of them.
        EXPECT_EQ(got, want) << c.in.DisplayMode;
    }
}

TEST(GisFields, EntryChoosesKindAndName)
{
    // The same mode 1 inputs serve all entries, even error, MEOW and flood ones that mode 1 does
    // not offer. The kind must therefore follow from the entry's text and not from the display
    // mode.
    const GisFieldInputs in = Inputs(1);
    struct Case {
        const char* entry;
        int kind;
        const char* name;
        bool latest;
    };
    // Kind 0 with an empty name is the answer for text that matches no field. The latest advisory
    // is wanted just for kinds 2 and 3, the two that contain the past track.
    const Case cases[] = {
        {"KATRINA - Forecasted storm track from current advisory (points & lines)", 1, "KATRINA", false},
        {"KATRINA - Past storm track from all advisories (points & lines)", 2, "KATRINA", true},
        {"KATRINA - Past storm track plus forecasted storm track (points & lines)", 3, "KATRINA", true},
        {"KATRINA - Wind ranges from hr 12 of current advisory (polygons)", 4, "windhr12", false},
        {"KATRINA - Wind swath from current advisory (polygons)", 5, "windswath", false},
        {"KATRINA - Average error swath from current advisory (polygon)", 6, "error", false},
        {"KATRINA - Average error ellipse from hour 12 of current advisory (polygon)", 6, "error12", false},
        {"Gulf MEOW - 115 mph max wind, 12 mph fwd speed (polygons)", 7, "mew11512", false},
        {"NWS river flood outlook (polygons)", 9, "flood", false},
        {"katrina - wind ranges", 0, "", false},  // case counts
        {"", 0, "", false},
    };
    for (const Case& c : cases) {
        const GisFieldChoice g = ChooseGisField(QString::fromLatin1(c.entry), in);
        EXPECT_EQ(g.Kind, c.kind) << c.entry;
        EXPECT_EQ(g.ProposedName, QString::fromLatin1(c.name)) << c.entry;
        EXPECT_EQ(g.ShowLatestAdvisory, c.latest) << c.entry;
    }
}

TEST(GisFields, ExportPathTakesTheChosenType)
{
    struct Case {
        const char* chosen;
        int filter;
        const char* path;
    };
    // The filter number alone sets the suffix: 1 gives shp, 2 gives mif and 3 gives gen, whatever
    // suffix was typed. Trailing blanks are dropped before the suffix is added, and an empty
    // answer stays empty instead of turning into a bare ".shp".
    const Case cases[] = {
        {"/gis/windhr0", 1, "/gis/windhr0.shp"},   {"/gis/windhr0.shp", 2, "/gis/windhr0.mif"},
        {"/gis.v2/storm", 3, "/gis.v2/storm.gen"},  // a folder with a dot stays whole
        {"/gis/storm.a.b", 1, "/gis/storm.shp"},    // two dots: both suffixes go
        {"/gis/storm   ", 2, "/gis/storm.mif"},    {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GisExportFilePath(QString::fromLatin1(c.chosen), c.filter), QString::fromLatin1(c.path)) << c.chosen;
}
