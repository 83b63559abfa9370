#pragma once
// "Select Yearly Plot": a basin and one of its seasons for the yearly plot.
// The year list holds the seasons that have data (storm files after the
// track files, then every track-file year), newest first. "&Plot" with a
// season chosen accepts; with none it only beeps. "&Cancel / Exit" closes.

#include <vector>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Reporter;

class SelectYearForm : public QDialog {
    Q_OBJECT
public:
    // appDir: the program folder; activeBasin 1..5 picks the basin shown
    // first (another code shows the Atlantic's seasons with no basin set).
    // reporter is borrowed and must outlive the dialog.
    SelectYearForm(const QString& appDir, int activeBasin, Reporter& reporter, QWidget* parent = nullptr);

    // Refills the year list for ChosenBasin().
    void LoadListBox();
    int ChosenBasin() const { return chosenBasin_; }
    // The season chosen when the dialog was accepted.
    int ChosenYear() const { return chosenYear_; }

    QRadioButton* BasinOption(int index) const { return basins_[static_cast<size_t>(index)]; }
    QComboBox* YearList() const { return years_; }
    QLabel* AvblDataLabel() const { return avbl_; }
    QPushButton* OKBtn() const { return ok_; }
    QPushButton* CancelBtn() const { return cancel_; }

private:
    QString appDir_;
    Reporter& reporter_;
    int chosenBasin_ = 1;
    int chosenYear_ = 0;
    std::vector<QRadioButton*> basins_;
    QComboBox* years_;
    QLabel* avbl_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
