#pragma once
// The images the raster viewer opens: every format Qt reads, and the 8-bit
// run-length PCX files and the grey EPS pictures this program writes itself
// (Qt reads neither). The first image of a file is read at its own colour
// depth.

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

// The raster viewer's Open filter, description|pattern pairs joined by "|":
// "All Formats" first, then each kind LoadRasterImage reads that this
// program also writes (JPEG, PNG, BMP, PCX, TIFF and its own grey EPS).
// Kinds it cannot read (WordPerfect graphics, LEAD CMP, PostScript from
// other programs) are not offered.
QString RasterOpenFilter();

// The image of the file at path; nullopt when it cannot be opened or is not
// a complete image (a damaged file is refused whole).
std::optional<QImage> LoadRasterImage(const QString& path);

// An 8-bit PCX file (version 5, one plane, run-length encoded, 256-colour
// palette at the end); nullopt for any other PCX kind or a damaged file.
std::optional<QImage> DecodePcx8(const QByteArray& bytes);

// An EPS file as this program writes a picture (EncodeGreyEps: one 8-bit
// grey image operator over the whole bounding box, its samples in hex);
// nullopt for any other PostScript (this program has no PostScript
// interpreter) and for a file whose samples are cut short.
std::optional<QImage> DecodeGreyEps(const QByteArray& bytes);
