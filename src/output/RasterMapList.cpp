/*
 * Picks the special maps out of a list of file names and turns them into list entries, then finds,
 * counts and steps through those entries. An entry is plain text that begins with the file name,
 * and SpecialMapEntryFile gets the name back from it, so the name has to stay in front.
 * Comparisons are made in upper case on leading parts of the name: five characters for the county,
 * six for the map.
 */
#include "output/RasterMapList.h"

#include "basemap/CountyRec.h"
#include "core/NumberText.h"

namespace {

// Two-letter codes laid end to end. The search steps by two, so "XO", which straddles TX and OK,
// is no match.
const char* const kStateCodes = "TXOKARLATNMSALGAFLSCNCVAWVKYMDDEPANJNYCTRIMAVTNHMEPRVIHI";

bool IsMapStateCode(const QString& code)
{
    const QString all = QString::fromLatin1(kStateCodes);
    for (int i = 0; i + 1 < all.size(); i += 2)
        if (all.mid(i, 2) == code)
            return true;
    return false;
}

}  // namespace

QString SpecialMapTypeName(QChar typeLetter)
{
    switch (typeLetter.toUpper().unicode()) {
        case 'S':
            return QStringLiteral("Surge Map");
        case 'E':
            return QStringLiteral("Evacuation Zones");
        case 'T':
            return QStringLiteral("Transp. Routes");
        default:
            return {};
    }
}

bool IsSpecialMapName(const QString& fileName)
{
    // Six characters are the least that at(5) below needs.
    if (fileName.size() < 6)
        return false;
    return IsMapStateCode(fileName.left(2).toUpper()) && !SpecialMapTypeName(fileName.at(5)).isEmpty();
}

QStringList SpecialMapEntries(const QStringList& fileNames, const std::vector<CountyRec>& counties)
{
    QStringList entries;
    for (const QString& name : fileNames) {
        if (!IsSpecialMapName(name))
            continue;
        QString entry = name.toUpper();
        const QString code = name.left(5).toUpper();
        // The first county with this code supplies the description; without one the entry is the
        // bare file name.
        for (const CountyRec& c : counties) {
            if (c.CountyCode.toUpper() == code) {
                entry += QStringLiteral(" - ") + c.CountyCode.left(2) + QLatin1Char(' ') +
                         c.CountyName.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') +
                         SpecialMapTypeName(name.at(5));
                break;
            }
        }
        entries << entry;
    }
    return entries;
}

QString SpecialMapEntryFile(const QString& entry)
{
    QString s = entry;
    while (!s.isEmpty() && s.at(0) == QLatin1Char(' '))
        s.remove(0, 1);
    return s.left(12);
}

int CountMapSheets(const QStringList& entries, const QString& fileName)
{
    // The type letter is part of the key, so a county's surge and evacuation maps are counted
    // apart.
    const QString key = fileName.left(6).toUpper();
    int n = 0;
    for (const QString& e : entries)
        if (SpecialMapEntryFile(e).left(6).toUpper() == key)
            ++n;
    return n;
}

// Wraps at both ends: with three sheets, 3 + 1 = 4 becomes 1 and 1 - 1 = 0 becomes 3. The result
// is only a name; whether such a sheet is listed is not checked here.
QString SteppedSheetName(const QString& name, int delta, int sheetCount)
{
    const QString upper = name.toUpper();
    int n = static_cast<int>(LegacyVal(upper.mid(6, 2))) + delta;
    if (n > sheetCount)
        n = 1;
    if (n < 1)
        n = sheetCount;
    return upper.left(6) + TwoDigit(n) + upper.right(4);
}

// Searches the whole entry, description included, and not just the file name. An empty name
// matches the first entry.
int EntryContaining(const QStringList& entries, const QString& name)
{
    const QString key = name.toUpper();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].toUpper().contains(key))
            return i;
    return -1;
}

// The result is also 0 for an empty list, so it is no proof that an entry exists.
int OpeningEntry(const QStringList& entries, const QString& lastMapFile)
{
    if (lastMapFile.isEmpty())
        return 0;
    const QString county = lastMapFile.left(5).toUpper();
    for (int i = 0; i < entries.size(); ++i)
        if (SpecialMapEntryFile(entries[i]).left(5).toUpper() == county)
            return i;
    return 0;
}

int RasterZoomFactor(int item)
{
    static constexpr int kFactors[] = {100, 125, 150, 200};
    return item >= 0 && item < 4 ? kFactors[item] : 100;
}
