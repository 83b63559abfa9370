#pragma once
// A graph window's picture on one page: stretched to a 4:3 rectangle across
// the printable width, whatever its own shape.

#include <cstdint>

#include "output/ReportPrinter.h"

// printInColor -1 prints in colour, 0 in grey.
void LayOutDisplayPicturePage(ReportPrinter& printer, int16_t printInColor);
