/*
 * Shows one list row for each given text, lets the user mark several, and reports the marks by row
 * position. The buttons and the key filter on the list both end in accept or reject, so a caller
 * checks the dialog result first and then asks Selected. Selected reads the list widget itself, so
 * it must be called while the dialog object still exists.
 */
#include "history/ui/OverlaySelectForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

OverlaySelectForm::OverlaySelectForm(const std::vector<QString>& items, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OverlaySelectForm"));
    setWindowTitle(QStringLiteral("Select Overlay(s) -  (max 7)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("OverlaySelectList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    for (const QString& t : items)
        list_->addItem(t);
    list_->installEventFilter(this);
    displayBtn_ = new QPushButton(QStringLiteral("&Display"), this);
    displayBtn_->setObjectName(QStringLiteral("OverlaySelOKBtn"));
    closeBtn_ = new QPushButton(QStringLiteral("&Close"), this);
    closeBtn_->setObjectName(QStringLiteral("OverlaySelCancBtn"));
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter could then
    // click one of them.
    displayBtn_->setAutoDefault(false);
    closeBtn_->setAutoDefault(false);
    connect(displayBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(closeBtn_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(displayBtn_);
    buttons->addWidget(closeBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(360, 300);
}

std::vector<bool> OverlaySelectForm::Selected() const
{
    // Sized to the row count, so index p matches items[p] of the constructor; an empty list gives
    // an empty vector.
    std::vector<bool> sel(static_cast<size_t>(list_->count()), false);
    for (int i = 0; i < list_->count(); ++i)
        sel[static_cast<size_t>(i)] = list_->item(i)->isSelected();
    return sel;
}

bool OverlaySelectForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // True ends the event here, so the list does not act on the key as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
