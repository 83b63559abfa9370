#pragma once
// The rows a timing list shows, as plain values: cell texts with their
// colours, and for each row the location it stands for. The windows copy
// them into their grids; the tests read them directly.

#include <cstdint>
#include <vector>

#include <QString>

// 0xRRGGBB colours.
inline constexpr uint32_t kEvacBlack = 0x000000;
inline constexpr uint32_t kEvacWhite = 0xFFFFFF;
inline constexpr uint32_t kEvacGreen = 0x00FF00;
inline constexpr uint32_t kEvacCyan = 0x00FFFF;
inline constexpr uint32_t kEvacRed = 0xFF0000;
inline constexpr uint32_t kEvacYellow = 0xFFFF00;
inline constexpr uint32_t kEvacBlue = 0x0000FF;

struct EvacGridCell {
    QString Text;
    bool Coloured = false;  // false: the cell keeps the grid's own colours
    uint32_t Fore = kEvacBlack;
    uint32_t Back = kEvacWhite;
    bool BackIsScrollBar = false;  // the back colour is the platform's scroll-bar (neutral grey) colour
    // Hidden sort key of a time or distance cell (hours from the advisory
    // time, nautical miles): the lists sort such cells on it, not on their
    // text, since "01/02 05E" must follow "12/31 23E".
    bool HasSortKey = false;
    int SortKey = 0;
};

struct EvacGridRow {
    std::vector<EvacGridCell> Cells;
    // The location this row shows (index into EvacLocs); -1 for a row that
    // stands for no location (the "No Local " notice, timeline rows).
    int LocIndex = -1;
};

struct EvacGridRows {
    std::vector<EvacGridRow> Rows;  // data rows 1..n of the grid, in order
    int GridRowCount = 0;           // rows that show a location; 0 with the notice row
};

// The notice row of a list with nothing to show.
EvacGridRow NoLocalEvacRow(int columns);
