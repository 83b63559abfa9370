// Basin parameters, the basin of a position, storm categories and the
// shared text sort.

#include <gtest/gtest.h>

#include "core/Basin.h"

// Checks the basin tables, the lookup of a basin from a position, wind categories and the list
// sort against fixed values, most of them chosen at the edges. SetBasinParameters remembers the
// last basin inside the BasinParams it fills, so its answer about the base map depends on the
// calls made before on the same object. The first test relies on that order; the table test takes
// a new object for each row.
TEST(Basin, BaseMapLoadsOnlyAcrossTheSouthPacific)
{
    BasinParams p;
    struct Step {
        int basin;
        BaseMapChange change;
    };
    // Only entering or leaving basin 5 asks for a map: repeating 5 gives None, 5 to 3 brings back
    // the standard map, and 3 to 4 needs nothing.
    const Step steps[] = {{1, BaseMapChange::None},         {2, BaseMapChange::None}, {1, BaseMapChange::None},
                          {5, BaseMapChange::SouthPacific}, {5, BaseMapChange::None}, {3, BaseMapChange::Standard},
                          {4, BaseMapChange::None}};
    for (const Step& s : steps)
        EXPECT_EQ(SetBasinParameters(p, s.basin, "/app"), s.change) << s.basin;
    EXPECT_EQ(p.PrevBasin, 4);

    // A new object has no basin before it, yet going straight to 5 must still ask for the South
    // Pacific map.
    BasinParams first;
    EXPECT_EQ(SetBasinParameters(first, 5, "/app"), BaseMapChange::SouthPacific);
    EXPECT_EQ(first.ZoomLimitTopLat, 0);
    EXPECT_EQ(first.ZoomLimitBottomLat, -55);
    EXPECT_EQ(first.ZoomLimitRightLon, 90);
}

TEST(Basin, ParametersByBasin)
{
    struct Case {
        int basin;
        const char* folder;
        float factor;
        int err72;
        int err120;
    };
    // The unknown numbers 0 and 9 fall back to the values of basin 1.
    const Case cases[] = {{1, "/app/data/", 0.06f, 235, 384},     {2, "/app/dataepac/", 0.04f, 185, 223},
                          {3, "/app/datacpac/", 0.06f, 215, 265}, {4, "/app/datawpac/", 0.06f, 258, 384},
                          {5, "/app/dataspac/", 0.06f, 258, 384}, {0, "/app/data/", 0.06f, 235, 384},
                          {9, "/app/data/", 0.06f, 235, 384}};
    for (const Case& c : cases) {
        BasinParams p;
        SetBasinParameters(p, c.basin, "/app");
        EXPECT_EQ(p.BasinDataDir, c.folder) << c.basin;
        EXPECT_FLOAT_EQ(p.ErrConeFactor, c.factor) << c.basin;
        EXPECT_EQ(p.AvgErr[6], c.err72) << c.basin;
        EXPECT_EQ(p.AvgErr[9], c.err120) << c.basin;
        EXPECT_EQ(p.ZoomLimitTopLat, c.basin == 5 ? 0 : 55);
    }
}

TEST(Basin, BasinOfAPosition)
{
    struct Case {
        float lat, lon;
        int basin;
    };
    // Close pairs pin the borders: at 107.5 W the basin changes between 24.9 and 25 N, and at 20 N
    // it changes just past 180. A southern latitude gives basin 5.
    const Case cases[] = {{15, 95, 2},  {25, 95, 1},     {8, 80, 1},  {7.9f, 78, 2},      {40, 109, 2},
                          {20, 180, 3}, {20, 180.5f, 4}, {-5, 50, 5}, {24.9f, 107.5f, 2}, {25, 107.5f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetBasinFromLatLon(c.lat, c.lon, "/app").Basin, c.basin) << c.lat << " " << c.lon;
    const BasinOfPosition w = GetBasinFromLatLon(20, 200, "/app");
    EXPECT_EQ(w.BasinName, "WESTERN PACIFIC");
    EXPECT_EQ(w.DataFolder, "/app/datawpac/");
}

TEST(Basin, SaffirSimpsonCategories)
{
    // After the first row, the values are the lowest and highest wind of each category, so a limit
    // moved by one knot fails.
    const std::pair<int, int> cases[] = {{0, 0},  {63, 0},  {64, 1},  {82, 1},  {83, 2},  {96, 2},
                                         {97, 3}, {113, 3}, {114, 4}, {135, 4}, {136, 5}, {223, 5}};
    for (auto [kt, cat] : cases)
        EXPECT_EQ(SaffirSimpsonCategory(kt), cat) << kt;
}

TEST(Basin, SortStringListByCharacterCodes)
{
    // The count of 4 covers entries 1 to 4; entry 0 and anything past the count stay in place.
    // Capitals sort first because their codes are lower.
    std::vector<QString> v{"zero", "b", "B", "a", "C", "tail"};
    SortStringList(v, 4);
    EXPECT_EQ(v, (std::vector<QString>{"zero", "B", "C", "a", "b", "tail"}));
    std::vector<QString> one{"", "x"};
    SortStringList(one, 1);
    SortStringList(one, 0);
    SortStringList(one, 7);  // beyond the list: clamped
    EXPECT_EQ(one, (std::vector<QString>{"", "x"}));
}
