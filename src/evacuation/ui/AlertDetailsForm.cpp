/*
 * Builds the alert details dialog in code and fills its labels from the evacuation state. The
 * constructor creates the widgets, then calls FillAlertDetails, which runs again after the
 * settings have been offered for change. "Show Entire List" only sets a flag and closes the
 * dialog; the caller reads the flag once exec returns. Closing goes through done, which carries
 * the "don't alert me" choice into the shared state.
 */
#include "evacuation/ui/AlertDetailsForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "evacuation/DecisionAlert.h"
#include "evacuation/ui/EvacProgramInputs.h"
#include "state/ProgramState.h"

namespace {

QLabel* Bold(const QString& text, QWidget* parent)
{
    // The label's font is a copy, so it has to be set back for the bold to show.
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* Wrapped(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QFrame* Rule(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    return f;
}

}  // namespace

// The widgets must all exist before the fill at the end, which writes to them without checking for
// null. Each has the dialog or a child of it as parent, so Qt deletes them with it.
AlertDetailsForm::AlertDetailsForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks,
                                   QWidget* parent)
    : QDialog(parent), state_(state), reporter_(reporter), hooks_(hooks)
{
    setWindowTitle(QStringLiteral("Marovane Alert  -  Details"));
    auto* v = new QVBoxLayout(this);
    // Only a placeholder: a successful fill replaces the whole text, not just the part after
    // "for".
    AlertIsForLabel = Bold(QStringLiteral("This alert is for "), this);
    v->addWidget(AlertIsForLabel);
    v->addWidget(Wrapped(QStringLiteral("( note: Select your county/parish of interest in File | Program Setup | "
                                        "General Setup | Localities )"),
                         this));
    v->addWidget(Rule(this));
    v->addWidget(Wrapped(
        QStringLiteral("THE ABOVE COUNTY / PARISH IS WITHIN + / -- 12 HOURS of  DECISION TIME  for one or more "
                       "Evacuation Scenarios as calculated using the official NHC Advisory derived Direct Hit arrival "
                       "time of 34 kt winds and the following official Hurricane Evacuation Study scenario evacuation "
                       "times listed below...."),
        this));
    v->addWidget(Wrapped(
        QStringLiteral("Definition:    DECISION TIME  is the LATEST time at which it is prudent to make a decision "
                       "about WHETHER OR NOT to evacuate in response to the threat.  That decision ( to evacuate or "
                       "not) is complex and should ONLY be made after consultation with state and local emergency "
                       "management officials."),
        this));
    v->addWidget(Rule(this));

    auto* table = new QGridLayout;
    const char* heads[] = {"Evac. Scenario", "Direct Hit 34kt Arrival", "Clearance Time", "Decision Time",
                           "Time Left to Decision"};
    for (int c = 0; c < 5; ++c)
        table->addWidget(Bold(QString::fromLatin1(heads[c]), this), 0, c);
    ScenarioLabel = new QLabel(this);
    WindArriveLabel = new QLabel(this);
    ClearanceTimeLabel = new QLabel(this);
    DecisionTimeLabel = Bold(QString(), this);
    TimeOffsetLabel = new QLabel(this);
    // Column by column in the order of heads; a change to one array needs the same change in the
    // other.
    QLabel* values[] = {ScenarioLabel, WindArriveLabel, ClearanceTimeLabel, DecisionTimeLabel, TimeOffsetLabel};
    for (int c = 0; c < 5; ++c)
        table->addWidget(values[c], 1, c);
    v->addLayout(table);
    v->addWidget(Rule(this));

    v->addWidget(new QLabel(QStringLiteral("Current Settings for this county / parish are: "), this));
    auto* settings = new QHBoxLayout;
    CatSettingsLabel = new QLabel(this);
    OccupancySettingsLabel = new QLabel(this);
    ResponseSettingsLabel = new QLabel(this);
    for (QLabel* l : {CatSettingsLabel, OccupancySettingsLabel, ResponseSettingsLabel})
        settings->addWidget(l);
    v->addLayout(settings);
    v->addWidget(Wrapped(QStringLiteral("Note - Decision Times will fluctuate from one advisory to the next as these "
                                        "parmeters change: "),
                         this));
    v->addWidget(new QLabel(
        QStringLiteral("SS Category...    34kt Wind Range ...and....     Forecast Forward Speed of Storm"), this));

    // The icon and both texts share one container, so that a single setVisible shows or hides the
    // whole warning and closes up its space.
    AdditionalAlert = new QWidget(this);
    auto* add = new QHBoxLayout(AdditionalAlert);
    // A layout set on a widget brings its own margins; without them the warning lines up with the
    // rows above and below.
    add->setContentsMargins(0, 0, 0, 0);
    auto* pic = new QLabel(AdditionalAlert);
    pic->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    add->addWidget(pic);
    add->addWidget(Bold(QStringLiteral("Additional  Alert  !"), AdditionalAlert));
    add->addWidget(Bold(QStringLiteral("This county is also in the NHC Average Error Cone (relatively high risk )"),
                        AdditionalAlert));
    add->addStretch(1);
    v->addWidget(AdditionalAlert);

    DontShowAlertOption = new QRadioButton(QStringLiteral("Don't alert me any more this session"), this);
    v->addWidget(DontShowAlertOption);

    auto* buttons = new QHBoxLayout;
    ChangeSettingsBtn = new QPushButton(QStringLiteral("Change These Settings"), this);
    ShowEntireListBtn = new QPushButton(QStringLiteral("Show Entire List"), this);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(ChangeSettingsBtn);
    buttons->addWidget(ShowEntireListBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    v->addLayout(buttons);

    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The hook may be unset, and calling an empty std::function throws. The refill follows in
    // either case, so new settings show at once; it also clears a "don't alert me" choice made
    // before the button was pressed.
    connect(ChangeSettingsBtn, &QPushButton::clicked, this, [this] {
        if (hooks_.ShowEvacOptions)
            hooks_.ShowEvacOptions(this);
        FillAlertDetails();
    });
    connect(ShowEntireListBtn, &QPushButton::clicked, this, [this] {
        // Set before accept, as the caller looks at it when the dialog has closed. The list is not
        // opened from here because this dialog is still modal.
        showEntireList_ = true;
        accept();
    });
    FillAlertDetails();
}

// Fetches the inputs afresh on each call, so it can be repeated whenever the settings change. When
// the details can't be worked out the labels keep what they had: the earlier values, or the
// constructor's texts on the first call.
void AlertDetailsForm::FillAlertDetails()
{
    // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted while
    // the choice is cleared and then restored.
    DontShowAlertOption->setAutoExclusive(false);
    DontShowAlertOption->setChecked(false);
    DontShowAlertOption->setAutoExclusive(true);
    const EvacProgramInputs in = GatherEvacInputs(state_);
    // The leading :: is needed: inside this class the plain name finds the member function, which
    // takes no arguments.
    const AlertDetails d = ::FillAlertDetails(state_.evac, in.Times, in.Advy);
    if (!d.Ok)
        return;
    AlertIsForLabel->setText(d.AlertIsFor);
    CatSettingsLabel->setText(d.CatSettings);
    OccupancySettingsLabel->setText(d.OccupancySettings);
    ResponseSettingsLabel->setText(d.ResponseSettings);
    ScenarioLabel->setText(d.Scenario);
    WindArriveLabel->setText(d.WindArrive);
    DecisionTimeLabel->setText(d.DecisionTime);
    ClearanceTimeLabel->setText(d.ClearanceTime);
    TimeOffsetLabel->setText(d.TimeOffset);
    AdditionalAlert->setVisible(d.ShowAdditionalAlert);
}

// Accept, Escape and the close box all arrive here, which is why the choice is stored here and not
// in the Close button's handler. It only ever switches alerts off; leaving the button clear keeps
// AlertEnabled as it is.
void AlertDetailsForm::done(int r)
{
    // Every way of closing honours the "don't alert me" choice.
    if (DontShowAlertOption->isChecked())
        state_.evac.AlertEnabled = 0;
    QDialog::done(r);
}
