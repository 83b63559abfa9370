#pragma once
// The image formats every save-as-image dialog offers, by the filter index
// the user picks (1..10), and the writing of a picture in them.

#include <QImage>
#include <QString>

#include <vector>

struct ImageSaveFormat {
    int Index = 1;
    QString Extension;  // without the dot
    int FormatCode = 1;
    int BitsPerPixel = 8;
    int Quality = 1;
};

// The dialog's filter, entries separated by "|" as description|pattern pairs:
// the formats of OfferedImageFormats, in that order.
QString ImageSaveFilter();
// The format indexes the dialogs offer, in the filter's order: every format
// this program writes (1 PCX, 2 and 3 BMP, 5 PNG, 6 TIFF, 8 EPS, 9 JPEG) and
// 10 "ALL files" (PCX); not 4 (WordPerfect graphic) nor 7 (LEAD CMP).
std::vector<int> OfferedImageFormats();
// The filter position (1-based) that shows a format index; 1 for a format
// not offered. The stored ImageFormatIndex stays a format index.
int ImageFilterPosition(int formatIndex);
// The format index of a filter position; 1 (PCX) outside the filter.
int ImageFormatAtFilterPosition(int position);
// Index 10 ("ALL files") and any index outside 1..9 write PCX.
ImageSaveFormat ImageSaveFormatOf(int index);

// The chosen format decides the extension: trailing blanks removed; a file
// name part (after the last '/' or '\') without '.' gets "." + extension,
// else it is cut after its first '.' and the extension appended. A folder
// name holding '.' is kept whole.
QString ImageSavePath(const QString& chosen, int index);

// Writes the picture whole in the format of index (the extension of path is
// not looked at). PCX, BMP, PNG, TIFF and JPEG are written at the format's
// depth, EPS in grey; false for the formats this program has no writer for
// (WordPerfect graphic, LEAD CMP) and when the file cannot be written.
bool SaveImageInFormat(const QImage& picture, const QString& path, int index, QString* error = nullptr);

// The picture as an 8-bit PCX file (run-length encoded, 256-colour palette).
QByteArray EncodePcx8(const QImage& picture);
// The picture as a run-length encoded 8-bit Windows bitmap.
QByteArray EncodeBmpRle8(const QImage& picture);
// The picture as an uncompressed 8-bit Windows bitmap (256-entry palette,
// rows padded to four bytes) whatever few colours it has: Qt's own writer
// would make a 4-bit file of a picture of up to 16 colours.
QByteArray EncodeBmp8(const QImage& picture);
// The picture as an 8-bit palette TIFF file, one PackBits strip.
QByteArray EncodeTiff8(const QImage& picture);
// The picture as an encapsulated PostScript file, 8-bit grey.
QByteArray EncodeGreyEps(const QImage& picture);
