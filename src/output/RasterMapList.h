#pragma once
// The special maps of the program folder's "maps" folder: scanned surge,
// evacuation-zone and route maps of a county, named by 12 characters
//   1-2 state code, 1-5 the county code of the county table, 6 the type
//   letter (S surge, E evacuation zones, T transportation routes), 7-8 the
//   sheet number from 01, 9-12 "." and a three-letter extension
// in either letter case. The first six characters name a map; the maps
// sharing them are its sheets.

#include <vector>

#include <QString>
#include <QStringList>

struct CountyRec;

// The type name of a type letter ("Surge Map", "Evacuation Zones",
// "Transp. Routes"); empty for any other letter.
QString SpecialMapTypeName(QChar typeLetter);

// True when the name starts with one of the 28 state codes of the maps and
// has S, E or T as its sixth character.
bool IsSpecialMapName(const QString& fileName);

// The list entries of the qualifying names, in the order given: the name in
// upper case, and, when a county's code equals its first five characters,
// " - ", the state code, " ", the county's 20-character name, " " and the
// type name. Names that do not qualify are left out.
QStringList SpecialMapEntries(const QStringList& fileNames, const std::vector<CountyRec>& counties);

// The file name an entry stands for: its first 12 characters, leading blanks removed.
QString SpecialMapEntryFile(const QString& entry);

// The entries that are sheets of the map of fileName (same first six
// characters, upper case).
int CountMapSheets(const QStringList& entries, const QString& fileName);

// The sheet delta (+1 Next, -1 Previous) away from name, wrapping within
// 1..sheetCount: characters 1-6, the sheet number as two digits, the last
// four characters; upper case.
QString SteppedSheetName(const QString& name, int delta, int sheetCount);

// The first entry whose upper-case text contains name; -1 when none does.
int EntryContaining(const QStringList& entries, const QString& name);

// The entry the opening selects: 0, or with a map shown before the first
// entry of the same county (first five characters); 0 when the county has
// none left.
int OpeningEntry(const QStringList& entries, const QString& lastMapFile);

// Zoom factor (percent of the image's own size) of the Options items:
// 0 "Normal Size" 100, 1 "Zoom 25%" 125, 2 "Zoom 50%" 150, 3 "Zoom 100%" 200.
int RasterZoomFactor(int item);
