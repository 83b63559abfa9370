/*
 * Chooses an ocean basin from a code or a position and supplies the folders, limits and error
 * figures that go with it. SetBasinParameters copies one basin's values into the caller's
 * BasinParams, whose PrevBasin carries over between calls and decides whether another base map is
 * needed. Wind categories and a string sort stand apart from this.
 */
#include "core/Basin.h"

#include <algorithm>
#include <cmath>

#include "core/AppPaths.h"
#include "core/NumberText.h"

namespace {

struct BasinRow {
    float ErrConeFactor;
    std::array<int16_t, 10> AvgErr;
};

// The West and South Pacific tables stop at 72 h. Their 4- and 5-day errors
// are only read by the extended cone; the Atlantic values stand in so that
// the cone keeps growing past 72 h instead of collapsing to zero.
constexpr std::array<BasinRow, kBasinCount> kRows{{
    {0.06f, {20, 45, 81, 116, 150, 225, 235, 282, 374, 384}},
    {0.04f, {20, 39, 72, 103, 131, 185, 185, 196, 223, 223}},
    {0.06f, {20, 47, 80, 118, 148, 210, 215, 245, 260, 265}},
    {0.06f, {15, 47, 95, 119, 168, 248, 258, 282, 374, 384}},
    {0.06f, {15, 47, 95, 119, 168, 248, 258, 282, 374, 384}},
}};

// Turns a basin code into a zero-based row of the tables here. Codes outside 2..5 give row 0, so
// the result is a valid index for any input.
int BasinIndex(int basin)
{
    return basin >= 2 && basin <= kBasinCount ? basin - 1 : 0;
}

}  // namespace

QString BasinDataFolderName(int basin)
{
    static const char* const kNames[] = {"data", "dataepac", "datacpac", "datawpac", "dataspac"};
    return QString::fromLatin1(kNames[BasinIndex(basin)]);
}

QString BasinTextFolderName(int basin)
{
    static const char* const kNames[] = {"text", "textepac", "textcpac", "textwpac", "textspac"};
    return QString::fromLatin1(kNames[BasinIndex(basin)]);
}

QString BasinDataDir(const QString& appDir, int basin)
{
    QString dir = ResolveAppPath(appDir, BasinDataFolderName(basin));
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

BasinZoomLimits ZoomLimitsOfBasin(int basin)
{
    if (basin == 5)
        return {0, -55, 255, 90};
    return {};
}

BaseMapChange SetBasinParameters(BasinParams& params, int activeBasin, const QString& appDir)
{
    // PrevBasin must be compared before it is overwritten below. Its initial 0 counts as "not 5",
    // so a first call with basin 5 returns SouthPacific.
    BaseMapChange change = BaseMapChange::None;
    if (params.PrevBasin == 5 && activeBasin != 5)
        change = BaseMapChange::Standard;
    else if (params.PrevBasin != 5 && activeBasin == 5)
        change = BaseMapChange::SouthPacific;

    const BasinZoomLimits limits = ZoomLimitsOfBasin(activeBasin);
    params.ZoomLimitTopLat = limits.TopLat;
    params.ZoomLimitBottomLat = limits.BottomLat;
    params.ZoomLimitLeftLon = limits.LeftLon;
    params.ZoomLimitRightLon = limits.RightLon;
    params.PrevBasin = activeBasin;
    const BasinRow& row = kRows[BasinIndex(activeBasin)];
    params.BasinDataDir = BasinDataDir(appDir, activeBasin);
    params.ErrConeFactor = row.ErrConeFactor;
    params.AvgErr = row.AvgErr;
    return change;
}

BasinOfPosition GetBasinFromLatLon(float lat, float lon, const QString& appDir)
{
    struct Step {
        float LatBelow;
        float LonAbove;
    };
    // Each step claims the area south of its latitude and west of its longitude. At 11N 87W the
    // step {12, 86} matches, giving basin 2; at 9N 83W none does, so it stays 1.
    static constexpr Step kStairs[] = {{8, 77},  {10, 84},  {12, 86},  {13, 87},  {15, 90}, {16, 92},
                                       {17, 97}, {18, 102}, {20, 104}, {23, 105}, {25, 107}};
    int basin = 1;
    bool east = lon > 108.0f;
    for (const Step& s : kStairs)
        east = east || (lat < s.LatBelow && lon > s.LonAbove);
    if (east)
        basin = 2;
    // Later tests override earlier ones, so their order matters: 150W is first set to 2, then to
    // 3. Exactly 140 stays 2 and exactly 180 is 3. The latitude test comes last and wins at any
    // longitude.
    if (lon > 140.0f && lon <= 180.0f)
        basin = 3;
    if (lon > 180.0f)
        basin = 4;
    if (lat < 0.0f)
        basin = 5;
    static const char* const kNames[] = {"ATLANTIC", "EASTERN PACIFIC", "CENTRAL PACIFIC", "WESTERN PACIFIC",
                                         "SOUTH PACIFIC"};
    return {basin, QString::fromLatin1(kNames[basin - 1]), BasinDataDir(appDir, basin)};
}

int SaffirSimpsonCategory(int windKt)
{
    // Rounding comes before the thresholds: 64 kt is 73.65 mph, which rounds to 74 and is category
    // 1, while 63 kt gives 73 and category 0.
    const int64_t mph = RoundHalfEven(static_cast<double>(windKt) * 1.1508);
    if (mph >= 156)
        return 5;
    if (mph >= 131)
        return 4;
    if (mph >= 111)
        return 3;
    if (mph >= 96)
        return 2;
    if (mph >= 74)
        return 1;
    return 0;
}

void SortStringList(std::vector<QString>& strings, int n)
{
    // An empty vector gives n = -1 here and leaves at the next test.
    n = std::min<int>(n, static_cast<int>(strings.size()) - 1);
    if (n < 2)
        return;
    // Plain code-unit comparison: upper case before lower case, no locale.
    const auto greater = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) > 0;
    };
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        for (;;) {
            // Indexes start at 1, so 0 can mean that the pass swapped nothing and this gap is
            // finished.
            int lastSwap = 0;
            for (int i = 1; i <= limit; ++i) {
                if (greater(strings[i], strings[i + gap])) {
                    std::swap(strings[i], strings[i + gap]);
                    lastSwap = i;
                }
            }
            if (lastSwap == 0)
                break;
            // Each pass carries the larger strings upward, so positions above lastSwap are settled
            // for this gap. The next pass needs only pairs whose upper element is at lastSwap or
            // below.
            limit = lastSwap - gap;
        }
    }
}
