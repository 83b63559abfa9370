#pragma once
// MergeForm ("Merge Depression File --> Named Storm File"): picks a
// depression file and a named storm file of the basin's storm-file folder
// and, once confirmed, merges the first into the second. Accepted after a
// confirmed merge (also when the merge reported a failure), so that the
// entry window switches to the named file.

#include <QDialog>

class QComboBox;
class QLabel;
class Reporter;

class MergeForm : public QDialog {
    Q_OBJECT
public:
    // dataDir: the storm-file folder (ends in '/'); activeStormFile: the
    // loaded storm's path, whose file is chosen first. reporter is borrowed.
    MergeForm(QWidget* parent, const QString& dataDir, const QString& activeStormFile, Reporter& reporter);

    QString NamedFileText() const;
    QComboBox* TDCombo() const { return td_; }
    QComboBox* NamedCombo() const { return named_; }
    QLabel* TropDepressionLabel() const { return tdLabel_; }
    QLabel* NamedStormLabel() const { return namedLabel_; }
    void ClickOK();

private:
    QString dataDir_;
    Reporter& reporter_;
    QComboBox* td_ = nullptr;
    QComboBox* named_ = nullptr;
    QLabel* tdLabel_ = nullptr;
    QLabel* namedLabel_ = nullptr;
};
