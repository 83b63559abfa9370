#pragma once
// The images the raster viewer opens: every format Qt reads, and the 8-bit
// run-length PCX files this program writes itself (Qt has no PCX reader).
// The first image of a file is read at its own colour depth.

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

// The image of the file at path; nullopt when it cannot be opened or is not
// a complete image (a damaged file is refused whole).
std::optional<QImage> LoadRasterImage(const QString& path);

// An 8-bit PCX file (version 5, one plane, run-length encoded, 256-colour
// palette at the end); nullopt for any other PCX kind or a damaged file.
std::optional<QImage> DecodePcx8(const QByteArray& bytes);
