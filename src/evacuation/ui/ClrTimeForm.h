#pragma once
// "Clearance Times": the clearance-time browser's window. While it is open a
// right click on a county of the map lists that county's clearance-time
// tables here (ShowClearanceTimes). Closing it (Close or the close box) ends
// the browsing mode through the closed hook.

#include <functional>

#include <QWidget>

#include "evacuation/ClearanceTimeList.h"

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

class ClrTimeForm : public QWidget {
    Q_OBJECT
public:
    // closed: runs once when the window closes (browse mode off, menus).
    explicit ClrTimeForm(std::function<void()> closed, QWidget* parent = nullptr);

    // Replaces the list and the caption.
    void ShowClearanceTimes(const ClearanceTimeText& text);
    // Prints the list in a fixed-pitch 10-point font after the printer
    // dialog; a cancelled dialog or a printing error ends it silently.
    void PrintList();

    QListWidget* ClrTimeList = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The list's lines on printer, a page at a time; false when the job
    // could not be started or a page could not be begun.
    bool PrintListOn(QPrinter& printer) const;
    std::function<void()> closed_;
};
