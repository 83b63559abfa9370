#pragma once
// The map picture as a greyscale page prints it. By brightness alone the
// hurricane and tropical storm watches print in one grey, both warnings
// near-black, and the 34-kt and 64-kt rings in one grey: a reader of the
// page cannot tell them apart. Each of these classes prints in a grey of
// its own instead; everything else keeps its brightness.

#include <array>
#include <cstdint>

#include <QImage>

// The colours of the classes on the map (legacy colour values, as the map
// layers draw them).
struct GreyPrintColours {
    uint32_t HurricaneWarning = 0;
    uint32_t HurricaneWatch = 0;
    uint32_t TSWarning = 0;
    uint32_t TSWatch = 0;
    uint32_t Wind34 = 0;
    uint32_t Wind50 = 0;
    uint32_t Wind64 = 0;
};

// The grey (0 black .. 255 white) each class prints in, in the order of
// GreyPrintColours: warnings darker than watches, hurricane darker than
// tropical storm, the stronger wind ring the darker; each stays darker than
// the pale land and water it is drawn on.
inline constexpr std::array<int, 7> kGreyPrintLevels{15, 130, 85, 175, 160, 110, 45};

// picture with every pixel of a class colour (or within 12 of it in each of
// red, green and blue, the edges of its smooth lines) in that class's grey
// and every other pixel in the grey of its brightness, as an RGB32 image of
// the same size. A colour that two classes share keeps the first class's
// grey; a class in black or white (the B+W page's rings) is left as it is,
// so that the map's black lines and text stay black.
QImage GreyPrintPicture(const QImage& picture, const GreyPrintColours& colours);

// The legacy colour value of a grey level 0..255.
uint32_t GreyPrintLegacy(int grey);
