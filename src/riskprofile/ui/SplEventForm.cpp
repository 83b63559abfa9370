/*
 * Lets the user override the special-event criterion through three check boxes that act as one
 * optional choice. The constructor ticks the box of the override in effect, a click clears the
 * other boxes, and after OK the remaining tick is read back as a number. That number goes into the
 * shared profile state, and the stored summary is invalidated with it.
 */
#include "riskprofile/ui/SplEventForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "riskprofile/RiskProfileState.h"

SplEventForm::SplEventForm(QWidget* parent, int force) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Special Event Option"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    static const char* const kCaptions[] = {"", "Force Special Event Setting RED", "Force Special Event Setting YELLOW",
                                            "Foice Special Event Setting GREEN"};
    auto* v = new QVBoxLayout(this);
    for (int i = 1; i <= 3; ++i) {
        Check[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), this);
        // A force of 0 matches no box, so all three start clear.
        Check[i]->setChecked(i == force);
        v->addWidget(Check[i]);
        connect(Check[i], &QCheckBox::clicked, this, [this, i] { ClickCheck(i); });
    }
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    auto* h = new QHBoxLayout;
    h->addWidget(CancelBtn);
    h->addWidget(OKBtn);
    v->addLayout(h);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void SplEventForm::ClickCheck(int box)
{
    // setChecked does not emit clicked, so clearing the others cannot re-enter this slot. The
    // pressed box is left alone: pressing a ticked box again leaves none ticked, which releases
    // the force.
    for (int i = 1; i <= 3; ++i)
        if (i != box)
            Check[i]->setChecked(false);
}

int SplEventForm::ChosenForce() const
{
    int force = 0;
    for (int i = 1; i <= 3; ++i)
        if (Check[i]->isChecked())
            force = i;
    return force;
}

bool ShowSpecialEventOption(QWidget* parent, RiskProfileState& rp)
{
    if (rp.RPCurrentGroup != 4)
        return false;
    SplEventForm form(parent, rp.window.RPSpecialEventForce);
    if (form.exec() != QDialog::Accepted)
        return false;
    rp.window.RPSpecialEventForce = static_cast<int16_t>(form.ChosenForce());
    rp.window.RPSummaryValid = 0;
    return true;
}
