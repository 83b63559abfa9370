/*
 * Runs the online gage check behind a small modal notice. The constructor sets the shared flag to
 * -1, starts the check and then the timer; Tick watches the flag and swaps the text once it is 0.
 * Close and Esc meet in ClickClose, which clears the flag, stops the timer, cancels the check and
 * ends the dialog.
 */
#include "hydro/ui/RiverGageSplash.h"

#include <QLabel>
#include <QPushButton>

#include "core/ui/FormTwips.h"

QString RiverGageCheckingText()
{
    return QStringLiteral(".....Checking online for latest gage data...please wait...");
}

QString RiverGageReadyText()
{
    return QStringLiteral(
               " Gage Display is ON ...zoom in on \rdisplay to suit and RIGHT-click on gage (circles)\rto bring "
               "up Gage Browser..")
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

RiverGageSplash::RiverGageSplash(QWidget* owner, int16_t& busy, std::function<void()> startCheck,
                                 std::function<void()> cancelCheck)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      busy_(busy),
      cancel_(std::move(cancelCheck))
{
    setModal(true);
    setWindowTitle(QStringLiteral(" Gage Data Check"));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    resize(formtwips::Px(4275), formtwips::Px(1230));
    label_ = new QLabel(this);
    label_->setGeometry(formtwips::Px(60), formtwips::Px(90), formtwips::Px(4095), formtwips::Px(705));
    label_->setWordWrap(true);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setGeometry(formtwips::Px(3240), formtwips::Px(870), formtwips::Px(915), formtwips::Px(315));
    connect(close_, &QPushButton::clicked, this, [this] { ClickClose(); });

    label_->setText(RiverGageCheckingText());
    // Set before startCheck: a check that ended at once would otherwise have its 0 overwritten,
    // and the waiting text would stay.
    busy_ = -1;
    if (startCheck)
        startCheck();
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
}

void RiverGageSplash::Tick()
{
    if (busy_ != 0)
        return;
    label_->setText(RiverGageReadyText());
}

void RiverGageSplash::ClickClose()
{
    busy_ = 0;
    timer_.stop();
    if (cancel_)
        cancel_();
    // Not reject(): that is overridden to call ClickClose, so it would recurse without end.
    QDialog::accept();
}
