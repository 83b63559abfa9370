/*
 * Turns an advisory's warning arrays into a list and answers what drawing it needs: table indexes,
 * flag types and sizes, stripe widths and colours. An entry names its ends by area and ordinal,
 * which FindWarnPoint resolves to a table index. Nothing is cached between calls.
 */
#include "plot/WarningList.h"

#include <algorithm>

#include "core/Settings.h"

const char* const kWarnCaptions[4] = {"Hurricane Warning", "Hurricane Watch", "Trop.Storm Warning", "Trop.Storm Watch"};

std::vector<WarnEntry> CollectWarnEntries(const AdvyRec& advy)
{
    std::vector<WarnEntry> list;
    for (int i = 0; i < kWarnEntryCount; ++i) {
        // The first type below 1 ends the list, so types 3, 0, 1 yield one entry.
        if (advy.WarnType[i] < 1)
            break;
        list.push_back({advy.WarnType[i], advy.WarnFrom[i], advy.WarnTo[i], advy.WarnArea[i]});
    }
    return list;
}

std::optional<int> FindWarnPoint(const ReferenceTables& tables, int area, int ordinal)
{
    if (ordinal < 1)
        return std::nullopt;
    int count = 0;
    for (int i = 1; i <= tables.WarnPointCount(); ++i) {
        // The count rises only on an area match: with areas 2, 0, 2 at indexes 1 to 3, ordinal 2
        // of area 2 is index 3.
        if (tables.WarnPoints[i].Area == area && ++count == ordinal)
            return i;
    }
    return std::nullopt;
}

int FlagTypeAt(const std::vector<WarnEntry>& entries, int area, int ordinal, int ownType)
{
    int type = ownType;
    for (const WarnEntry& e : entries) {
        // A type below 1 would otherwise win the minimum.
        if (e.Area != area || e.Type < 1)
            continue;
        if ((e.From == ordinal || e.To == ordinal) && e.Type < type)
            type = e.Type;
    }
    return type;
}

FlagGeometry FlagGeometryFor(double span)
{
    FlagGeometry g;
    g.Size = 1.0;
    // Both scalings meet 1 at their limits, so sizes don't jump while zooming; span 60 gives size
    // 1.5, side 0.5 and gap 0.1.
    if (span < 15)
        g.Size = span / 15;
    if (span > 40)
        g.Size = span / 40;
    g.Side = g.Size / 3;
    g.Inset = g.Side / 1.5;
    g.Gap = g.Size / 15;
    g.PoleHu = g.Size;
    g.PoleTs = g.Size - g.Size / 3;
    return g;
}

int StripeWidthPixels(int type)
{
    return type == 1 || type == 2 ? 6 : 4;
}

uint32_t WarnColors::ForType(int type) const
{
    switch (type) {
        case 1:
            return HurricaneWarning;
        case 2:
            return HurricaneWatch;
        case 3:
            return TSWarning;
        case 4:
            return TSWatch;
        default:
            return 0;
    }
}

WarnColors WarnKindColors()
{
    WarnColors c;
    c.HurricaneWarning = LegacyRGB(100, 0, 100, true);
    c.HurricaneWatch = LegacyRGB(180, 0, 180, true);
    c.TSWarning = LegacyRGB(0, 0, 150, true);
    c.TSWatch = LegacyRGB(0, 100, 100, true);
    return c;
}
