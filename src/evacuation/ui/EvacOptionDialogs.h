#pragma once
// The modal dialogs of evacuation planning: the location chooser, the
// evacuation options, the bar-graph options and the decision-arc speed.
// Each sets evac.DialogResult to 0 when it opens and to 2 when it is
// cancelled; the title-bar close box (and Esc) cancel too, so a dialog the
// user closed never counts as accepted.

#include <QDialog>

#include "evacuation/EvacOptionChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Reporter;

// "&OK" / "&Cancel" dialog base: reject() is Cancel.
class EvacModalDialog : public QDialog {
    Q_OBJECT
public:
    EvacModalDialog(EvacState& evac, QWidget* parent);
    void reject() override;

protected:
    // Undoes what the dialog changed; DialogResult becomes 2 afterwards.
    virtual void Cancel() {}
    EvacState& evac_;
};

// " Choose a Single Location and Evacuation Type".
class EvacSelectForm : public EvacModalDialog {
    Q_OBJECT
public:
    // selectRow / optionsRow: the remembered grid rows (settings), written by OK.
    // arcsOn: decision arcs are shown, so the overlay box is offered.
    EvacSelectForm(EvacState& evac, int16_t& selectRow, int16_t& optionsRow, bool arcsOn, QWidget* parent = nullptr);

    QTableWidget* EvacSelectGrid = nullptr;
    QCheckBox* OverlayCheck = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void Ok();

private:
    std::vector<EvacSelectRowText> rows_;
    int16_t& selectRow_;
    int16_t& optionsRow_;
};

// "Select Evacuation Options".
class EvacOptionsForm : public EvacModalDialog {
    Q_OBJECT
public:
    struct Context {
        int16_t* SelectRow = nullptr;  // remembered rows, written by OK
        int16_t* OptionsRow = nullptr;
        int NHCMaxCategory = 1;        // 1..5: preset and limit of the OK question
        QString Caption;               // window caption (EvacOptionsCaption)
        QString CategoryFrameCaption;  // empty: the designed caption
    };
    // The locations' times must have been computed (categories in use set).
    EvacOptionsForm(EvacState& evac, Reporter& reporter, Context ctx, QWidget* parent = nullptr);

    QTableWidget* EvacOptionsGrid = nullptr;
    QPushButton* ApplyToAllBtn = nullptr;
    QPushButton* ApplyToSelectedBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QRadioButton* SSCatOption[5] = {};
    QRadioButton* TouristOption[4] = {};
    QRadioButton* ResponseOption[4] = {};
    QComboBox* BufferCombo = nullptr;
    QRadioButton* BufferYesOption = nullptr;
    QRadioButton* BufferNoOption = nullptr;

    void ApplyToAll();
    void ApplyToSelected();
    void Ok();

protected:
    void Cancel() override;

private:
    void Apply(int first, int last);
    void FillGrid();
    EvacOptionsSession session_;
    Reporter& reporter_;
    Context ctx_;
    bool risk_ = false;
};

// "Evac Bar Graph Options".
class EvacBarGraphOptionsForm : public EvacModalDialog {
    Q_OBJECT
public:
    // localCount: the number of local counties; barGraphOn is set to -1 by OK.
    EvacBarGraphOptionsForm(EvacState& evac, int localCount, int16_t& barGraphOn, QWidget* parent = nullptr);

    QRadioButton* ShowAllOption = nullptr;
    QRadioButton* ShowLocalsOption = nullptr;
    QRadioButton* SizeOption[3] = {};
    QRadioButton* SortOption[4] = {};
    QRadioButton* HoursOption[3] = {};
    QPushButton* OKCommand = nullptr;
    QPushButton* CancelCommand = nullptr;

    void Ok();

protected:
    void Cancel() override;

private:
    BarGraphSettings kept_;
    int16_t& barGraphOn_;
};

// "Decision Arc Assumed Forward Speed".
class DecArcSpeedForm : public EvacModalDialog {
    Q_OBJECT
public:
    DecArcSpeedForm(EvacState& evac, Reporter& reporter, QWidget* parent = nullptr);

    QLabel* AssumedSpeedLabel = nullptr;
    QLineEdit* AssumedSpeedText = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void Ok();

private:
    Reporter& reporter_;
};
