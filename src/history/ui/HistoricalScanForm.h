#pragma once
// "Historical Track Scan Setup": the target box (placed by a right click on
// the map, sized by the two size lists, or all areas), the years, months
// and categories of a scan, or a storm name; "&Execute Scan" lists the
// storms found, all ticked; "&Display Tracks" draws the ticked ones on the
// map and closes. Modeless: the map stays usable while it is open.
//
// The scan's display flags (HistScanFormOpen, ScanAllAreas, HistScanDisplayOn,
// ScanBoxPlaced, ScanSelectedCount, the box centre), its criteria, hits and
// tracks live in HistoryState; the display mode is the main window's.

#include <array>
#include <functional>
#include <vector>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Reporter;
struct ProgramState;

class HistoricalScanForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> PlotStormOnMap;
        std::function<void()> UpdateMenuChecks;
    };
    // state and reporter are borrowed and must outlive the window.
    // currentYear: the newest year of the year lists.
    HistoricalScanForm(ProgramState& state, Reporter& reporter, Hooks hooks, int currentYear,
                       QWidget* parent = nullptr);
    ~HistoricalScanForm() override;

    // Copies the window's choices into the scan settings.
    void SetGlobalParams();
    // The box from the size lists around the box centre of the flags.
    void SetHistoricalScanBox();
    void ExecuteScan();
    void DisplayTracks();

    QComboBox* ScanWidthList() const { return width_; }
    QComboBox* ScanHeightList() const { return height_; }
    QCheckBox* AllAreasCheck() const { return allAreas_; }
    QComboBox* ScanYearFromList() const { return yearFrom_; }
    QComboBox* ScanYearToList() const { return yearTo_; }
    QCheckBox* AllYearsCheck() const { return allYears_; }
    QComboBox* ScanMonthFromList() const { return monthFrom_; }
    QComboBox* ScanMonthToList() const { return monthTo_; }
    QCheckBox* AllMonthsCheck() const { return allMonths_; }
    QCheckBox* StormCatCheck(int i) const { return cats_[static_cast<size_t>(i)]; }
    QRadioButton* CatAreaOption(int i) const { return catArea_[static_cast<size_t>(i)]; }
    QLineEdit* StormNameText() const { return name_; }
    QPushButton* ScanExecuteBtn() const { return execute_; }
    QLabel* ScanResultsLabel() const { return results_; }
    QLabel* ScanSelectedLabel() const { return selected_; }
    QListWidget* ResultsList() const { return list_; }
    QPushButton* MarkAllCheck() const { return markAll_; }
    QPushButton* ClearAllCheck() const { return clearAll_; }
    QRadioButton* DisplayOption(int i) const { return display_[static_cast<size_t>(i)]; }
    QCheckBox* ColorsCheck() const { return colors_; }
    QCheckBox* StormNameCheck() const { return nameTags_; }
    QPushButton* DisplayTrackBtn() const { return displayBtn_; }
    QPushButton* CancelBtn() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void Load();
    void ResultsClicked();
    void Unload();

    ProgramState& s_;
    Reporter& reporter_;
    Hooks hooks_;
    int currentYear_;
    bool settingControls_ = false;
    bool displayChosen_ = false;
    bool unloaded_ = false;

    QComboBox *width_, *height_, *yearFrom_, *yearTo_, *monthFrom_, *monthTo_;
    QCheckBox *allAreas_, *allYears_, *allMonths_, *colors_, *nameTags_;
    std::array<QCheckBox*, 6> cats_{};
    std::array<QRadioButton*, 2> catArea_{};
    std::array<QRadioButton*, 2> display_{};
    QLineEdit* name_;
    QPushButton *execute_, *markAll_, *clearAll_, *displayBtn_, *cancel_;
    QLabel *results_, *selected_;
    QListWidget* list_;
};
