#pragma once
// The watches and warnings of one advisory as the watch/warning window holds
// them: items of a type and a stretch of coast between two breakpoints of one
// area, the breakpoint lists of an area, and the overlap rule of Add.
//
// A breakpoint ordinal n of area a names the n-th entry (from 1) of the
// breakpoint table whose area is a, in table order.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/ReferenceTables.h"
#include "entry/EntryState.h"

// "Hurricane WARNING", "Hurricane Watch", "Trop.Storm WARNING", "Trop.Storm Watch" for types 1..4.
QString WarnTypeName(int type);

// Name of breakpoint ordinal n of an area, trailing blanks removed; empty when there is none.
QString WarnPointName(const ReferenceTables& tables, int area, int ordinal);
// Area and ordinal of the first breakpoint whose name (trailing blanks
// removed) equals name exactly; nullopt when none does.
std::optional<std::pair<int, int>> WarnOrdinalOfName(const ReferenceTables& tables, const QString& name);

// The From and To lists of an area: its coast segments' names as stored,
// last segment first, and the first visible line, chosen so that the
// breakpoint nearest the position (lat, lon; degrees north, west-positive)
// stands third from the top.
struct WarnAreaLists {
    QStringList Names;
    int TopLine = 0;
};
WarnAreaLists AreaSegmentLists(const ReferenceTables& tables, int area, float lat, float lon);

class WarnItemList {
public:
    // Items an Add may bring the list to; a record may carry one more, which is kept.
    static constexpr int kMaxAdded = 10;

    // Replaces the items by those of the entries (from slot 0 to the first
    // type below 1). An entry whose type is not 1..4 ends the loading; false
    // then. lastType: the type of the last item loaded, 1 with none.
    bool Load(const WarnEntries& entries, const ReferenceTables& tables, int* lastType = nullptr);
    void Clear()
    {
        items_.clear();
        lines_.clear();
    }
    // Removes the item of line s; nothing for a line outside the list.
    void Delete(int line);

    // Adds an item of the type from the two selected list lines (line index
    // and entry text). The line shows the names in the order selected; the
    // item holds the one further down the list as its from point. Refused,
    // with the message to show, when the item overlaps a held one of its area,
    // when ten items are held, or when a name is not a breakpoint.
    std::optional<QString> Add(int type, int fromLine, const QString& fromEntry, int toLine, const QString& toEntry,
                               const ReferenceTables& tables);

    int Count() const { return static_cast<int>(items_.size()); }
    const QStringList& Lines() const { return lines_; }
    // The items in slots 0.., zeros after them.
    WarnEntries Entries() const;

private:
    struct Item {
        int Type, From, To, Area;
    };
    std::vector<Item> items_;
    QStringList lines_;
};
