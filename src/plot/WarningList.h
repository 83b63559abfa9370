#pragma once
// The watches and warnings of one advisory as the map draws them: the entry
// list, the breakpoint of an ordinal, the flag each breakpoint shows, the
// flag sizes by zoom, the stripe widths and the colours of the four kinds.
//
// Types: 1 hurricane warning, 2 hurricane watch, 3 tropical-storm warning,
// 4 tropical-storm watch (1 is the most severe). Areas 0..5 as the storm file
// stores them. Breakpoint ordinals count from 1 within their area.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/AdvyRec.h"
#include "core/ReferenceTables.h"

struct WarnEntry {
    int16_t Type = 0;  // 1..4
    int16_t From = 0;  // breakpoint ordinal
    int16_t To = 0;
    int16_t Area = 0;  // 0..5
    bool operator==(const WarnEntry&) const = default;
};

// Entries 0..10 read upward, ending before the first type below 1. A type
// above 4 is kept (it draws no flag symbol and no stripe).
std::vector<WarnEntry> CollectWarnEntries(const AdvyRec& advy);

// Index (1..WarnPointCount) of breakpoint `ordinal` of `area`: the
// ordinal-th element of the table, in table order, whose area is `area`.
// None when the table does not reach it (the entry is then skipped).
std::optional<int> FindWarnPoint(const ReferenceTables& tables, int area, int ordinal);

// The flag type shown at breakpoint `ordinal` of `area`: the most severe
// (smallest) type of all entries that begin or end there, and never less
// severe than `ownType`. A shared breakpoint thus always shows its most
// severe watch or warning, whatever the order of the entries.
int FlagTypeAt(const std::vector<WarnEntry>& entries, int area, int ordinal, int ownType);

// Flag geometry in map degrees, from the longitude span of the map.
struct FlagGeometry {
    double Size = 1.0;  // s: 1 for spans 15..40, span / 15 below, span / 40 above
    double Side = 0;    // a = s / 3, the side of one square flag
    double Inset = 0;   // d = a / 1.5; the black centre square has side a - d
    double Gap = 0;     // g = s / 15, between the two flags of a hurricane symbol
    double PoleHu = 0;  // pole height of types 1 and 2 (s)
    double PoleTs = 0;  // pole height of types 3 and 4 (s - s / 3)
};
FlagGeometry FlagGeometryFor(double mapSpanDeg);

// Width of a stripe in canvas pixels, the same at every zoom: 6 for the
// hurricane kinds (1, 2), 4 for the tropical-storm kinds, so that a
// tropical-storm warning drawn over a hurricane watch leaves the watch
// showing as a border on both sides.
int StripeWidthPixels(int type);

// The colours of the four kinds (stored colour values), for stripes, flags,
// the legend and the information box alike. Dark purples for the hurricane
// kinds and a navy and a dark teal for the tropical-storm kinds: none of them
// is one of the wind fills (light blue, yellow, red and the envelope pinks),
// nor as light as any of them once a map is printed in grey.
struct WarnColors {
    uint32_t HurricaneWarning = 0;
    uint32_t HurricaneWatch = 0;
    uint32_t TSWarning = 0;
    uint32_t TSWatch = 0;
    // Colour of a type 1..4; black for any other.
    uint32_t ForType(int type) const;
};
WarnColors WarnKindColors();

// Caption texts of the legend, types 1..4 at 0..3.
extern const char* const kWarnCaptions[4];
