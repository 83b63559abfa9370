#pragma once
// NewStormForm ("Create New Storm"): names a storm that has no storm file
// yet (a typed name, a depression number or a West/South Pacific storm
// number), its year, basin and first advisory number, and on OK creates the
// storm file holding one provisional advisory. Choosing a basin applies it at
// once (also when the window is then cancelled).

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QDialog>

#include "entry/NewStormFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class Reporter;
struct CoreState;

class NewStormForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> ApplyBasin;            // applies core.ActiveBasin
        std::function<void(int basin)> BasinChosen;  // the entry window's caption and note
        std::function<QDateTime()> Now;              // the computer's clock; empty: the real one
    };
    // core and reporter are borrowed and must outlive the window.
    NewStormForm(QWidget* parent, CoreState& core, Reporter& reporter, Hooks hooks);

    // After an OK that created the file: its name, full path and bytes; empty otherwise.
    const QString& CreatedFileName() const { return createdName_; }
    const QString& CreatedPath() const { return createdPath_; }
    const QByteArray& CreatedBytes() const { return createdBytes_; }

    QComboBox* NewStormName() const { return name_; }
    QComboBox* NewStormYear() const { return year_; }
    QListWidget* WPacList() const { return wpac_; }
    QLineEdit* AdvyNumText() const { return number_; }
    QRadioButton* BasinOption(int i) const { return basins_[i]; }
    void ChooseBasin(int index);
    void ClickOK();

private:
    CoreState& core_;
    Reporter& reporter_;
    Hooks hooks_;
    QString createdName_;
    QString createdPath_;
    QByteArray createdBytes_;
    QComboBox* name_ = nullptr;
    QComboBox* year_ = nullptr;
    QLabel* wpacLabel_ = nullptr;
    QListWidget* wpac_ = nullptr;
    QLineEdit* number_ = nullptr;
    std::array<QRadioButton*, 5> basins_{};
};
