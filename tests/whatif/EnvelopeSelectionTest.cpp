// Choosing an envelope: the identifier preselected from the storm, finding
// it (or the nearest) in the catalogue and in the shipped files, and taking
// an entry; and the number texts of the envelope captions, titles and list
// caption.

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "support/TestSupport.h"
#include "whatif/EnvelopeSelection.h"
#include "whatif/EnvelopeTexts.h"
#include "whatif/WindEnvelopeFile.h"

namespace {

struct PreselectCase {
    double lat, lon;
    int wind, speed;
    const char* id;
};

class Preselect : public testing::TestWithParam<PreselectCase> {};

TEST_P(Preselect, WantedIdentifier)
{
    const PreselectCase& c = GetParam();
    EXPECT_EQ(PreselectMEOWId(c.lat, c.lon, c.wind, c.speed), QString::fromLatin1(c.id))
        << c.lat << "N " << c.lon << "W " << c.wind << "kt " << c.speed << "kt";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preselect,
    testing::Values(PreselectCase{29.5, 88.0, 97, 11, "GULF08512"}, PreselectCase{29.5, 88.0, 103, 11, "GULF10512"},
                    PreselectCase{29.5, 88.0, 79, 9, "GULF06508"}, PreselectCase{29.5, 88.0, 120, 20, "GULF12522"},
                    PreselectCase{29.5, 88.0, 119, 15, "GULF10517"}, PreselectCase{31.9, 81.0, 80, 10, "GULF08512"},
                    PreselectCase{32.0, 81.0, 80, 10, "SEUS08512"}, PreselectCase{31.0, 80.9, 80, 10, "SEUS08512"},
                    PreselectCase{34.0, 95.0, 80, 10, "NEUS08010"}, PreselectCase{36.0, 75.0, 74, 17, "NEUS06510"},
                    PreselectCase{36.0, 75.0, 75, 48, "NEUS08050"}, PreselectCase{36.0, 75.0, 105, 28, "NEUS11030"},
                    PreselectCase{36.0, 75.0, 90, 38, "NEUS09540"}, PreselectCase{0, 0, 0, 0, "SEUS06508"}));

WindEnvelopeData Catalogue()
{
    WindEnvelopeData d;
    const struct {
        int basin, wind, speed;
    } entries[] = {{3, 65, 8}, {3, 105, 12}, {2, 125, 22}, {1, 80, 10}};
    for (const auto& e : entries) {
        ++d.MEOWCount;
        d.MEOWIds[static_cast<size_t>(d.MEOWCount)] = MEOWCatalogueId(e.basin, e.wind, e.speed);
    }
    return d;
}

TEST(MEOWEntry, FoundByItsWholeIdentifier)
{
    const WindEnvelopeData d = Catalogue();
    EXPECT_EQ(FindMEOWEntry(d, "GULF10512"), 2);
    EXPECT_EQ(FindMEOWEntry(d, "NEUS08010"), 4);
    EXPECT_EQ(FindMEOWEntry(d, "GULF1051"), 0);
    EXPECT_EQ(FindMEOWEntry(d, "GULF08512"), 0);
    EXPECT_EQ(FindMEOWEntry(WindEnvelopeData{}, ""), 0);
}

// Envelope files holding other classes than the storm's: the nearest of the
// same approach, never another coast's.
TEST(MEOWEntry, AMissingClassTakesTheNearestOfItsApproach)
{
    WindEnvelopeData d;
    const struct {
        int basin, wind, speed;
    } entries[] = {{3, 65, 8}, {3, 125, 12}, {3, 125, 22}, {2, 100, 16}, {2, 135, 8}, {1, 80, 10}};
    for (const auto& e : entries) {
        ++d.MEOWCount;
        d.MEOWIds[static_cast<size_t>(d.MEOWCount)] = MEOWCatalogueId(e.basin, e.wind, e.speed);
    }
    const struct {
        const char* wanted;
        int entry;
    } cases[] = {
        {"GULF12522", 3},  // held: that one
        {"GULF10512", 2},  // 125 is nearer than 65; 12 kt held
        {"GULF09517", 3},  // 65 and 125 equally near: the stronger; 12 and 22 too: the faster
        {"GULF06517", 1},  // only 8 kt at 65 kt
        {"SEUS10508", 4},  // 100 is nearer than 135, whatever the speed
        {"SEUS12508", 5},  // 135 is nearer than 100
        {"NEUS11050", 6},  // the only Northeast envelope
        {"XXXX06508", 0},  // no envelope of that approach
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestMEOWEntry(d, QString::fromLatin1(c.wanted)), c.entry) << c.wanted;
    d.MEOWCount = 1;  // the Gulf's weakest only
    EXPECT_EQ(NearestMEOWEntry(d, "SEUS12512"), 0) << "a Gulf envelope for a storm off the Southeast";
    EXPECT_EQ(NearestMEOWEntry(WindEnvelopeData{}, "GULF06508"), 0);
}

// Every identifier the preselection can name, on every coast, for any wind
// and speed, is an envelope of the shipped files.
TEST(MEOWEntry, EveryIdentifierThePreselectionNamesIsInTheShippedFiles)
{
    WindEnvelopeData d;
    RecordingReporter reporter;
    LoadMEOWFiles(d, testsupport::SourceAppDir(), reporter);
    ASSERT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('\n').toStdString();
    ASSERT_EQ(d.MEOWCount, 52);  // 16 Gulf, 16 Southeast, 20 Northeast
    const struct {
        double lat, lon;
    } coasts[] = {{29.5, 88.0}, {31.0, 80.0}, {40.0, 72.0}};
    int missing = 0;
    for (const auto& at : coasts)
        for (int wind = 0; wind <= 200; ++wind)
            for (int speed = 0; speed <= 70; ++speed) {
                const QString id = PreselectMEOWId(at.lat, at.lon, wind, speed);
                if (FindMEOWEntry(d, id) == 0 && ++missing <= 5)
                    ADD_FAILURE() << id.toStdString() << " is not in the shipped envelope files";
            }
    EXPECT_EQ(missing, 0);
}

TEST(MEOWEntry, TakingAnEntrySetsRegionWindAndSpeed)
{
    struct Case {
        int entry;
        int basin, wind, speed;
    } cases[] = {{1, 3, 65, 8},
                 {2, 3, 105, 12},
                 {3, 2, 125, 22},
                 {4, 1, 80, 10},
                 // No entry (an empty catalogue): wind and speed 0, region kept.
                 {0, 2, 0, 0},
                 {5, 2, 0, 0}};
    for (const Case& c : cases) {
        WindEnvelopeData d = Catalogue();
        d.MEOWBasin = 2;
        d.MEOWMaxWind = 99;
        d.MEOWFwdSpeed = 99;
        ApplyMEOWEntry(d, c.entry);
        EXPECT_EQ(d.MEOWBasin, c.basin) << c.entry;
        EXPECT_EQ(d.MEOWMaxWind, c.wind) << c.entry;
        EXPECT_EQ(d.MEOWFwdSpeed, c.speed) << c.entry;
    }
}

TEST(EnvelopeTexts, Captions)
{
    const struct {
        QString got;
        const char* want;
    } cases[] = {
        {MEOWCaptionText(3, 105, 12),
         "Decay Model Max Envelope Of Wind- Gulf Coast Approach     Max Wind  105kt ( "
         "121mph)  Forward Speed  12kt ( 14mph)"},
        {MEOWCaptionText(0, 0, 0),
         "Decay Model Max Envelope Of Wind-      Max Wind  0kt ( 0mph)  Forward Speed  0kt ( 0mph)"},
        {ErrorPlusMEOWCaptionText("HELEN       ", 2, 3, 110, 12),
         "HELEN # 2  AVG FORECAST ERROR Swath  - AND -  GULF MEOW  - Max Wind 110kt (127mph) Fwd Spd 12kt (14mph)"},
        {ErrorPlusMEOWTitleText("HELEN       ", 2, 3, 110, 12),
         "HELEN # 2  AVG ERROR -AND- GULF MEOW -Max 110kt (127) Fwd Spd 12kt (14)"},
        // No envelope: an empty region word and zeros in their columns.
        {ErrorPlusMEOWCaptionText("KATRINA", 26, 0, 0, 0),
         "KATRINA # 26  AVG FORECAST ERROR Swath  - AND -   MEOW  - Max Wind   0kt (  0mph) Fwd Spd  0kt ( 0mph)"},
        {ErrorPlusMEOWTitleText("KATRINA", 26, 2, 95, 8),
         "KATRINA # 26  AVG ERROR -AND- S.E.US MEOW -Max  95kt (109) Fwd Spd  8kt ( 9)"},
        {MEOWEffectsCaption(3, 110, 12, 23),
         "MEOW Gulf Approach - Max Wind 110kt (127mph)     Forward Spd 12kt (14mph) 23 locations"},
        {MEOWEffectsCaption(1, 95, 8, 0),
         "MEOW NE US Approach - Max Wind  95kt (109mph)     Forward Spd  8kt ( 9mph) 0 locations"},
        {MEOWEffectsCaption(0, 0, 0, 0), "MEOW  - Max Wind   0kt (  0mph)     Forward Spd  0kt ( 0mph) 0 locations"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want));
}

TEST(EnvelopeTexts, ClassTextsSortInClassOrder)
{
    for (int k = 1; k < 6; ++k) {
        EXPECT_LT(MEOWEffectsClassText(k), MEOWEffectsClassText(k + 1)) << k;
        EXPECT_LT(ErrorPlusMEOWClassText(k), ErrorPlusMEOWClassText(k + 1)) << k;
    }
    EXPECT_TRUE(MEOWEffectsClassText(0).isEmpty());
    EXPECT_TRUE(MEOWEffectsClassText(7).isEmpty());
}

}  // namespace
