#pragma once
// The conversions of the setup window: what its boxes and buttons store.

#include <cstdint>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"

// Custom time-zone offset from the typed text: its leading number rounded to
// whole hours (halves to even); text not starting with a number gives 0;
// clamped to the 16-bit range.
int16_t CustomOffsetFromText(const QString& text);
// Offsets config2.dat holds: whole hours from UTC, -14 to 14 (the reader
// refuses the whole file for any other value).
inline constexpr int kMinCustomOffset = -14;
inline constexpr int kMaxCustomOffset = 14;
// True when the typed offset, rounded as CustomOffsetFromText rounds it,
// lies in kMinCustomOffset..kMaxCustomOffset (checked before any conversion).
bool IsStorableCustomOffset(const QString& text);
// The setup window's answer to an offset it cannot store.
QString CustomOffsetRangeMessage();
// Custom zone label: blanks removed, upper case, cut or padded to 3 characters.
QString CustomLabelFromText(const QString& text);

// Colour component steps of the up and down buttons: +20 capped at 255;
// -20 with 235 becoming 240 (a capped 255 steps back onto 240, 220, ...),
// floored at 0. A box holding a value outside 0..255 steps from the nearest
// end of the range.
int ColorStepUp(double boxValue);
int ColorStepDown(double boxValue);

// A path or address box: blanks removed; empty gives emptyValue.
QString BoxTextOr(const QString& text, const QString& emptyValue);

struct FirewallChoice {
    int16_t BehindFirewall = 0;
    QString FirewallIP;
    QString FirewallLogon;
};
// "NONE" (any letter case) as the address leaves the firewall off.
FirewallChoice FirewallFromBoxes(bool behindChosen, const QString& ipText, const QString& logonText);

// The state-list entry: name without trailing blanks, " (", the count with
// its leading blank, ")".
QString StateEntryText(const QString& stateName, int count);

// The county-list item of a county: facilities (county part 500 or more) are
// left out (empty result) without facility files; with them, counties of the
// states at positions 8 and 10 read "<name> County".
QString CountyItemText(const CountyRec& county, bool facilitiesLoaded);

// The county of an evacuation location: the last county whose state's postal
// code and upper-cased, trimmed name match; -1 when none does.
int AlertCountyIndexFor(const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                        const QString& stateCode, const QString& name);
