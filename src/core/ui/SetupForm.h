#pragma once
// The general setup window: time zone, the map shown at start, the local
// counties, the decision-time alert location, the paths of the outside
// programs, the download's e-mail and firewall settings and the eleven map
// colours. It works on the values in memory: OK stores them (the settings
// files are written at exit), Cancel drops them.

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <QDialog>

#include "basemap/CountyRec.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTimer;
class QFrame;
struct CoreState;

// What the window reaches of the base map and the evacuation subsystem.
struct SetupContext {
    std::vector<CountyRec>* Counties = nullptr;     // local flags are written by OK
    const std::vector<StateRec>* States = nullptr;  // entries 1..StateCount
    int16_t* SelectedCountyCount = nullptr;
    int16_t* AlertEvacLoc = nullptr;  // < 0: none
    int16_t* AlertEnabled = nullptr;
    int16_t* AlertCountyIdx = nullptr;  // county of the alert location; -1 none
    // State postal code and name of an evacuation location.
    std::function<std::pair<QString, QString>(int loc)> EvacLocKey;
    int EvacLocCount = 0;
    bool FacilitiesLoaded = false;
    // "<state>  <NAME>  <scenario>" of an evacuation location.
    std::function<QString(int loc)> EvacLocText;
    // Shows the location chooser; the chosen index, or -2 when cancelled.
    // Empty: the chooser is not in this build and the button is disabled.
    std::function<int()> ChooseAlertLocation;
    std::function<void()> CloseAlertWindow;
    // Colour values in use (LandColor .. MEOW110Color), set at once by
    // "Restore Default Colors".
    std::function<void(const std::array<uint32_t, 11>&)> SetColorsInUse;
};

class SetupForm : public QDialog {
    Q_OBJECT
public:
    // core is borrowed and must outlive the window.
    SetupForm(CoreState& core, QWidget* parent = nullptr, SetupContext context = {});

    // Shows slot ColorSlot on the Colors tab.
    void FillInColors();
    int ColorSlot() const { return colorSlot_; }
    void SetColorSlot(int slot);
    void StepColor(int component, bool up);

    QTabWidget* Tabs() const { return tabs_; }

private:
    void StoreSettings();
    void RefillCountyList();
    void SaveCountyChoices();
    void SelectNone();
    void ChooseAlert();
    uint32_t WorkColor(int slot) const;

    CoreState& core_;
    SetupContext ctx_;
    QTabWidget* tabs_;
    std::vector<QRadioButton*> zoneOptions_;  // by TimeZoneCode - 1
    QLineEdit* customAbbrev_;
    QLineEdit* customOffset_;
    std::vector<QRadioButton*> mapOptions_;  // by InitialMapOption
    QListWidget* stateList_;
    QListWidget* countyList_;
    QTimer* setupTimer_;
    QLabel* alertLabel_;
    QCheckBox* alertCheck_;
    QLineEdit* viewerText_;
    QLineEdit* gisText_;
    QLineEdit* acrobatText_;
    QLineEdit* emailText_;
    QRadioButton* firewallYes_;
    QRadioButton* firewallNo_;
    QLineEdit* firewallIP_;
    QLineEdit* firewallLogon_;
    QCheckBox* disablePASV_;
    std::array<QRadioButton*, 11> slotOptions_{};
    std::array<QFrame*, 11> swatches_{};
    std::array<QLineEdit*, 3> componentText_{};
    QLabel* colorMixLabel_;
    QFrame* colorMix_;

    struct SetupCounty {
        int16_t StateIdx = 0;
        QString CountyName;
        int16_t Selected = 0;
        QString CountyCode;
    };
    std::vector<SetupCounty> setupCounties_;
    std::vector<int> stateSelCounts_;
    int shownStateIdx_ = 0;
    std::array<std::array<int16_t, 3>, 11> workColors_{};
    int colorSlot_ = 0;
};
