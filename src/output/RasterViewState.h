#pragma once
// What the raster image viewer keeps over the program run, so that the next
// opening returns to the special map shown last.

#include <cstdint>

#include <QString>

struct RasterViewState {
    int16_t SpecialMapCount = 0;  // entries of the special-map list; 0 at each opening
    int16_t MapSheetCount = 0;    // list entries that are sheets of the map shown
    QString CurrentMapFile;       // 12-character file name of the special map shown
    QString LastMapFile;          // the special map shown last; empty until one is shown
};
