#pragma once
// ManualEntryForm: the modal window in which an advisory is typed into a
// storm file of the active basin, or an advisory of such a file corrected or
// deleted; it also deletes a whole storm file, starts a new one, merges a
// depression's file into its named storm's file and takes the watches,
// warnings and strike probabilities of the advisory.
//
// It works on the core's working copy EditAdvys; while it is open the core's
// AdvyCount and ActiveAdvy count and index that copy. Save writes the storm
// file and reloads it as the program's storm; Cancel goes back to the storm
// file, basin and advisory the main window showed when the window opened, and
// Esc and the close box act as Cancel.

#include <array>
#include <functional>

#include <QDateTime>
#include <QDialog>

#include "entry/AdvyIntoBoxes.h"
#include "entry/EntryBoxes.h"
#include "entry/ManualAdvySave.h"

class QComboBox;
class QLabel;
class QPushButton;
class EntryBox;
class Reporter;
struct CoreState;
struct EntryState;

class ManualEntryForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Loads a storm file as the program's storm (recent files, overlay
        // list); false when it was refused. Empty: the core's loader alone.
        std::function<bool(const QString& path)> LoadStorm;
        // The standard redraw; recompute true forces the hourly track to be computed again.
        std::function<void(bool recompute)> Redraw;
        // Applies core.ActiveBasin (storm-file folder, map limits, base map).
        std::function<void()> ApplyBasin;
        // The forecast/advisory, probability, public advisory and discussion
        // texts of the loaded storm; empty while no text product is built.
        std::function<void()> WriteTextProducts;
        // The watch/warning breakpoint lists start at the storm's forecast
        // position 24 hours after the advisory (degrees north, west-positive).
        std::function<std::pair<float, float>()> Position24;
        // The computer's clock (local time); empty: the real clock.
        std::function<QDateTime()> Now;
        std::function<void(int topic)> ShowHelp;
    };

    // core, entry and reporter are borrowed and must outlive the window.
    // forecastAgency: "NHC", "CPHC" or "JTWC" as the map plot set it last.
    ManualEntryForm(QWidget* parent, CoreState& core, EntryState& entry, const QString& forecastAgency,
                    Reporter& reporter, Hooks hooks);
    ~ManualEntryForm() override;

    // Controls, for the window's own sub-windows and for tests.
    QComboBox* FilenameCombo() const { return filenameCombo_; }
    QComboBox* AdvyNumberCombo() const { return numberCombo_; }
    QComboBox* AdvyYearCombo() const { return yearCombo_; }
    QComboBox* AdvyMonthCombo() const { return monthCombo_; }
    QComboBox* AdvyDateCombo() const { return dayCombo_; }
    QComboBox* AdvyTimeCombo() const { return timeCombo_; }
    QLabel* StormNameLabel() const { return stormNameLabel_; }
    QLabel* RowLabel(int row) const { return rowLabels_[row]; }
    QLabel* WestPacLabel() const { return westPacLabel_; }
    QPushButton* EastWestBtn(int row) const { return eastWestBtns_[row]; }
    QPushButton* RestoreBoxesBtn() const { return restoreBtn_; }
    QPushButton* FillOutBoxesBtn() const { return fillOutBtn_; }
    EntryBox* Box(BoxId id) const;

    EntryBoxTexts BoxTexts() const;
    void SetBoxTexts(const EntryBoxTexts& texts);

    // The commands of the window's buttons.
    void ClickSave();
    void ClickCancel();
    // Esc and the close box: Cancel, so that the main window never stays on a
    // storm chosen here while its map shows another.
    void reject() override;
    void ClickDeleteAdvy();
    void ClickDeleteFile();
    void ClickClearBoxes();
    void ClickFillOutBoxes();
    void ClickRestoreBoxes();
    void ClickEastWest(int row);
    void ClickNewStorm();
    void ClickMerge();
    void ClickWarnings();
    void ClickProbabilities();
    void ClickTextProducts();
    // The user chose a year, month or day in the date lists (list index).
    void ChooseYear(int index);
    void ChooseMonth(int index);
    void ChooseDay(int index);
    // Puts a file name into the file list's text: selects that entry and
    // loads it (also when it was selected already).
    void SelectFile(const QString& fileName);

    // After the new-storm window created fileName at path: lists and loads
    // it, shuts the advisory-number list and blanks every box.
    void NewStormCreated(const QString& fileName, const QString& path, const QByteArray& bytes);
    // The basin chosen in the new-storm window: caption and South Pacific note.
    void BasinChosen(int basin);
    // Whether the number list names an advisory not yet in the file.
    bool EnteringNewAdvisory() const;

private:
    void BuildControls();
    void Load();
    void FileChosen();
    void NumberChanged();
    void LoadAdvyIntoBoxes();
    void SetEntryDateCombos(int year, int month, int day, int hour, int changed);
    void SetFcstTimeLabels();
    void MoveFocus(EntryBox* from, bool down);
    void FillNumberList();
    void RunBoxCommand(void (*command)(EntryBoxTexts&, BoxCommandState&));
    ManualEntryInputs Inputs() const;
    bool LoadStorm(const QString& path);

    CoreState& core_;
    EntryState& entry_;
    Reporter& reporter_;
    Hooks hooks_;

    QString entryStartFile_;
    int entryStartAdvy_ = 0;
    bool listsLoading_ = false;
    int entryYear_ = 0, entryMonth_ = 0, entryDay_ = 0, entryHour_ = 0;
    BoxCommandState boxState_;
    Next24Hours next24_;

    QComboBox* filenameCombo_ = nullptr;
    QComboBox* numberCombo_ = nullptr;
    QComboBox* yearCombo_ = nullptr;
    QComboBox* monthCombo_ = nullptr;
    QComboBox* dayCombo_ = nullptr;
    QComboBox* timeCombo_ = nullptr;
    QLabel* stormNameLabel_ = nullptr;
    QLabel* westPacLabel_ = nullptr;
    std::array<QLabel*, kEntryRows> rowLabels_{};
    std::array<QPushButton*, kEntryRows> eastWestBtns_{};
    std::array<EntryBox*, kEntryRows> lat_{}, lon_{}, wind_{};
    std::array<EntryBox*, kRadiusBoxes> r34_{}, r50_{}, r64_{};
    EntryBox* press_ = nullptr;
    QPushButton* restoreBtn_ = nullptr;
    QPushButton* fillOutBtn_ = nullptr;
};
