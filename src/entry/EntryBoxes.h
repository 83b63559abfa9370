#pragma once
// The 97 entry boxes of the manual entry window as texts, how the Up and
// Down keys walk through them, and the three box commands Clear, Fill Rest of
// Blank Boxes with Last, and Restore.
//
// Rows: 0 = advisory time, 1..7 = +12, +24, +36, +48, +72, +96, +120 h.
// Radius boxes exist for rows 0..5; box index = 6 q + row with quadrant
// q = 0 NE, 1 SE, 2 SW, 3 NW.

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

enum class BoxFamily { Lat, Lon, MaxWind, Range34, Range50, Range64, Press };

struct BoxId {
    BoxFamily Family = BoxFamily::Lat;
    int Index = 0;  // 0..7 for Lat, Lon, MaxWind; 0..23 for the radii; 0 for Press
    bool operator==(const BoxId&) const = default;
};

inline constexpr int kEntryRows = 8;
inline constexpr int kRadiusRows = 6;
inline constexpr int kRadiusBoxes = 24;

inline constexpr int RadiusBox(int quadrant, int row)
{
    return 6 * quadrant + row;
}

// Number of boxes of a family (8, 24 or 1) and the longest text a user may
// type into one: 4 latitude, 5 longitude, 3 wind and radii, 4 pressure.
int BoxFamilySize(BoxFamily family);
int BoxMaxLength(BoxFamily family);

// The box the Down (Up) arrow moves to; nullopt when Up is pressed on the
// first latitude box, where nothing happens. Down leads through latitudes,
// longitudes, pressure, winds and the 34-, 50- and 64-kt radii back to the
// first latitude; Up from the first 34-kt box goes to the +72 h wind.
BoxId NextBoxDown(BoxId box);
std::optional<BoxId> NextBoxUp(BoxId box);

struct EntryBoxTexts {
    std::array<QString, kEntryRows> Lat;
    std::array<QString, kEntryRows> Lon;
    std::array<QString, kEntryRows> MaxWind;
    std::array<QString, kRadiusBoxes> R34;
    std::array<QString, kRadiusBoxes> R50;
    std::array<QString, kRadiusBoxes> R64;
    QString Press;

    QString& At(BoxId box);
    const QString& At(BoxId box) const;
    bool operator==(const EntryBoxTexts&) const = default;
};

// Every box in the Down order, starting at the first latitude.
std::array<BoxId, 97> AllBoxes();

// The box values kept by Clear and Fill for Restore and for Fill's blank test.
struct SavedBoxValues {
    std::array<float, kEntryRows> Lat{};
    std::array<float, kEntryRows> Lon{};
    std::array<int16_t, kEntryRows> Wind{};
    std::array<int16_t, kRadiusBoxes> R34{};
    std::array<int16_t, kRadiusBoxes> R50{};
    std::array<int16_t, kRadiusBoxes> R64{};
    int16_t Press = 0;
};

// What the box commands remember between clicks, and the enabled state of
// the Fill and Restore buttons that they change.
struct BoxCommandState {
    SavedBoxValues Saved;
    bool FillSavedBoxes = false;  // the saved values were taken by Fill, no Clear since
    bool RestoreEnabled = false;  // "&Restore Boxes"
    bool FillOutEnabled = true;   // "&Fill Rest of Blank Boxes with Last"
};

// The values as Clear and Fill save them: the number at the start of each
// text (0 for an empty or non-numeric text), whole values rounded half to even.
SavedBoxValues SaveBoxValues(const EntryBoxTexts& boxes);

// "Clear &Boxes": saves the values (unless they were saved by a Fill not yet
// cleared), disables Fill, enables Restore, and empties every box.
void ClearBoxes(EntryBoxTexts& boxes, BoxCommandState& state);
// "&Fill Rest of Blank Boxes with Last": saves the values, enables Restore,
// and copies the last filled row of each column down over the rows below
// its first blank row; the pressure stays.
void FillOutBoxes(EntryBoxTexts& boxes, BoxCommandState& state);
// "&Restore Boxes": writes every saved value back (0 as "0") and enables Fill.
void RestoreBoxes(EntryBoxTexts& boxes, BoxCommandState& state);

// A text as a box of the family holds it: the last characters that fit. A
// text longer than the box that stands for a number is kept whole, so that
// no digit of a value (a latitude of hundredths such as 25.37, a radius
// above 999 nm) is cut off and the box reads back as the value it shows.
QString FitBoxText(const QString& text, BoxFamily family);
