#pragma once
// "Pre - 34kt (39 mph) sustained wind  Tidal Considerations": the tide
// window. Three cascaded lists choose a tide location (state, county,
// location), a fourth the span of the graph; the window shows the
// pre-34-kt tidal flooding graph of that location, opens the anomaly window
// (whose OK writes the state anomaly files) and the print dialog. Modal;
// every opening reads the tide configuration afresh and starts on the picks
// remembered at the last closing.

#include <functional>
#include <optional>

#include <QDialog>
#include <QImage>

#include "hydro/TideState.h"

class QComboBox;
class QLabel;
class Reporter;
struct CoreState;

struct TideFormHooks {
    // Direct-hit times of every evacuation location (SingleEvacLocOnly 0).
    std::function<void()> ComputeDirectHitTimes;
    // The 34-kt arrival hour (0..73) of the first evacuation location of the
    // state whose name is the county; nullopt when none is.
    std::function<std::optional<int>(const QString& state, const QString& county)> Arrive34Hour;
    // The print dialog for the graph picture.
    std::function<void(const QImage&)> Print;
    // Runs the anomaly window (modal), true when it closed with OK; empty:
    // the window's own.
    std::function<bool(QWidget* parent, TideState& tides, const QString& state)> ShowAnomalyForm;
    // The header line of each drawing (the main window's date-time text).
    std::function<void(const QString&)> SetAdvyDateTimeText;
};

class TideForm : public QDialog {
    Q_OBJECT
public:
    // tides, core and reporter are borrowed and must outlive the window;
    // displayHour is the forecast hour shown (0..120).
    TideForm(QWidget* owner, TideState& tides, const CoreState& core, int displayHour, Reporter& reporter,
             TideFormHooks hooks);

    void LoadCountyList();
    void LoadLocationList();
    void LoadStateList();
    void GoGetTideInfo();
    void PlotTidalGraph();

    void ClickSetAnomaly();
    void ClickPrint();

    QComboBox* StateList() const { return stateList_; }
    QComboBox* CountyList() const { return countyList_; }
    QComboBox* LocationList() const { return locationList_; }
    QComboBox* DateRangeList() const { return dateRangeList_; }
    const QImage& Picture() const { return picture_; }
    int LookupCount() const { return lookups_; }
    int DrawCount() const { return draws_; }

protected:
    void done(int result) override;  // stores the three picks on every way of closing

private:
    void StateClicked();
    void CountyClicked();
    void LocationClicked();
    void DateRangeClicked();

    TideState& tides_;
    const CoreState& core_;
    int displayHour_;
    Reporter& reporter_;
    TideFormHooks hooks_;
    QComboBox* stateList_ = nullptr;
    QComboBox* countyList_ = nullptr;
    QComboBox* locationList_ = nullptr;
    QComboBox* dateRangeList_ = nullptr;
    QLabel* graph_ = nullptr;
    QImage picture_;
    bool filling_ = false;
    bool haveLocation_ = false;  // the last lookup matched a tide location
    int lookups_ = 0;
    int draws_ = 0;
};
