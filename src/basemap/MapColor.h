#pragma once
// Map colours are 32-bit values as the colour settings store them:
// red + 256 x green + 65536 x blue, optionally with the palette-relative flag
// 0x2000000 added (the user colours carry it). The flag does not change the
// colour shown; it is kept in the stored value and ignored when painting.

#include <cstdint>

#include <QColor>

#include "core/Settings.h"  // kPaletteFlag, LegacyRGB

// The colour to paint for a stored colour value (flag and high byte ignored).
inline QColor ToQColor(uint32_t legacyColor)
{
    return QColor(static_cast<int>(legacyColor & 0xFF), static_cast<int>((legacyColor >> 8) & 0xFF),
                  static_cast<int>((legacyColor >> 16) & 0xFF));
}

// The stored value of a colour (no palette flag).
inline uint32_t FromQColor(const QColor& color)
{
    return LegacyRGB(color.red(), color.green(), color.blue(), false);
}

namespace mapcolor {
inline constexpr uint32_t Black = 0x000000;
inline constexpr uint32_t White = 0xFFFFFF;
inline constexpr uint32_t Red = 0x0000FF;
inline constexpr uint32_t Blue = 0xFF0000;
inline constexpr uint32_t Yellow = 0x00FFFF;
// Defaults of the land and water colours, with the palette flag as stored.
inline constexpr uint32_t DefaultLand = LegacyRGB(180, 255, 180, true);
inline constexpr uint32_t DefaultWater = LegacyRGB(200, 200, 255, true);
}  // namespace mapcolor
