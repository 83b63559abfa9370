/*
 * Shows a small strip that blinks once a second until its details have been viewed. The timer
 * alternates the background through SetBack, and ShowDetails runs the modal details dialog, then
 * stops the blinking and acts on the user's choices. Closing clears AlertShown in the shared state
 * and deletes the widget.
 */
#include "evacuation/ui/AlertForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "evacuation/ui/AlertDetailsForm.h"
#include "state/ProgramState.h"

namespace {

QColor FlashColour()
{
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

AlertForm::AlertForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks,
                     std::function<void()> showEntireList)
    : QWidget(hooks.MainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      reporter_(reporter),
      hooks_(hooks),
      showEntireList_(std::move(showEntireList))
{
    // Closing deletes the strip, so an owner must not keep using a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Alert"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    layout->addWidget(icon);
    DetailsBtn = new QPushButton(QStringLiteral("Details"), this);
    layout->addWidget(DetailsBtn);
    connect(DetailsBtn, &QPushButton::clicked, this, &AlertForm::ShowDetails);
    // Taken after the button is in the layout, so that the size hint includes it.
    setFixedSize(sizeHint());

    if (hooks_.MainWindow) {
        const QRect g = hooks_.MainWindow->frameGeometry();
        // Four fifths across: a window at 100 and 1000 wide puts the strip at 900.
        move(g.left() + g.width() - g.width() / 5, g.top() + 4);
    }
    AlertTimer = new QTimer(this);
    AlertTimer->setInterval(1000);
    connect(AlertTimer, &QTimer::timeout, this, [this] { SetBack(white_ ? FlashColour() : QColor(Qt::white)); });
    SetBack(Qt::white);
    AlertTimer->start();
}

bool AlertForm::IsBlinking() const
{
    return AlertTimer->isActive();
}

void AlertForm::SetBack(const QColor& c)
{
    // Remembers the colour shown, so the next timer tick picks the other one.
    white_ = c == QColor(Qt::white);
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void AlertForm::ShowDetails()
{
    {
        AlertDetailsForm details(state_, reporter_, hooks_, hooks_.MainWindow);
        details.exec();
        if (details.ShowEntireListChosen() && showEntireList_) {
            // The list opens once the details have closed; not tied to this
            // strip, which may close first.
            QTimer::singleShot(0, qApp, showEntireList_);
        }
    }
    // Once viewed, the strip stays up in the plain button colour, unless alerts were switched off.
    SetBack(FlashColour());
    AlertTimer->stop();
    if (hooks_.UpdateMenuChecks)
        hooks_.UpdateMenuChecks();
    if (state_.evac.AlertEnabled == 0)
        close();
}

void AlertForm::closeEvent(QCloseEvent* event)
{
    // Runs for the close box and for close() alike, so the flag is cleared either way.
    AlertTimer->stop();
    state_.evac.AlertShown = false;
    QWidget::closeEvent(event);
}
