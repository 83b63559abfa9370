#pragma once
// RiskProfileForm, the risk profile window: chooses the location (the state
// of the installed definition or one of its counties), shows one of the
// five criteria pages or the summary over recent advisories on its page
// graphic, steps the advisory, reopens the evacuation options with the
// profile's adjusted category, prints the page and answers presses on the
// page's hot spots ("Options..", "List...", "MEOW..") and on the summary's
// cells. Modeless; it shares ActiveAdvy with the main window and hands the
// advisory it ends on back to it when it closes.

#include <functional>

#include <QDateTime>
#include <QDialog>
#include <QImage>

#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskProfileFormLogic.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class RiskProfileForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // ComputeFcstHours and the hourly track and winds of ActiveAdvy; required.
        std::function<void()> RecomputeHours;
        // The main window's DoStandardPlot (on closing).
        std::function<void()> DoStandardPlot;
        // The evacuation options dialog, modal, its category frame captioned as given.
        std::function<void(const QString& categoryCaption)> ShowEvacOptions;
        // The main map shows the wind decay envelope chosen (display mode 4).
        std::function<void(const RiskEnvelopeChoice&)> ShowEnvelope;
        // The "Print Options" dialog of the page graphic; picture gives the page.
        std::function<void(std::function<QImage()> picture)> ShowPrintDialog;
        // The county decision-time list's print dialog (its owner given).
        std::function<void(QWidget* list)> ShowDecListPrint;
        std::function<void(int contextId)> ShowHelp;
        // The main window's displayed forecast hour 0..120.
        std::function<int()> DisplayHour;
        // The present instant (RiskClockNow when unset).
        std::function<QDateTime()> ClockNow;
        std::function<void()> Beep;
    };

    // ctx's references are borrowed and must outlive the window. Loads the
    // definition (LoadRiskProfile); IsLoaded() false when none was read, and
    // the window then shows nothing and should be closed by its caller.
    RiskProfileForm(QWidget* owner, const RiskContext& ctx, Hooks hooks);
    ~RiskProfileForm() override;

    bool IsLoaded() const { return loaded_; }
    bool ShowingSummary() const { return showingSummary_; }
    const QImage& Graphic() const { return graphic_; }

    // The controls, for the wiring and the tests.
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CountyList = nullptr;
    QPushButton* GroupBtn[6] = {};  // 1 RiskAreaDefBtn .. 5 OneWayBtn
    QLabel* RiskGraphic = nullptr;
    QPushButton* SummaryBtn = nullptr;
    QPushButton* AdvyPlusBtn = nullptr;
    QPushButton* AdvyMinusBtn = nullptr;
    QPushButton* OptionsBtn = nullptr;
    QPushButton* RecalcBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QProgressBar* RPProgress = nullptr;

    // The handlers (also the tests' entry points).
    void ChooseLocation(int index);
    void ClickGroup(int group);
    void ClickSummary();
    void StepAdvisory(bool forward, Qt::MouseButton button);
    void ClickRecalc();
    // A press on the page graphic at (x, y) in page units 0..100.
    void PressPage(float x, float y);
    void ClickOptions();
    void ClickPrint();
    // The evacuation categories or options changed outside the window (the
    // main window's options dialog, a new advisory): the page or summary
    // shown is computed afresh, as Recalculate does.
    void EvacOptionsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window the same way as Exit and the close box.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawPage();
    void DrawSummary();
    void RedrawShown();
    void ShowGraphic();
    void RecomputeLocalTime();
    void Busy(bool on);

    RiskContext ctx_;
    Hooks hooks_;
    QImage graphic_;
    bool loaded_ = false;
    bool loadingProfile_ = false;
    bool showingSummary_ = false;
    bool closed_ = false;
    bool inOwnOptions_ = false;  // the window's own Evac Options dialog is open
};
