/*
 * Presents a table whose public row numbers count from 1 over Qt's rows counted from 0, with the
 * header answering as row 0 for texts. Cell writers go through Item, which creates a missing cell,
 * while readers go through ItemAt, which leaves the table as it is. The sort key of a cell and the
 * record index in column 0 live in the items themselves, so Sort only has to move items for text,
 * colours and hidden data to stay together. Texts written through SetTextMatrix widen their column
 * through GrowColumnTo.
 */
#include "core/ui/ResultGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "core/ui/GridColumns.h"

#include <algorithm>
#include <numeric>

namespace {

// An item in column 0 can carry both roles, so the two numbers must differ: a shared one would let
// a sort key overwrite the record index.
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr int kSortKeyRole = Qt::UserRole + 2;

// The leading number of a text ("  125", " -3 mb."); ok false when none.
double LeadingNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    int n = 0;
    if (n < t.size() && (t[n] == QLatin1Char('-') || t[n] == QLatin1Char('+')))
        ++n;
    while (n < t.size() && (t[n].isDigit() || t[n] == QLatin1Char('.')))
        ++n;
    return t.left(n).toDouble(ok);
}

// Gives -1, 0 or 1 as QString::compare does by sign; values that QVariant cannot order count as
// equal, so the next sort key decides.
int CompareVariants(const QVariant& a, const QVariant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less      ? -1
           : QVariant::compare(a, b) == QPartialOrdering::Greater ? 1
                                                                  : 0;
}

}  // namespace

ResultGrid::ResultGrid(int columns, QWidget* parent) : QTableWidget(1, columns, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: black; background: white; }"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    horizontalHeader()->setFont(font());
    // The row height comes from the font set above, so setFont has to run first.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ResultGrid::SetColumns(const QStringList& headers, const QList<int>& widthsTwips)
{
    if (columnCount() < headers.size())
        setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
    for (int c = 0; c < widthsTwips.size() && c < columnCount(); ++c)
        SetColumnWidthTwips(c, widthsTwips[c]);
}

void ResultGrid::SetColumnWidthTwips(int column, int twips)
{
    // The width given is the least; the column still shows its texts whole.
    setColumnWidth(column, TwipsToPixels(twips));
    if (twips > 0)
        GrowColumnTo(column, gridcolumns::ContentWidth(*this, column));
}

int ResultGrid::ColumnWidthTwips(int column) const
{
    // Rounding shows on the way back: 100 twips become (100 + 7) / 15 = 7 pixels, which read as
    // 105 twips, or more once the column has grown.
    return columnWidth(column) * 15;
}

void ResultGrid::SetRowCount(int rowsWithHeader)
{
    setRowCount(std::max(1, rowsWithHeader - 1));
}

int ResultGrid::AddRow()
{
    insertRow(rowCount());
    return rowCount();
}

void ResultGrid::ShowPlaceholder(const QString& text)
{
    // Row 1 is reused, not removed, so whatever it held must be overwritten below: texts, colours,
    // sort keys and the record index.
    while (rowCount() > 1)
        removeRow(rowCount() - 1);
    for (int c = 0; c < columnCount(); ++c) {
        SetTextMatrix(1, c, c == 0 ? text : QStringLiteral(" "));
        SetCellColours(1, c, Qt::black, PlainBack());
        SetSortKey(1, c, {});
    }
    SetRecordIndex(1, -1);
}

// Returns null outside the data rows, header row 0 included, so the setters built on it ignore
// such an address. The table owns the item created here.
QTableWidgetItem* ResultGrid::Item(int row, int column)
{
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row - 1, column, it);
    }
    return it;
}

const QTableWidgetItem* ResultGrid::ItemAt(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return item(row - 1, column);
}

QString ResultGrid::TextMatrix(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(column);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = ItemAt(row, column);
    return it ? it->text() : QString();
}

void ResultGrid::SetTextMatrix(int row, int column, const QString& text)
{
    if (row == 0) {
        if (column >= 0 && column < columnCount()) {
            setHorizontalHeaderItem(column, new QTableWidgetItem(text));
            GrowColumnTo(column, horizontalHeader()->sectionSizeHint(column));
        }
        return;
    }
    if (QTableWidgetItem* it = Item(row, column)) {
        it->setText(text);
        // The cell's own text, as the item delegate lays it out: its advance
        // plus the focus frame's margin on each side and the grid line.
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
        GrowColumnTo(column, QFontMetrics(it->font()).horizontalAdvance(text) + margin);
    }
}

void ResultGrid::GrowColumnTo(int column, int pixels)
{
    // A column of width 0 is hidden and stays so.
    if (columnWidth(column) > 0 && pixels > columnWidth(column))
        setColumnWidth(column, pixels);
}

void ResultGrid::SetCellColours(int row, int column, const QColor& fore, const QColor& back)
{
    if (QTableWidgetItem* it = Item(row, column)) {
        it->setForeground(fore);
        it->setBackground(back);
    }
}

void ResultGrid::SetRowColours(int row, const QColor& fore, const QColor& back)
{
    for (int c = 0; c < columnCount(); ++c)
        SetCellColours(row, c, fore, back);
}

QColor ResultGrid::CellFore(int row, int column) const
{
    const QTableWidgetItem* it = ItemAt(row, column);
    return it ? it->foreground().color() : QColor();
}

QColor ResultGrid::CellBack(int row, int column) const
{
    const QTableWidgetItem* it = ItemAt(row, column);
    return it ? it->background().color() : QColor();
}

void ResultGrid::SetSortKey(int row, int column, const QVariant& key)
{
    if (QTableWidgetItem* it = Item(row, column))
        it->setData(kSortKeyRole, key);
}

void ResultGrid::SetRecordIndex(int row, int index)
{
    if (QTableWidgetItem* it = Item(row, 0))
        it->setData(kRecordRole, index);
}

int ResultGrid::RecordIndex(int row) const
{
    const QTableWidgetItem* it = ItemAt(row, 0);
    if (!it)
        return -1;
    // A cell that never got an index holds an invalid QVariant, which toInt refuses, hence -1 and
    // not 0.
    bool ok = false;
    const int v = it->data(kRecordRole).toInt(&ok);
    return ok ? v : -1;
}

void ResultGrid::Sort(const std::vector<SortKey>& keys)
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows < 2 || keys.empty())
        return;
    // Take the items out, order the rows, put them back: the record index and
    // the sort keys travel with their items.
    std::vector<std::vector<QTableWidgetItem*>> items(static_cast<size_t>(rows));
    // takeItem empties the cell and passes ownership to this function until setItem gives the item
    // back, so nothing between the two may return early.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            items[static_cast<size_t>(r)].push_back(takeItem(r, c));
    auto cellCompare = [&](const std::vector<QTableWidgetItem*>& a, const std::vector<QTableWidgetItem*>& b,
                           const SortKey& k) {
        // A key column past the last one yields empty data on both sides, so it ties and the next
        // key decides.
        const QTableWidgetItem* ia = k.Column < cols ? a[static_cast<size_t>(k.Column)] : nullptr;
        const QTableWidgetItem* ib = k.Column < cols ? b[static_cast<size_t>(k.Column)] : nullptr;
        const QVariant ka = ia ? ia->data(kSortKeyRole) : QVariant();
        const QVariant kb = ib ? ib->data(kSortKeyRole) : QVariant();
        int c = 0;
        // The hidden keys count only when both cells have one; otherwise both cells are compared
        // by their text.
        if (ka.isValid() && kb.isValid())
            c = CompareVariants(ka, kb);
        else {
            const QString ta = ia ? ia->text() : QString();
            const QString tb = ib ? ib->text() : QString();
            if (k.Kind == SortKind::Numeric) {
                bool oka = false, okb = false;
                const double va = LeadingNumber(ta, &oka);
                const double vb = LeadingNumber(tb, &okb);
                // A text without a number ranks below one with: "n/a" against "12" gives -1, and
                // two without tie. Descending turns this round, so such texts then come last.
                c = oka != okb ? (oka ? 1 : -1) : !oka ? 0 : va < vb ? -1 : va > vb ? 1 : 0;
            } else {
                c = QString::compare(ta, tb, Qt::CaseInsensitive);
            }
        }
        return k.Descending ? -c : c;
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        // The first key that tells the rows apart decides; false on a full tie lets stable_sort
        // keep their order.
        for (const SortKey& k : keys) {
            const int c = cellCompare(a, b, k);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (QTableWidgetItem* it = items[static_cast<size_t>(r)][static_cast<size_t>(c)])
                setItem(r, c, it);
}

int ResultGrid::TopRow() const
{
    if (rowCount() == 0)
        return 0;
    // rowAt gives -1 when no row lies at the top edge of the viewport, and row 1 is reported then.
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void ResultGrid::SetTopRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    // scrollToItem needs an item, and a row whose column 0 was never written has none.
    if (QTableWidgetItem* it = item(row - 1, 0))
        scrollToItem(it, QAbstractItemView::PositionAtTop);
    else
        verticalScrollBar()->setValue(row - 1);
}

int ResultGrid::CurrentRow() const
{
    return currentRow() < 0 ? 0 : currentRow() + 1;
}

void ResultGrid::SetCurrentRow(int row)
{
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, std::max(0, currentColumn()));
}

void ResultGrid::SelectColumns(int first, int last)
{
    const int r = std::max(0, currentRow());
    if (rowCount() == 0 || first < 0 || last >= columnCount() || first > last)
        return;
    clearSelection();
    // NoUpdate moves the current cell without selecting it, so the range set next is the whole
    // selection.
    setCurrentCell(r, first, QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(r, first, r, last), true);
}
