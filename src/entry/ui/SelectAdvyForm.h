#pragma once
// SelectAdvyForm: the advisory chooser of the Advisory menu, a list of the
// loaded storm's advisories, newest first. Display (or Enter) accepts with
// the chosen line; Close (or Esc) rejects.

#include <QDialog>
#include <QStringList>

class QListWidget;

class SelectAdvyForm : public QDialog {
    Q_OBJECT
public:
    SelectAdvyForm(QWidget* parent, const QString& caption, const QStringList& lines);

    // The line chosen with Display or Enter (0 first), -1 without one.
    int ChosenLine() const { return chosen_; }
    QListWidget* SelectAdvyList() const { return list_; }
    void ClickDisplay();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    int chosen_ = -1;
};
