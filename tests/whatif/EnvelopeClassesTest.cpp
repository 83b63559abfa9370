// Envelope classes of counties: the strongest contour holding any of a
// county's five reference points, on hand-made counties and on the shipped
// county table under the Gulf fixture envelope (Katrina's landfall coast);
// and the rows of the envelope list and of the combined cone list.

#include <gtest/gtest.h>

#include "EnvelopeFixtures.h"
#include "WhatIfFixtures.h"
#include "basemap/CountyConfig.h"
#include "support/TestSupport.h"
#include "whatif/EnvelopeClasses.h"
#include "whatif/MEOWEffectsRows.h"
#include "whatif/WindEnvelopeFile.h"

using namespace whatiftest;

namespace {

WindEnvelopeData GulfEnvelope(int wind = 125, int speed = 12)
{
    const auto r = ParseWindEnvelopeFile(EnvelopeFileText(GulfFixture()));
    WindEnvelopeData d;
    d.MEOWGulfPoints = r->Points;
    d.MEOWGulfCount = static_cast<int16_t>(r->Points.size());
    d.MEOWGulfMaxContour = r->MaxContour;
    d.MEOWBasin = kMEOWGulf;
    d.MEOWMaxWind = static_cast<int16_t>(wind);
    d.MEOWFwdSpeed = static_cast<int16_t>(speed);
    return d;
}

// A county whose five reference points are the given (lat, lon) pairs.
CountyRec County(std::initializer_list<std::pair<float, float>> refs)
{
    CountyRec c;
    c.StateIdx = 1;
    size_t i = 0;
    for (const auto& [lat, lon] : refs) {
        c.RefLat[i] = lat;
        c.RefLon[i] = lon;
        ++i;
    }
    for (; i < 5; ++i) {
        c.RefLat[i] = c.RefLat[0];
        c.RefLon[i] = c.RefLon[0];
    }
    return c;
}

const MapTransform kMap = Transform(36, 95, 26, 80);

TEST(ComputeMEOWEffects, StrongestClassOfAnyReferencePoint)
{
    const std::vector<CountyRec> counties = {
        County({{33.5f, 86.5f}}),                  // contour 1 only
        County({{32.5f, 88.0f}}),                  // 1 and 2
        County({{30.5f, 89.0f}}),                  // inside contour 4
        County({{33.5f, 86.5f}, {30.5f, 89.0f}}),  // one point in 1, another in 4
        County({{35.0f, 84.0f}, {35.5f, 93.0f}}),  // points either side, none inside
        County({{30.0f, 86.0f}}),                  // in the other envelope only (65 kt)
    };
    const std::vector<int16_t> want = {1, 2, 4, 4, 0, 0};
    std::vector<int> seen;
    const auto got = ComputeMEOWEffects(GulfEnvelope(), counties, kMap, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(got, want);
    // Once per county and class with points (four classes).
    EXPECT_EQ(seen.size(), 4 * counties.size());
}

TEST(ComputeMEOWEffects, NothingSelectedOrNothingMatching)
{
    const std::vector<CountyRec> counties = {County({{30.5f, 89.0f}})};
    WindEnvelopeData none = GulfEnvelope();
    none.MEOWBasin = kMEOWNone;
    WindEnvelopeData otherRegion = GulfEnvelope();
    otherRegion.MEOWBasin = kMEOWSoutheast;  // its file is empty
    WindEnvelopeData otherWind = GulfEnvelope(105, 12);
    for (const WindEnvelopeData* d : {&none, &otherRegion, &otherWind})
        EXPECT_EQ(ComputeMEOWEffects(*d, counties, kMap), std::vector<int16_t>{0});
}

TEST(ComputeMEOWEffects, ContoursAreNotClippedToLand)
{
    // A point over the Gulf south of the coast, inside contour 3.
    const std::vector<CountyRec> counties = {County({{29.2f, 89.0f}})};
    EXPECT_EQ(ComputeMEOWEffects(GulfEnvelope(), counties, kMap), std::vector<int16_t>{3});
}

class KatrinaCoastClasses : public testing::Test {
protected:
    void SetUp() override
    {
        table = ReadCtyEdges(testsupport::SourceAppDir() + "/ctyedges.dat");
        if (!table)
            GTEST_SKIP() << "no county table in the program folder";
    }
    int Find(const char* postal, const char* name) const
    {
        for (size_t i = 0; i < table->Counties.size(); ++i) {
            const CountyRec& c = table->Counties[i];
            if (table->States[static_cast<size_t>(c.StateIdx)].PostalCode == QLatin1String(postal) &&
                c.CountyName.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    std::optional<CountyTable> table;
};

TEST_F(KatrinaCoastClasses, GulfCountiesUnderTheFixtureEnvelope)
{
    const std::vector<int16_t> classes = ComputeMEOWEffects(GulfEnvelope(), table->Counties, kMap);
    const struct {
        const char* postal;
        const char* name;
        int cls;
    } cases[] = {{"MS", "Harrison", 4}, {"LA", "Orleans", 3}, {"MS", "Hinds", 2},
                 {"FL", "Escambia", 1}, {"GA", "Fulton", 0},  {"TX", "Harris", 0}};
    for (const auto& c : cases) {
        const int i = Find(c.postal, c.name);
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(classes[static_cast<size_t>(i)], c.cls) << c.postal << " " << c.name;
    }
}

TEST_F(KatrinaCoastClasses, ListRowsInTableOrderWithTheLocalChoice)
{
    const std::vector<int16_t> classes = ComputeMEOWEffects(GulfEnvelope(), table->Counties, kMap);
    std::vector<CountyRec> counties = table->Counties;
    const int harrison = Find("MS", "Harrison");
    const int fulton = Find("GA", "Fulton");
    counties[static_cast<size_t>(harrison)].IsLocal = -1;
    counties[static_cast<size_t>(fulton)].IsLocal = -1;

    const auto all = MEOWEffectsRows(counties, table->States, classes, false);
    const auto reached = std::count_if(classes.begin(), classes.end(), [](int16_t k) { return k > 0; });
    ASSERT_EQ(static_cast<long>(all.size()), reached);
    for (size_t k = 1; k < all.size(); ++k)
        EXPECT_LT(all[k - 1].CountyIndex, all[k].CountyIndex);

    // Local: the local county inside the envelope only; Fulton is outside.
    const auto local = MEOWEffectsRows(counties, table->States, classes, true);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].CountyIndex, harrison);
    EXPECT_EQ(local[0].Cells[0], "MS " + counties[static_cast<size_t>(harrison)].CountyName);
    EXPECT_EQ(local[0].Cells[0].size(), 23);
    EXPECT_EQ(local[0].Cells[1], ">=080 knots (92mph) and <95 knots (109mph)");
}

TEST(ErrorPlusMEOWRows, ConeCountiesReachedByTheEnvelope)
{
    std::vector<StateRec> states(2);
    states[1].PostalCode = "MS";
    std::vector<CountyRec> counties(4);
    for (auto& c : counties) {
        c.StateIdx = 1;
        c.CountyName = QStringLiteral("X").leftJustified(20);
        c.CPAHour = 30;
        c.EarliestHour = 25;
        c.LatestHour = 35;
    }
    counties[0].InErrorCone = -1;   // in the cone, class 3
    counties[1].InErrorCone = -1;   // in the cone, no class
    counties[2].InConeFringe = -1;  // fringe only, class 1
    counties[3].InErrorCone = 0;    // outside the cone, class 6
    const std::vector<int16_t> classes = {3, 0, 1, 6};
    HourlyTimeView times{};
    const auto plain = ErrorPlusMEOWRows(counties, states, times, false, false, classes);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Row.CountyIndex, 0);
    EXPECT_EQ(plain[0].Class, 3);
    EXPECT_EQ(plain[0].Row.Cells[4], ">065kt(75) <80kt(92)");
    const auto fringe = ErrorPlusMEOWRows(counties, states, times, true, false, classes);
    ASSERT_EQ(fringe.size(), 2u);
    EXPECT_EQ(fringe[1].Row.Cells[4], ">035kt(39) <50kt(58)");
    // Classes not yet computed (an empty list) reach nobody.
    EXPECT_TRUE(ErrorPlusMEOWRows(counties, states, times, true, false, {}).empty());
}

}  // namespace
