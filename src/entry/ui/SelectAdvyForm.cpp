/*
 * Shows ready-made text lines in a list and keeps the row number the user settles on. The
 * constructor lays out the list and two buttons, then widens the window if the longest line would
 * not fit. The Display button and the Enter key both end in ClickDisplay, which sets chosen_
 * before it accepts. A caller should therefore read ChosenLine after the dialog has been accepted;
 * on rejection it stays -1.
 */
#include "entry/ui/SelectAdvyForm.h"

#include <algorithm>

#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "core/ui/FormTwips.h"

namespace {
int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}
}  // namespace

SelectAdvyForm::SelectAdvyForm(QWidget* parent, const QString& caption, const QStringList& lines) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectAdvyForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(Px(3480), Px(3375));
    setWindowTitle(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("SelectAdvyList"));
    list_->setGeometry(TwipRect(270, 180, 2955, 2205));
    // The lines are columns of fixed width.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->addItems(lines);
    // No line starts as the current one, so Display does nothing until the user picks.
    list_->setCurrentRow(-1);
    list_->installEventFilter(this);
    auto* display = new QPushButton(QStringLiteral("&Display"), this);
    display->setObjectName(QStringLiteral("AdvySelOKBtn"));
    display->setGeometry(TwipRect(330, 2520, 885, 705));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("AdvySelCancBtn"));
    close->setGeometry(TwipRect(2280, 2520, 915, 705));
    // With autoDefault off, Enter presses neither button by itself; eventFilter gives the key its
    // meaning while the list has the focus.
    display->setAutoDefault(false);
    close->setAutoDefault(false);
    // Every line shows whole (name, number, date and time): a list too
    // narrow for the widest line widens, and the window and Close with it.
    const int need = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                     list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) + 4;
    // Never negative, so the list only grows: a need of 240 pixels against a width of 200 adds 40
    // to the list, the window and Close's left edge.
    const int wider = std::max(0, need - list_->width());
    if (wider > 0) {
        list_->resize(list_->width() + wider, list_->height());
        close->move(close->x() + wider, close->y());
        setFixedSize(width() + wider, height());
    }
    connect(display, &QPushButton::clicked, this, [this] { ClickDisplay(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void SelectAdvyForm::ClickDisplay()
{
    // Without a chosen line nothing is displayed; the chooser stays open.
    const int row = list_->currentRow();
    // The row test comes first because currentItem is null when no row is current.
    if (row < 0 || !list_->currentItem()->isSelected())
        return;
    chosen_ = row;
    accept();
}

bool SelectAdvyForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ClickDisplay();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
