/*
 * Holds the rules of the entry window's boxes: how many there are, how long their texts may be,
 * which box follows which, and how clearing, filling out and restoring change them. The three
 * commands share one BoxCommandState, whose saved numbers are taken before a change so that it can
 * be undone. Saving turns texts into numbers, so a blank box and a typed 0 are the same
 * afterwards. Filling out relies on this to find blank rows, and the step-down order also serves
 * to visit every box when clearing.
 */
#include "entry/EntryBoxes.h"

#include "core/NumberText.h"

int BoxFamilySize(BoxFamily family)
{
    switch (family) {
        case BoxFamily::Lat:
        case BoxFamily::Lon:
        case BoxFamily::MaxWind:
            return kEntryRows;
        case BoxFamily::Range34:
        case BoxFamily::Range50:
        case BoxFamily::Range64:
            return kRadiusBoxes;
        case BoxFamily::Press:
            return 1;
    }
    return 1;
}

int BoxMaxLength(BoxFamily family)
{
    switch (family) {
        case BoxFamily::Lat:
        case BoxFamily::Press:
            return 4;
        case BoxFamily::Lon:
            return 5;
        default:
            return 3;
    }
}

// Runs down a column, then to the top of the next family: latitude, longitude, pressure, wind,
// then the 34, 50 and 64 radii, and back to the first latitude. AllBoxes needs this to be one
// closed ring through all boxes.
BoxId NextBoxDown(BoxId box)
{
    if (box.Index + 1 < BoxFamilySize(box.Family))
        return {box.Family, box.Index + 1};
    switch (box.Family) {
        case BoxFamily::Lat:
            return {BoxFamily::Lon, 0};
        case BoxFamily::Lon:
            return {BoxFamily::Press, 0};
        case BoxFamily::Press:
            return {BoxFamily::MaxWind, 0};
        case BoxFamily::MaxWind:
            return {BoxFamily::Range34, 0};
        case BoxFamily::Range34:
            return {BoxFamily::Range50, 0};
        case BoxFamily::Range50:
            return {BoxFamily::Range64, 0};
        case BoxFamily::Range64:
            return {BoxFamily::Lat, 0};
    }
    return {BoxFamily::Lat, 0};
}

// Not the exact reverse of NextBoxDown: the first latitude has no box above it, and the first 34
// radius goes up to a wind row that is not the last.
std::optional<BoxId> NextBoxUp(BoxId box)
{
    if (box.Index > 0)
        return BoxId{box.Family, box.Index - 1};
    switch (box.Family) {
        case BoxFamily::Lat:
            return std::nullopt;
        case BoxFamily::Lon:
            return BoxId{BoxFamily::Lat, kEntryRows - 1};
        case BoxFamily::Press:
            return BoxId{BoxFamily::Lon, kEntryRows - 1};
        case BoxFamily::MaxWind:
            return BoxId{BoxFamily::Press, 0};
        case BoxFamily::Range34:
            // The last wind row with radii, not the +120 h wind.
            return BoxId{BoxFamily::MaxWind, kRadiusRows - 1};
        case BoxFamily::Range50:
            return BoxId{BoxFamily::Range34, kRadiusBoxes - 1};
        case BoxFamily::Range64:
            return BoxId{BoxFamily::Range50, kRadiusBoxes - 1};
    }
    return std::nullopt;
}

QString& EntryBoxTexts::At(BoxId box)
{
    // Shares the lookup of the const version. Casting const away is valid because this overload is
    // called on a non-const object.
    return const_cast<QString&>(static_cast<const EntryBoxTexts*>(this)->At(box));
}

const QString& EntryBoxTexts::At(BoxId box) const
{
    const int i = box.Index;
    auto pick = [i](const auto& column) -> const QString& {
        // An index outside the column gives its first box, so a bad BoxId reads or writes a wrong
        // box but stays inside the array.
        return column[static_cast<size_t>(i >= 0 && i < static_cast<int>(column.size()) ? i : 0)];
    };
    switch (box.Family) {
        case BoxFamily::Lat:
            return pick(Lat);
        case BoxFamily::Lon:
            return pick(Lon);
        case BoxFamily::MaxWind:
            return pick(MaxWind);
        case BoxFamily::Range34:
            return pick(R34);
        case BoxFamily::Range50:
            return pick(R50);
        case BoxFamily::Range64:
            return pick(R64);
        case BoxFamily::Press:
            return Press;
    }
    return Press;
}

// The size must equal the sum of the family sizes: three columns of 8, one pressure and three sets
// of 24 radii make 97. If a row count changes, this number must change too, or boxes are left out
// or repeated.
std::array<BoxId, 97> AllBoxes()
{
    std::array<BoxId, 97> all{};
    BoxId b{BoxFamily::Lat, 0};
    for (BoxId& slot : all) {
        slot = b;
        b = NextBoxDown(b);
    }
    return all;
}

SavedBoxValues SaveBoxValues(const EntryBoxTexts& boxes)
{
    SavedBoxValues v;
    for (int r = 0; r < kEntryRows; ++r) {
        v.Lat[r] = static_cast<float>(LegacyVal(boxes.Lat[r]));
        v.Lon[r] = static_cast<float>(LegacyVal(boxes.Lon[r]));
        v.Wind[r] = RoundToInt16(LegacyVal(boxes.MaxWind[r]));
    }
    for (int i = 0; i < kRadiusBoxes; ++i) {
        v.R34[i] = RoundToInt16(LegacyVal(boxes.R34[i]));
        v.R50[i] = RoundToInt16(LegacyVal(boxes.R50[i]));
        v.R64[i] = RoundToInt16(LegacyVal(boxes.R64[i]));
    }
    v.Press = RoundToInt16(LegacyVal(boxes.Press));
    return v;
}

QString FitBoxText(const QString& text, BoxFamily family)
{
    const int n = BoxMaxLength(family);
    if (text.size() <= n)
        return text;
    // A number too long for its box is kept whole, since cutting digits off the front would change
    // its value: "100.25" stays as it is in a longitude box of 5. Other text keeps its last
    // characters.
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    return numeric ? text.trimmed() : text.right(n);
}

void ClearBoxes(EntryBoxTexts& boxes, BoxCommandState& state)
{
    // After a fill-out the saved numbers are those from before it, and this clear must not replace
    // them with the filled ones. The flag holds for one clear; the next one saves again.
    if (!state.FillSavedBoxes) {
        state.RestoreEnabled = true;
        state.FillOutEnabled = false;
        state.Saved = SaveBoxValues(boxes);
    }
    state.FillSavedBoxes = false;
    for (const BoxId b : AllBoxes())
        boxes.At(b).clear();
}

namespace {
QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// Position and wind columns: filled from the row above the first blank row
// 1..7, when that row holds a value.
template <typename T>
void FillColumn(std::array<QString, kEntryRows>& column, const std::array<T, kEntryRows>& saved, BoxFamily family)
{
    int first = -1;
    for (int i = 1; i < kEntryRows; ++i)
        if (saved[i] == 0) {
            first = i;
            break;
        }
    // When row 0 and row 1 are both blank there is nothing to copy, and the column stays
    // untouched.
    if (first < 0 || saved[first - 1] == 0)
        return;
    // Each row copies the one above, which was just filled, so one value runs to the bottom. Winds
    // 50, 60, blank, 70 become 50, 60, 60, 60 and so on: values below the first blank row are
    // overwritten.
    for (int j = first; j < kEntryRows; ++j)
        column[j] = FitBoxText(TrimLeft(column[j - 1]), family);
}

void FillRadii(std::array<QString, kRadiusBoxes>& column, const std::array<int16_t, kRadiusBoxes>& saved,
               BoxFamily family)
{
    for (int q = 0; q < 4; ++q) {
        for (int i = 1; i < kRadiusRows; ++i) {
            // Looks for a blank directly below a value, quadrant by quadrant, so leading blanks do
            // not stop it: 0, 0, 40, 0 fills from the fourth row on, where FillColumn would do
            // nothing.
            if (saved[RadiusBox(q, i)] == 0 && saved[RadiusBox(q, i - 1)] != 0) {
                for (int j = i; j < kRadiusRows; ++j)
                    column[RadiusBox(q, j)] = FitBoxText(column[RadiusBox(q, j - 1)], family);
                break;
            }
        }
    }
}
}  // namespace

void FillOutBoxes(EntryBoxTexts& boxes, BoxCommandState& state)
{
    state.FillSavedBoxes = true;
    // Must come before the filling: the fill functions find the blank rows in these numbers, and a
    // restore brings them back.
    state.Saved = SaveBoxValues(boxes);
    state.RestoreEnabled = true;
    FillColumn(boxes.Lat, state.Saved.Lat, BoxFamily::Lat);
    FillColumn(boxes.Lon, state.Saved.Lon, BoxFamily::Lon);
    FillColumn(boxes.MaxWind, state.Saved.Wind, BoxFamily::MaxWind);
    FillRadii(boxes.R34, state.Saved.R34, BoxFamily::Range34);
    FillRadii(boxes.R50, state.Saved.R50, BoxFamily::Range50);
    FillRadii(boxes.R64, state.Saved.R64, BoxFamily::Range64);
}

// Writes the saved numbers back and leaves them in place, so it can be repeated. A wind, radius or
// pressure box that was blank when saved comes back as "0".
void RestoreBoxes(EntryBoxTexts& boxes, BoxCommandState& state)
{
    state.FillOutEnabled = true;
    const SavedBoxValues& v = state.Saved;
    for (int r = 0; r < kEntryRows; ++r) {
        boxes.Lat[r] = FitBoxText(ShortNumber(v.Lat[r]), BoxFamily::Lat);
        boxes.Lon[r] = FitBoxText(ShortNumber(v.Lon[r]), BoxFamily::Lon);
        boxes.MaxWind[r] = FitBoxText(QString::number(v.Wind[r]), BoxFamily::MaxWind);
    }
    for (int i = 0; i < kRadiusBoxes; ++i) {
        boxes.R34[i] = FitBoxText(QString::number(v.R34[i]), BoxFamily::Range34);
        boxes.R50[i] = FitBoxText(QString::number(v.R50[i]), BoxFamily::Range50);
        boxes.R64[i] = FitBoxText(QString::number(v.R64[i]), BoxFamily::Range64);
    }
    boxes.Press = FitBoxText(QString::number(v.Press), BoxFamily::Press);
}
