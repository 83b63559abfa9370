#include "shelters/ui/ShelterPrintForm.h"

#include <QButtonGroup>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "core/ui/PrintDestination.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

QGroupBox* BoldFrame(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    QFont font = f->font();
    font.setBold(true);
    f->setFont(font);
    f->setGeometry(r);
    return f;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& caption, const QRect& r)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    QFont font = o->font();
    font.setBold(false);
    o->setFont(font);
    o->setGeometry(r);
    return o;
}

}  // namespace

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
    resize(Px(5565), Px(4500));

    QGroupBox* frame1 =
        BoldFrame(this, "Frame1", QStringLiteral("Shelter Status Report  format   "), Twips(180, 210, 3405, 1695));
    const char* srCaptions[3] = {"Individual Report - This Shelter",
                                 "Individual Shelter Reports    All Shelters - 1 to a page", "County / Parish Report"};
    const QRect srPlaces[3] = {Twips(330, 300, 2925, 375), Twips(330, 720, 2265, 375), Twips(330, 1140, 2205, 375)};
    auto* srGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        sr_[i] = Option(frame1, QStringLiteral("SROption(%1)").arg(i), QLatin1String(srCaptions[i]), srPlaces[i]);
        srGroup->addButton(sr_[i], i);
    }
    QGroupBox* frame2 = BoldFrame(this, "Frame2", QStringLiteral("Report Period "), Twips(3750, 210, 1575, 1695));
    const char* periodCaptions[4] = {"6 AM", "Noon", "6 PM", "Midnight"};
    const QRect periodPlaces[4] = {Twips(210, 270, 1065, 255), Twips(210, 630, 1005, 195), Twips(210, 930, 1155, 255),
                                   Twips(210, 1290, 1185, 195)};
    auto* periodGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        periodOption_[i] = Option(frame2, QStringLiteral("PeriodOption(%1)").arg(i), QLatin1String(periodCaptions[i]),
                                  periodPlaces[i]);
        periodGroup->addButton(periodOption_[i], i);
    }

    struct Box {
        const char* Name;
        const char* Label;
        QRect LabelAt;
        QRect At;
        QString ShelterPrintSettings::*Text;
    };
    const Box boxes[] = {
        {"WatchNameText", "Watch Name:", Twips(240, 2100, 1575, 210), Twips(210, 2310, 1575, 285),
         &ShelterPrintSettings::ShelterWatchName},
        {"CompletedByText", "Completed By:", Twips(2040, 2100, 1545, 210), Twips(2040, 2310, 1545, 285),
         &ShelterPrintSettings::ShelterCompletedBy},
        {"ReportNumText", "Report #", Twips(3990, 2070, 900, 210), Twips(3960, 2310, 615, 285),
         &ShelterPrintSettings::ShelterReportNum},
        {"PhoneText", "Your Phone #", Twips(240, 2670, 1545, 210), Twips(210, 2880, 1545, 285),
         &ShelterPrintSettings::ShelterPhone},
        {"FaxText", "Your Fax #", Twips(2070, 2640, 1545, 210), Twips(2040, 2880, 1545, 285),
         &ShelterPrintSettings::ShelterFax},
        {"CellText", "Your CellPhone #", Twips(240, 3210, 1545, 210), Twips(210, 3420, 1545, 285),
         &ShelterPrintSettings::ShelterCell},
        {"RadioText", "Your Radio Freq:", Twips(270, 3780, 1545, 210), Twips(210, 3990, 1545, 285),
         &ShelterPrintSettings::ShelterRadio},
    };
    for (const Box& b : boxes) {
        auto* label = new QLabel(QLatin1String(b.Label), this);
        label->setGeometry(b.LabelAt);
        auto* edit = new QLineEdit(texts_.*b.Text, this);
        edit->setObjectName(QLatin1String(b.Name));
        edit->setGeometry(b.At);
        QString ShelterPrintSettings::*member = b.Text;
        // Every change goes straight into the settings.
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& t) { texts_.*member = t; });
    }

    auto* setup = new QPushButton(QStringLiteral("Printer &Setup.."), this);
    setup->setObjectName(QStringLiteral("PrintSetupCmd"));
    setup->setGeometry(Twips(3960, 2910, 1395, 435));
    cancelCmd_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelCmd_->setObjectName(QStringLiteral("CancelCmd"));
    cancelCmd_->setGeometry(Twips(3120, 3840, 975, 495));
    printCmd_ = new QPushButton(QStringLiteral("&Print"), this);
    printCmd_->setObjectName(QStringLiteral("PrintCmd"));
    printCmd_->setGeometry(Twips(4350, 3840, 975, 495));

    // Loading.
    sr_[0]->setChecked(true);
    const int hour = hooks_.Hour ? hooks_.Hour() : QTime::currentTime().hour();
    period_ = ReportPeriodOfHour(hour);
    periodOption_[period_]->setChecked(true);

    for (int i = 0; i < 3; ++i)
        connect(sr_[i], &QRadioButton::clicked, this, [this, i] {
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
        accept();
    });
    connect(cancelCmd_, &QPushButton::clicked, this, [this] { reject(); });
}

QLineEdit* ShelterPrintForm::Text(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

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
    int pages = 0;
    PrintOnPrinter(
        *printer_,
        [&](QPrinter& printer) {
            pages = PrintShelterReports(printer, state_, Job());
            return pages > 0;
        },
        reporter_);
    if (pages == 0 && state_.ShelterCount > 0 && !printer_->isValid())
        reporter_.Message(QStringLiteral("The printer could not be opened - the shelter report was not printed."),
                          MsgIcon::Exclamation);
    return pages;
}
