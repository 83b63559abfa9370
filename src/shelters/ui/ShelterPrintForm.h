#pragma once
// "Shelter Reports Printout": which shelter report to print (this shelter,
// every shelter one a page, or the county/parish table), for which reporting
// period, with which sender details, on which printer. The seven sender
// texts write through to the settings on every change, so they stay also
// when the dialog is cancelled (the settings file keeps them at exit).
// "&Print" prints and closes; the dialog holds nothing between openings.

#include <functional>

#include <QDialog>

#include "core/Settings.h"
#include "shelters/ShelterReportPages.h"
#include "shelters/SheltersState.h"

class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class Reporter;

class ShelterPrintForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // The printer dialog on the program's printer; the printer chosen
        // there becomes the program's current printer. The system's default
        // printer is never changed.
        std::function<void(QPrinter&)> PrinterSetup;
        // The hour of the local clock (0..23); the system clock when empty.
        std::function<int()> Hour;
    };

    // state, texts, printer and reporter are borrowed and must outlive the
    // dialog; printer may be null (Print then reports that no printer is set up).
    ShelterPrintForm(QWidget* owner, const SheltersState& state, ShelterPrintSettings& texts, QPrinter* printer,
                     Reporter& reporter, Hooks hooks);

    int ReportFormat() const { return reportFormat_; }
    int AllShelters() const { return allShelters_; }
    int ShelterReportPeriod() const { return period_; }
    QRadioButton* SROption(int i) const { return sr_[i]; }
    QRadioButton* PeriodOption(int i) const { return periodOption_[i]; }
    QLineEdit* Text(const QString& name) const;
    QPushButton* PrintCmd() const { return printCmd_; }
    QPushButton* CancelCmd() const { return cancelCmd_; }

    // What "&Print" prints: the job of the choices made.
    ShelterReportJob Job() const;
    // Prints the job on the printer; the number of pages printed.
    int PrintShelters();

private:
    const SheltersState& state_;
    ShelterPrintSettings& texts_;
    QPrinter* printer_;
    Reporter& reporter_;
    Hooks hooks_;
    int reportFormat_ = 0;
    int allShelters_ = 0;
    int period_ = 3;
    QRadioButton* sr_[3] = {};
    QRadioButton* periodOption_[4] = {};
    QPushButton* printCmd_ = nullptr;
    QPushButton* cancelCmd_ = nullptr;
};
