#include "TextFitCheck.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "core/ui/ListDock.h"
#include "support/TestSupport.h"

namespace textfit {

namespace {

// What a text takes where it is drawn: the advance of its widest line
// (blanks at a line's end show nothing) and, for one line, the height of its
// ink; with mnemonics when shown is set.
QSize TextSize(const QFontMetrics& fm, const QString& text, bool mnemonics = true)
{
    // A carriage return breaks the line as a line feed does (the messages
    // are written with either).
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    int width = 0;
    for (QString& line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        width = std::max(width, fm.size(mnemonics ? Qt::TextShowMnemonic : 0, line).width());
    }
    QString ink = lines.join(QString());
    ink.remove(QLatin1Char('&'));
    const int height = lines.size() == 1 ? fm.tightBoundingRect(ink).height() : lines.size() * fm.lineSpacing();
    return QSize(width, height);
}

QString Name(const QWidget* w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        n += QLatin1Char(' ') + w->objectName();
    return n;
}

QString Shown(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return t.left(60);
}

// True when w sits in a scrolled viewport, where being partly out of view is
// the point of the scroll bars.
bool InScrollArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The part of w (in w's coordinates) that its parents leave in view.
QRect VisiblePart(const QWidget* w, const QWidget* window)
{
    QRect clip = w->rect();
    const QWidget* child = w;
    QPoint offset(0, 0);  // child's origin in w's coordinates, negated
    for (const QWidget* p = w->parentWidget(); p && !child->isWindow(); p = p->parentWidget()) {
        offset -= child->pos();
        clip &= p->rect().translated(offset);
        child = p;
        if (child == window)
            break;
    }
    return clip;
}

class Checker {
public:
    Checker(QWidget* window, QStringList& out) : window_(window), out_(out)
    {
        title_ = window->windowTitle().isEmpty() ? Name(window) : window->windowTitle();
    }

    void Walk()
    {
        CheckTitle();
        // Every page of every tab widget in turn.
        const QList<QTabWidget*> tabs = window_->findChildren<QTabWidget*>();
        CheckAll();
        for (QTabWidget* t : tabs) {
            if (!t->isVisibleTo(window_))
                continue;
            const int current = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == current || !t->isTabEnabled(i))
                    continue;
                t->setCurrentIndex(i);
                CheckAll();
            }
            t->setCurrentIndex(current);
        }
    }

private:
    void Report(const QWidget* w, const QString& text, const QString& what, QSize need, QSize have)
    {
        const QString line = QStringLiteral("%1: %2 \"%3\" %4 needs %5x%6 px, shows %7x%8")
                                 .arg(title_.trimmed(), Name(w), Shown(text), what)
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(have.width())
                                 .arg(have.height());
        if (!out_.contains(line))
            out_ << line;
    }

    // The text rect r of w must fit: need within r, and r within what the
    // parents leave of w.
    void Fit(const QWidget* w, const QString& text, const QString& what, QSize need, QRect r, int slackY = 2)
    {
        if (need.width() > r.width() || need.height() > r.height() + slackY) {
            Report(w, text, what, need, r.size());
            return;
        }
        if (InScrollArea(w, window_))
            return;
        // Only the part of r that the text really takes (centred is the widest case).
        QRect used = r;
        used.setWidth(need.width());
        used.moveLeft(r.left() + (r.width() - need.width()) / 2);
        const QRect seen = VisiblePart(w, window_);
        // A control placed wholly outside its window shows nothing (a hidden
        // access-key button); one partly outside cuts its text.
        if (!seen.contains(used) && !used.isEmpty() && seen.intersects(used))
            Report(w, text, what + QStringLiteral(" (outside its window)"), used.size(), (seen & used).size());
    }

    // The title shows whole in the window's title bar: a desktop draws it in
    // the bold desktop font beside the bar's buttons and the window's icon,
    // each about a square of the bar's height. The client must be as wide
    // as the title needs less the frame's side borders: a platform without
    // window manager (offscreen) draws no frame, so the frame's own width
    // would judge a window a border too narrow.
    void CheckTitle()
    {
        if (!window_->isWindow())
            return;
        const QString title = window_->windowTitle().trimmed();
        // A title that names a file's full path is as long as the user's
        // folders make it; a desktop elides it where it must.
        static const QRegularExpression path(QStringLiteral("(^|\\s)/[^/\\s]+/"));
        if (title.isEmpty() || title.contains(path))
            return;
        QFont font = QApplication::font();
        font.setBold(true);
        const QFontMetrics fm(font);
        const int need = ClientWidthForTitle(window_, title);
        const int have = window_->width();
        if (need > have)
            Report(window_, title, QStringLiteral("(window title)"), QSize(need, fm.height()),
                   QSize(have, fm.height()));
    }

    void CheckAll()
    {
        QList<QWidget*> all = window_->findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (!w->isVisibleTo(window_) || w->isWindow())
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                CheckLabel(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                CheckButton(b);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                CheckGroupBox(g);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                CheckLineEdit(e);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                CheckTabBar(t);
            else if (auto* v = qobject_cast<QTableView*>(w)) {
                CheckTable(v);
                CheckColumnsReachable(v);
                CheckTableRowsShown(v);
            } else if (auto* lv = qobject_cast<QListView*>(w)) {
                CheckList(lv);
                CheckRowsShown(lv);
            } else if (auto* te = qobject_cast<QPlainTextEdit*>(w)) {
                CheckLinesShown(te, te->document()->blockCount(), te->fontMetrics().lineSpacing());
            } else if (auto* tx = qobject_cast<QTextEdit*>(w)) {
                CheckLinesShown(tx, tx->document()->lineCount(), tx->fontMetrics().lineSpacing());
            } else if (auto* f = qobject_cast<QFrame*>(w)) {
                CheckRule(f);
            }
        }
    }

    // Every column of a grid is in view at its opening size, or the grid
    // scrolls sideways with its scroll bar in view.
    void CheckColumnsReachable(QTableView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m || m->columnCount() == 0)
            return;
        int last = -1;
        int width = 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
                continue;
            width += v->columnWidth(c);
            last = c;
        }
        if (last < 0)
            return;
        const QRect seen = InScrollArea(v, window_) ? v->rect() : VisiblePart(v, window_);
        // The viewport's part that the window shows, in the table's coordinates.
        const QRect port = QRect(v->viewport()->mapTo(v, QPoint(0, 0)), v->viewport()->size()) & seen;
        if (width <= port.width())
            return;
        const QScrollBar* bar = v->horizontalScrollBar();
        const bool scrolls = bar && bar->isVisibleTo(window_) && bar->maximum() > 0 &&
                             seen.contains(QRect(bar->mapTo(v, QPoint(0, 0)), bar->size()));
        if (!scrolls) {
            const QString h = m->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString();
            Report(v, h, QStringLiteral("(column %1 beyond the grid's edge, no scroll bar to it)").arg(last),
                   QSize(width, 0), QSize(port.width(), 0));
        }
    }

    // A list shows at least a handful of its lines (all of them when it has
    // fewer) at its opening size.
    void CheckRowsShown(QListView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m || v->viewMode() != QListView::ListMode || m->rowCount(v->rootIndex()) == 0)
            return;
        const int rows = m->rowCount(v->rootIndex());
        const int rowPx = std::max(1, v->sizeHintForRow(0));
        const QRect seen = InScrollArea(v, window_) ? v->rect() : VisiblePart(v, window_);
        const QRect port = QRect(v->viewport()->mapTo(v, QPoint(0, 0)), v->viewport()->size()) & seen;
        const int shown = port.height() / rowPx;
        constexpr int kLeast = 5;
        const int need = std::min(rows, kLeast);
        if (shown < need)
            Report(v, m->index(0, v->modelColumn(), v->rootIndex()).data().toString(),
                   QStringLiteral("(shows %1 of %2 lines)").arg(shown).arg(rows), QSize(0, need * rowPx),
                   QSize(0, port.height()));
    }

    // A grid shows at least a handful of its rows (all when it has fewer).
    void CheckTableRowsShown(QTableView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m || m->rowCount() == 0)
            return;
        const int rows = m->rowCount();
        const int rowPx = std::max(1, v->rowHeight(0));
        const QRect seen = InScrollArea(v, window_) ? v->rect() : VisiblePart(v, window_);
        const QRect port = QRect(v->viewport()->mapTo(v, QPoint(0, 0)), v->viewport()->size()) & seen;
        constexpr int kLeast = 5;
        const int need = std::min(rows, kLeast);
        if (port.height() / rowPx < need)
            Report(v, m->index(0, 0).data().toString(),
                   QStringLiteral("(shows %1 of %2 rows)").arg(port.height() / rowPx).arg(rows), QSize(0, need * rowPx),
                   QSize(0, port.height()));
    }

    // A text viewer shows a page's worth of its text (all of it when shorter).
    void CheckLinesShown(QAbstractScrollArea* e, int lines, int linePx)
    {
        if (lines <= 1)
            return;
        const QRect seen = InScrollArea(e, window_) ? e->rect() : VisiblePart(e, window_);
        const QRect port = QRect(e->viewport()->mapTo(e, QPoint(0, 0)), e->viewport()->size()) & seen;
        const int shown = port.height() / std::max(1, linePx);
        constexpr int kLeast = 12;
        const int need = std::min(lines, kLeast);
        if (shown < need)
            Report(e, QString(), QStringLiteral("(shows %1 of %2 lines)").arg(shown).arg(lines),
                   QSize(0, need * linePx), QSize(0, port.height()));
    }

    // A drawn rule (a line frame) never runs through a text beside it.
    void CheckRule(QFrame* f)
    {
        if (f->frameShape() != QFrame::HLine && f->frameShape() != QFrame::VLine)
            return;
        QWidget* parent = f->parentWidget();
        if (!parent)
            return;
        // The line itself: one pixel band in the middle of the frame.
        QRect rule = f->geometry();
        if (f->frameShape() == QFrame::HLine)
            rule = QRect(rule.left(), rule.center().y(), rule.width(), 1);
        else
            rule = QRect(rule.center().x(), rule.top(), 1, rule.height());
        for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!l->isVisibleTo(window_) || l->text().isEmpty())
                continue;
            // The part of the label its text takes.
            const QRect r = l->contentsRect();
            const int textH = l->wordWrap() ? l->heightForWidth(r.width()) : l->sizeHint().height();
            const QRect text(l->mapTo(parent, r.topLeft()), QSize(r.width(), std::min(r.height(), textH)));
            if (text.intersects(rule))
                Report(f, l->text(), QStringLiteral("(a rule through the text of %1)").arg(Name(l)), rule.size(),
                       text.size());
        }
    }

    void CheckLabel(QLabel* l)
    {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        // Parts of other widgets (a line edit's placeholder, a combo box's
        // text) are their owners' business.
        if (qobject_cast<QAbstractScrollArea*>(l->parentWidget()))
            return;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height() + 2)
                Report(l, l->text(), QStringLiteral("(wrapped)"), QSize(l->width(), need), l->size());
            return;
        }
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
            // Rich text: what the label asks for its document.
            const QSize need = l->sizeHint() - (l->size() - r.size());
            Fit(l, l->text(), QStringLiteral("(rich)"), need, r);
            return;
        }
        const QString text = l->text();
        Fit(l, text, QString(), TextSize(l->fontMetrics(), text, l->buddy() != nullptr), r);
    }

    void CheckButton(QAbstractButton* b)
    {
        const QString text = b->text();
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QFontMetrics fm = b->fontMetrics();
        QSize need = TextSize(fm, text);
        QRect r;
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            if (p->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            if (!b->icon().isNull())
                r.setWidth(r.width() - b->iconSize().width() - 4);
        } else if (qobject_cast<QCheckBox*>(b)) {
            r = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        } else if (qobject_cast<QRadioButton*>(b)) {
            r = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        } else if (auto* t = qobject_cast<QToolButton*>(b)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
                return;
            const int m = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2;
            r = b->rect().adjusted(m, m, -m, -m);
        } else {
            r = b->rect();
        }
        Fit(b, text, QString(), need, r);
    }

    void CheckGroupBox(QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.textAlignment = g->alignment();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The style lays the label out for the whole title; it is cut off
        // where it leaves the box or what the box's parents show of it.
        const QRect seen = InScrollArea(g, window_) ? g->rect() : VisiblePart(g, window_);
        if (!seen.contains(label))
            Report(g, g->title(), QStringLiteral("(title)"), label.size(), (label & seen).size());
    }

    void CheckLineEdit(QLineEdit* e)
    {
        // Boxes of a few characters (numbers, years, codes) are made to show
        // them whole; longer texts scroll in their box.
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal || e->maxLength() > 12)
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        r = r.marginsRemoved(m).adjusted(2, 1, -2, -1);  // QLineEdit's own horizontal and vertical margins
        Fit(e, e->text(), QStringLiteral("(box)"), TextSize(e->fontMetrics(), e->text(), false), r);
    }

    void CheckTabBar(QTabBar* t)
    {
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            const QRect r = t->tabRect(i);
            QSize need = TextSize(t->fontMetrics(), t->tabText(i));
            need.rwidth() += space / 2;
            if (need.width() > r.width() || r.right() > t->width() - 1 || r.left() < 0)
                Report(t, t->tabText(i), QStringLiteral("(tab)"), need, (r & t->rect()).size());
        }
    }

    void CheckTable(QTableView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const int rows = std::min(m->rowCount(), 400);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
                continue;
            const int width = v->columnWidth(c);
            if (v->horizontalHeader()->isVisible()) {
                const QString h = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const int hm = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v);
                const QSize need = TextSize(v->horizontalHeader()->fontMetrics(), h, false) + QSize(hm, 0);
                if (!h.isEmpty() && need.width() > width)
                    Report(v, h, QStringLiteral("(column %1 title)").arg(c), need, QSize(width, 0));
            }
            for (int r = 0; r < rows; ++r) {
                if (v->isRowHidden(r) || v->columnSpan(r, c) > 1)
                    continue;
                const QModelIndex i = m->index(r, c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QVariant f = i.data(Qt::FontRole);
                const QFontMetrics fm(f.isValid() ? f.value<QFont>() : v->font());
                const QSize need = TextSize(fm, text, false) + QSize(margin, 0);
                if (need.width() > width) {
                    Report(v, text, QStringLiteral("(row %1 column %2)").arg(r).arg(c), need,
                           QSize(width, v->rowHeight(r)));
                    break;  // one cell per column tells the fault
                }
            }
        }
    }

    // A list's lines show whole in its window, without scrolling sideways.
    void CheckList(QListView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m || v->viewMode() != QListView::ListMode || v->isWrapping() || m->rowCount() == 0)
            return;
        const int room = v->viewport()->width();
        const int rows = std::min(m->rowCount(v->rootIndex()), 400);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex i = m->index(r, v->modelColumn(), v->rootIndex());
            // What a line shows: its text without trailing blanks, and
            // without a record number that the list keeps out of view after
            // a wide run of blanks.
            const QString text = i.data(Qt::DisplayRole).toString();
            QString shown = text;
            const int hidden = shown.indexOf(QStringLiteral("        "));
            if (hidden >= 0)
                shown = shown.left(hidden);
            while (!shown.isEmpty() && shown.back().isSpace())
                shown.chop(1);
            const QFontMetrics fm(v->font());
            const int need = v->sizeHintForIndex(i).width() - fm.horizontalAdvance(text) + fm.horizontalAdvance(shown);
            if (need > room) {
                Report(v, text, QStringLiteral("(line %1)").arg(r), QSize(need, 0), QSize(room, 0));
                break;
            }
        }
    }

    QWidget* window_;
    QStringList& out_;
    QString title_;
};

}  // namespace

QStringList ClippedTexts(QWidget* window)
{
    QStringList out;
    Checker(window, out).Walk();
    return out;
}

void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString dir = testsupport::TestOutputDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("-"));
    window->grab().save(dir + QLatin1Char('/') + file.left(80) + QStringLiteral(".png"));
}

}  // namespace textfit
