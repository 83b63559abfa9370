#pragma once
// The blinking decision-time alert strip near the top right of the main
// window; its Details button opens the alert details.

#include <functional>

#include <QWidget>

#include "evacuation/ui/EvacWindowHooks.h"

class QPushButton;
class QTimer;
struct ProgramState;
class Reporter;

class AlertForm : public QWidget {
    Q_OBJECT
public:
    // showEntireList opens the evacuation timing list (the details window's
    // "Show Entire List"). Borrowed references must outlive the window.
    AlertForm(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks,
              std::function<void()> showEntireList);

    QPushButton* DetailsBtn = nullptr;
    QTimer* AlertTimer = nullptr;
    bool IsBlinking() const;
    void ShowDetails();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetBack(const QColor& c);
    ProgramState& state_;
    Reporter& reporter_;
    EvacWindowHooks hooks_;
    std::function<void()> showEntireList_;
    bool white_ = true;
};
