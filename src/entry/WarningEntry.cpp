/*
 * Turns stored watch and warning entries into an editable list and back. Load fills the items and
 * their display lines from the slots of a record, Add and Delete change both together, and Entries
 * writes the items out again. Items hold an area and two ordinals, so names come from
 * WarnPointName when entries are loaded and go through WarnOrdinalOfName when a selection is
 * added. The members items_ and lines_ must keep the same length and order, since a line index
 * selects the item to delete.
 */
#include "entry/WarningEntry.h"

#include <cmath>

namespace {
QString TrimRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}
}  // namespace

QString WarnTypeName(int type)
{
    static const char* const kNames[] = {"Hurricane WARNING", "Hurricane Watch", "Trop.Storm WARNING",
                                         "Trop.Storm Watch"};
    if (type < 1 || type > 4)
        return {};
    return QLatin1String(kNames[type - 1]);
}

QString WarnPointName(const ReferenceTables& tables, int area, int ordinal)
{
    int count = 0;
    for (int j = 1; j <= tables.WarnPointCount(); ++j)
        if (tables.WarnPoints[j].Area == area && ++count == ordinal)
            return TrimRight(tables.WarnPoints[j].Name);
    return {};
}

std::optional<std::pair<int, int>> WarnOrdinalOfName(const ReferenceTables& tables, const QString& name)
{
    std::array<int, kWarnAreaCount> counters{};
    for (int j = 1; j <= tables.WarnPointCount(); ++j) {
        const WarnPointRec& p = tables.WarnPoints[j];
        // An area outside the counters would index past the array, so such a point is passed over.
        if (p.Area < 0 || p.Area >= kWarnAreaCount)
            continue;
        ++counters[p.Area];
        if (TrimRight(p.Name) == name)
            return std::make_pair(static_cast<int>(p.Area), counters[p.Area]);
    }
    return std::nullopt;
}

WarnAreaLists AreaSegmentLists(const ReferenceTables& tables, int area, float lat, float lon)
{
    WarnAreaLists out;
    double best = 10000;
    // Index 0 of these tables is not read here and size minus one is the last index; the loop
    // starts at the end of the shortest of the three tables.
    const int n = std::min<int>(tables.WarnPointCount(), static_cast<int>(tables.WarnSegNames.size()) - 1);
    const int nAreas = static_cast<int>(tables.WarnSegAreas.size()) - 1;
    for (int k = std::min(n, nAreas); k >= 1; --k) {
        if (tables.WarnSegAreas[k] != area)
            continue;
        const QString& seg = tables.WarnSegNames[k];
        out.Names << seg;
        for (int j = 1; j <= tables.WarnPointCount(); ++j)
            if (tables.WarnPoints[j].Name == seg) {
                // Nearness is the plain sum of the two differences in degrees, which stays far
                // below the starting value of 10000.
                const double d = std::fabs(tables.WarnPoints[j].Lon - lon) + std::fabs(tables.WarnPoints[j].Lat - lat);
                if (d < best) {
                    best = d;
                    // If the fifth name added is the nearest, the top line becomes 5 - 3 = 2 and
                    // the name at index 4 stands third; for the first three names it is 0.
                    out.TopLine = std::max(0, static_cast<int>(out.Names.size()) - 3);
                }
                break;
            }
    }
    return out;
}

bool WarnItemList::Load(const WarnEntries& e, const ReferenceTables& tables, int* lastType)
{
    items_.clear();
    lines_.clear();
    if (lastType)
        *lastType = 1;
    for (int i = 0; i < kWarnEntryCount; ++i) {
        const int type = e.Type[i];
        if (type < 1)
            return true;
        if (type > 4)
            return false;
        items_.push_back({type, e.From[i], e.To[i], e.Area[i]});
        lines_ << WarnTypeName(type) + QLatin1Char(' ') + WarnPointName(tables, e.Area[i], e.From[i]).trimmed() +
                      QStringLiteral(" to.. ") + WarnPointName(tables, e.Area[i], e.To[i]).trimmed();
        if (lastType)
            *lastType = type;
    }
    return true;
}

void WarnItemList::Delete(int line)
{
    if (line < 0 || line >= Count())
        return;
    items_.erase(items_.begin() + line);
    lines_.removeAt(line);
}

std::optional<QString> WarnItemList::Add(int type, int fromLine, const QString& fromEntry, int toLine,
                                         const QString& toEntry, const ReferenceTables& tables)
{
    if (fromLine < 0 || toLine < 0)
        return QStringLiteral("Select a From point and a To point first...");
    if (Count() >= kMaxAdded)
        return QStringLiteral("No more than 10 watches/warnings can be listed for one advisory...");
    // Built before the swap below, which would otherwise reverse the names shown.
    const QString line =
        WarnTypeName(type) + QLatin1Char(' ') + fromEntry.trimmed() + QStringLiteral(" to.. ") + toEntry.trimmed();
    QString from = fromEntry;
    QString to = toEntry;
    // The from point is the one further down the list, the earlier segment of the table.
    if (fromLine < toLine)
        std::swap(from, to);
    const auto f = WarnOrdinalOfName(tables, TrimRight(from));
    const auto t = WarnOrdinalOfName(tables, TrimRight(to));
    if (!f || !t)
        return QStringLiteral("The point ") + (!f ? from : to).trimmed() +
               QStringLiteral(" is not a watch/warning breakpoint ");
    const int A = f->first;
    const int F = f->second;
    const int T = t->second;
    // Take a held stretch 5 to 10. A new 7 to 12 is refused for its from point and 3 to 7 for its
    // to point, while 6 to 8, 3 to 12 and 10 to 14 pass, as the tests ask for one end strictly
    // inside and the other beyond. The types are not compared.
    for (const Item& h : items_) {
        if (h.Area != A)
            continue;
        if (h.From < F && F < h.To && T > h.To)
            return QStringLiteral("The point ") + from.trimmed() +
                   QStringLiteral(" is within a previously defined area ");
        if (h.From < T && T < h.To && F < h.From)
            return QStringLiteral("The point ") + to.trimmed() +
                   QStringLiteral(" is within a previously defined area ");
    }
    items_.push_back({type, F, T, A});
    lines_ << line;
    return std::nullopt;
}

WarnEntries WarnItemList::Entries() const
{
    WarnEntries e;
    // The slots left over keep type 0, which is where Load stops when it reads the entries back.
    for (int i = 0; i < Count() && i < kWarnEntryCount; ++i) {
        e.Type[i] = static_cast<int16_t>(items_[i].Type);
        e.From[i] = static_cast<int16_t>(items_[i].From);
        e.To[i] = static_cast<int16_t>(items_[i].To);
        e.Area[i] = static_cast<int16_t>(items_[i].Area);
    }
    return e;
}
