/*
 * Builds a modal chooser over a list of track texts and records which clearing action the user
 * picked, without touching the tracks themselves. The two clearing buttons and the list's Enter
 * key go through one function that stores the choice and accepts; Cancel and Esc reject and leave
 * the choice at None. The caller can therefore go by the stored choice alone after exec() returns,
 * and reads the row selection from the still living dialog.
 */
#include "history/ui/OverlayDeleteForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

OverlayDeleteForm::OverlayDeleteForm(const std::vector<QString>& items, QWidget* parent)
    : QDialog(parent), empty_(items.empty())
{
    setObjectName(QStringLiteral("OverlayDeleteForm"));
    setWindowTitle(QStringLiteral("Clear Overlay Plots"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("OverlayList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    if (empty_) {
        // This placeholder is an ordinary row that can be selected, so the code tests empty_ and
        // not the row count.
        list_->addItem(QStringLiteral(" No tracks in overlay bin..."));
    } else {
        for (const QString& t : items)
            list_->addItem(t);
    }
    list_->installEventFilter(this);
    allBtn_ = new QPushButton(QStringLiteral("Clear All  Overlays"), this);
    allBtn_->setObjectName(QStringLiteral("DeleteAllBtn"));
    selBtn_ = new QPushButton(QStringLiteral("   Clear   Selected"), this);
    selBtn_->setObjectName(QStringLiteral("DeleteSelBtn"));
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them, even
    // Clear All.
    for (QPushButton* b : {allBtn_, selBtn_, cancelBtn_})
        b->setAutoDefault(false);
    allBtn_->setEnabled(!empty_);
    selBtn_->setEnabled(!empty_);
    connect(allBtn_, &QPushButton::clicked, this, [this] { Finish(Choice::ClearAll); });
    connect(selBtn_, &QPushButton::clicked, this, [this] { Finish(Choice::ClearSelected); });
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allBtn_);
    buttons->addWidget(selBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(380, 260);
}

void OverlayDeleteForm::Finish(Choice c)
{
    choice_ = c;
    accept();
}

// Row i stands for entry i of the constructor's items: with three tracks and the first and last
// selected, the result is {true, false, true}.
std::vector<bool> OverlayDeleteForm::Selected() const
{
    if (empty_)
        return {};
    std::vector<bool> sel(static_cast<size_t>(list_->count()), false);
    for (int i = 0; i < list_->count(); ++i)
        sel[static_cast<size_t>(i)] = list_->item(i)->isSelected();
    return sel;
}

bool OverlayDeleteForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter does what the clear button does, and only where it could.
            if (!empty_)
                Finish(Choice::ClearSelected);
            // Enter is consumed for an empty bin too, so neither the list nor the dialog acts on
            // it.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
