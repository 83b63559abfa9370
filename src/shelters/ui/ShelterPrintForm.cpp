/*
 * Asks which shelter report to print and sends it to the printer. The option buttons set three
 * numbers, reportFormat_, allShelters_ and period_, while the text boxes write into the borrowed
 * settings. Job gathers both into one job, with the shelter index from the shared state and
 * today's date. PrintShelters checks the printer, then draws that job through PrintOnPrinter and
 * returns the page count.
 */
#include "shelters/ui/ShelterPrintForm.h"

#include <QButtonGroup>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "core/ui/PrintDestination.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}

QGroupBox* BoldFrame(QWidget* parent, const char* name, const QString& caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    QFont font = f->font();
    font.setBold(true);
    f->setFont(font);
    return f;
}

// A child takes over the bold font of its frame, so each option sets its own font back to normal
// weight; without this the choices would be as heavy as the frame's caption.
QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    QFont font = o->font();
    font.setBold(false);
    o->setFont(font);
    return o;
}

}  // namespace

// CustomizeWindowHint drops the default title bar hints, which leaves just those listed: the title
// and the close box.
ShelterPrintForm::ShelterPrintForm(QWidget* owner, const SheltersState& state, ShelterPrintSettings& texts,
                                   QPrinter* printer, Reporter& reporter, Hooks hooks)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      texts_(texts),
      printer_(printer),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setModal(true);
    setObjectName(QStringLiteral("ShelterPrintForm"));
    setWindowTitle(QStringLiteral("Shelter Reports Printout"));

    // The dialog sizes from its contents: the format frame is as wide as its
    // longest option ("Individual Shelter Reports    All Shelters - 1 to a
    // page"), the boxes and buttons keep at least their designed sizes, and
    // a dialog made larger keeps its controls where they are.
    auto* top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetMinimumSize);
    auto* frames = new QHBoxLayout;
    QGroupBox* frame1 = BoldFrame(this, "Frame1", QStringLiteral("Shelter Status Report  format   "));
    auto* frame1Rows = new QVBoxLayout(frame1);
    const char* srCaptions[3] = {"Individual Report - This Shelter",
                                 "Individual Shelter Reports    All Shelters - 1 to a page", "County / Parish Report"};
    auto* srGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        sr_[i] = Option(frame1, QStringLiteral("SROption(%1)").arg(i), QLatin1String(srCaptions[i]));
        srGroup->addButton(sr_[i], i);
        frame1Rows->addWidget(sr_[i]);
    }
    frame1Rows->addStretch(1);
    frames->addWidget(frame1);
    QGroupBox* frame2 = BoldFrame(this, "Frame2", QStringLiteral("Report Period "));
    frame2->setMinimumWidth(Px(1575));
    auto* frame2Rows = new QVBoxLayout(frame2);
    const char* periodCaptions[4] = {"6 AM", "Noon", "6 PM", "Midnight"};
    auto* periodGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        periodOption_[i] = Option(frame2, QStringLiteral("PeriodOption(%1)").arg(i), QLatin1String(periodCaptions[i]));
        periodGroup->addButton(periodOption_[i], i);
        frame2Rows->addWidget(periodOption_[i]);
    }
    frame2Rows->addStretch(1);
    frames->addWidget(frame2);
    frames->addStretch(1);
    top->addLayout(frames);

    // Each box stands under its label, in three columns.
    struct Box {
        const char* Name;
        const char* Label;
        int Row, Column;
        int WidthTwips;  // the least width of the box
        QString ShelterPrintSettings::*Text;
    };
    // Row counts pairs of label and box, not grid rows: pair r puts its label in grid row 2r and
    // its box in 2r + 1. The radio box with Row 3 thus stands in grid row 7, under its label in
    // row 6.
    const Box boxes[] = {
        {"WatchNameText", "Watch Name:", 0, 0, 1575, &ShelterPrintSettings::ShelterWatchName},
        {"CompletedByText", "Completed By:", 0, 1, 1545, &ShelterPrintSettings::ShelterCompletedBy},
        {"ReportNumText", "Report #", 0, 2, 615, &ShelterPrintSettings::ShelterReportNum},
        {"PhoneText", "Your Phone #", 1, 0, 1545, &ShelterPrintSettings::ShelterPhone},
        {"FaxText", "Your Fax #", 1, 1, 1545, &ShelterPrintSettings::ShelterFax},
        {"CellText", "Your CellPhone #", 2, 0, 1545, &ShelterPrintSettings::ShelterCell},
        {"RadioText", "Your Radio Freq:", 3, 0, 1545, &ShelterPrintSettings::ShelterRadio},
    };
    auto* grid = new QGridLayout;
    for (const Box& b : boxes) {
        auto* label = new QLabel(QLatin1String(b.Label), this);
        // The saved text is set before textChanged is connected, so filling the boxes writes
        // nothing back.
        auto* edit = new QLineEdit(texts_.*b.Text, this);
        edit->setObjectName(QLatin1String(b.Name));
        edit->setMinimumWidth(Px(b.WidthTwips));
        grid->addWidget(label, 2 * b.Row, b.Column, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(edit, 2 * b.Row + 1, b.Column, Qt::AlignLeft);
        // The lambda outlives the loop and the local table, so it takes a copy of the member
        // pointer rather than b.
        QString ShelterPrintSettings::*member = b.Text;
        // Every change goes straight into the settings.
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& t) { texts_.*member = t; });
    }

    auto* setup = new QPushButton(QStringLiteral("Printer &Setup.."), this);
    setup->setObjectName(QStringLiteral("PrintSetupCmd"));
    setup->setMinimumSize(Px(1395), Px(435));
    // Grid row 3 is the box row of the second pair, whose third column is free, so the button
    // lines up with the phone and fax boxes.
    grid->addWidget(setup, 3, 2, Qt::AlignLeft);
    cancelCmd_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelCmd_->setObjectName(QStringLiteral("CancelCmd"));
    cancelCmd_->setMinimumSize(Px(975), Px(495));
    printCmd_ = new QPushButton(QStringLiteral("&Print"), this);
    printCmd_->setObjectName(QStringLiteral("PrintCmd"));
    printCmd_->setMinimumSize(Px(975), Px(495));
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cancelCmd_);
    commands->addWidget(printCmd_);
    grid->addLayout(commands, 7, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    top->addLayout(grid);
    top->addStretch(1);
    adjustSize();

    // Loading.
    sr_[0]->setChecked(true);
    const int hour = hooks_.Hour ? hooks_.Hour() : QTime::currentTime().hour();
    // The result indexes the four period options, so it must be 0 to 3.
    period_ = ReportPeriodOfHour(hour);
    periodOption_[period_]->setChecked(true);

    for (int i = 0; i < 3; ++i)
        connect(sr_[i], &QRadioButton::clicked, this, [this, i] {
            // The county table sets only the format and leaves allShelters_ as it was: choosing
            // option 1 and then 2 gives format 1 with allShelters_ still 1. Options 0 and 1 share
            // format 0 and differ in allShelters_.
            if (i == 2) {
                reportFormat_ = 1;
            } else {
                reportFormat_ = 0;
                allShelters_ = i;
            }
        });
    for (int i = 0; i < 4; ++i)
        connect(periodOption_[i], &QRadioButton::clicked, this, [this, i] { period_ = i; });
    connect(setup, &QPushButton::clicked, this, [this] {
        if (printer_ && hooks_.PrinterSetup)
            hooks_.PrinterSetup(*printer_);
    });
    connect(printCmd_, &QPushButton::clicked, this, [this] {
        PrintShelters();
        // Closes whatever the page count was, so after a printer message the dialog has to be
        // opened again for another try.
        accept();
    });
    connect(cancelCmd_, &QPushButton::clicked, this, [this] { reject(); });
}

QLineEdit* ShelterPrintForm::Text(const QString& name) const
{
    // Looks the box up by its object name, such as FaxText; an unknown name gives null.
    return findChild<QLineEdit*>(name);
}

// Built afresh at each call from the settings rather than from the boxes, which write through to
// them. The date is that of the call, not of the dialog's opening.
ShelterReportJob ShelterPrintForm::Job() const
{
    ShelterReportJob job;
    job.Format = reportFormat_;
    job.AllShelters = allShelters_;
    job.PrintIndex = state_.PrintShelterIndex;
    ShelterReportHeader& h = job.Header;
    h.WatchName = texts_.ShelterWatchName;
    h.CompletedBy = texts_.ShelterCompletedBy;
    h.Phone = texts_.ShelterPhone;
    h.ReportNum = texts_.ShelterReportNum;
    h.Cell = texts_.ShelterCell;
    h.Fax = texts_.ShelterFax;
    h.Radio = texts_.ShelterRadio;
    h.Period = period_;
    h.Date = QDate::currentDate();
    return job;
}

int ShelterPrintForm::PrintShelters()
{
    // The null test comes first because the next check needs a printer to refer to.
    if (!printer_) {
        reporter_.Message(QStringLiteral("No printer is set up - the shelter report was not printed."),
                          MsgIcon::Exclamation);
        return 0;
    }
    if (!PrinterReady(*printer_)) {
        // A printer object with no printer installed would take the job and
        // print nothing; Printer Setup offers a PDF file instead.
        reporter_.Message(QStringLiteral("No printer is installed.") + QLatin1Char('\r') +
                              QStringLiteral("Choose a PDF file in \"Printer Setup..\" to print into a file."),
                          MsgIcon::Exclamation);
        return 0;
    }
    // Filled in by the callback below; it stays 0 if PrintOnPrinter does not run it.
    int pages = 0;
    PrintOnPrinter(
        *printer_,
        [&](QPrinter& printer) {
            pages = PrintShelterReports(printer, state_, Job());
            return pages > 0;
        },
        reporter_);
    // No pages is no error for a file without shelters, so this message needs at least one shelter
    // and a printer that is not valid after the attempt.
    if (pages == 0 && state_.ShelterCount > 0 && !printer_->isValid())
        reporter_.Message(QStringLiteral("The printer could not be opened - the shelter report was not printed."),
                          MsgIcon::Exclamation);
    return pages;
}
