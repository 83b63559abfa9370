#pragma once
// The shelter editor: lists the county shelter files of the shelters
// folder, loads one, shows one shelter at a time with every field, steps
// through, adds and deletes shelters, creates the file of another county,
// and shows the occupancy of the shelter shown, the open shelters and all
// shelters. Every edit goes straight into the record shown; the file is
// written on OK, on Yes to the closing question, and when a county file is
// added. A save that fails keeps the window open with its edits.
//
// Values set from code never run the handlers of the user's actions: the
// boxes react to textEdited, the options to clicked, the list to activated.

#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include <QDialog>

#include "basemap/CountyRec.h"
#include "shelters/ShelterStats.h"
#include "shelters/SheltersState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Reporter;

class ShelterForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 770;

    struct Hooks {
        // The county picker: an index into the county table, -1 for none.
        std::function<int()> PickCounty;
        // The main window's top menus while the editor is open.
        std::function<void()> DisableMainMenus;
        std::function<void()> EnableMainMenus;
        // Shows the shelter list modally (the editor hides itself around it
        // and is shown again, still modal, when the list closes).
        std::function<void(ShelterForm&)> ShowShelterList;
        // Shows the report dialog modally, after PrintShelterIndex is set.
        std::function<void(ShelterForm&)> ShowPrintDialog;
        // The help key: the program's help viewer at a topic.
        std::function<void(int topic)> ShowHelp;
    };

    // state, counties and reporter are borrowed and must outlive the window.
    // appDir is the program folder. The opening steps run here.
    ShelterForm(QWidget* owner, SheltersState& state, const QString& appDir, std::span<const CountyRec> counties,
                Reporter& reporter, Hooks hooks);
    ~ShelterForm() override;

    // Recomputes the statistics labels and OpenShelterCount.
    void UpdateStatsBoxes();

    // The user's actions, as the controls run them.
    void ChooseCountyFile(int index);
    void ClickAddCounty();
    void ClickAddShelter();
    void ClickDeleteShelter();
    void ClickNext();
    void ClickPrevious();
    void ClickOpen();
    void ClickClosed();
    void ClickList();
    void ClickPrint();
    void ClickOk();
    void ClickCancel();
    // A user's edit of a field box (as textEdited delivers it).
    void EditField(QLineEdit* box, const QString& text);

    QComboBox* CountyFileCombo() const { return combo_; }
    QLineEdit* Box(QString ShelterRec::*field) const;
    QLineEdit* PopulationBox() const { return Box(&ShelterRec::Population); }
    QLabel* StatLabel(ShelterStatLabel which) const;
    QLabel* CapacityThisShelter() const { return capacityThis_; }
    QGroupBox* Frame1() const { return frame1_; }
    QRadioButton* OpenOption() const { return openOpt_; }
    QRadioButton* ClosedOption() const { return closedOpt_; }
    QPushButton* PreviousButton() const { return prevBtn_; }
    QPushButton* NextButton() const { return nextBtn_; }
    QPushButton* AddShelterButton() const { return addShelterBtn_; }
    QPushButton* DeleteShelterButton() const { return deleteBtn_; }
    QPushButton* ListButton() const { return listBtn_; }
    QPushButton* CancelButton() const { return cancelBtn_; }

    // Runs the editor modally until it is closed (OK, Cancel, Esc or the
    // close box), also across the Status List, which hides it meanwhile.
    int exec() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void DisplayShelter(int k);
    void SetFrameCaption();
    void SelectEntryOf(const QString& fileName);
    int InsertEntry(const QString& text, const QString& fileName);
    bool HasFile() const;
    void StoreTotal(QLineEdit* totalBox, QString ShelterRec::*totalField, std::initializer_list<QLineEdit*> parts);
    ShelterRec* Shown();

    SheltersState& state_;
    QString appDir_;
    std::span<const CountyRec> counties_;
    Reporter& reporter_;
    Hooks hooks_;
    bool closing_ = false;
    bool listHidEditor_ = false;  // the Status List hid the editor: its modal loop goes on

    QComboBox* combo_ = nullptr;
    // Member pointers have no order: the boxes are a list of pairs.
    std::vector<std::pair<QString ShelterRec::*, QLineEdit*>> boxes_;
    std::map<ShelterStatLabel, QLabel*> stats_;
    QLabel* capacityThis_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QRadioButton* openOpt_ = nullptr;
    QRadioButton* closedOpt_ = nullptr;
    QPushButton* prevBtn_ = nullptr;
    QPushButton* nextBtn_ = nullptr;
    QPushButton* addCountyBtn_ = nullptr;
    QPushButton* addShelterBtn_ = nullptr;
    QPushButton* deleteBtn_ = nullptr;
    QPushButton* listBtn_ = nullptr;
    QPushButton* printBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
