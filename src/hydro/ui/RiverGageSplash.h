#pragma once
// " Gage Data Check": the small modal notice shown while the latest river
// gage data are fetched online. It starts the check when it opens, polls
// every 500 ms whether the check has ended (GageCheckBusy back to 0) and then
// shows how to use the gage display; Close (or Esc) ends a check still
// running. The check itself runs off the user-interface thread, so the
// notice stays live while it waits.

#include <functional>

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

class RiverGageSplash : public QDialog {
    Q_OBJECT
public:
    // busy: GageCheckBusy, borrowed; startCheck starts the online check
    // (which clears busy when it ends, also when it fails); cancelCheck ends
    // a check still running. Either may be empty.
    RiverGageSplash(QWidget* owner, int16_t& busy, std::function<void()> startCheck, std::function<void()> cancelCheck);

    // One tick of the poll timer (tests).
    void Tick();
    void ClickClose();
    // Esc acts as Close.
    void reject() override { ClickClose(); }
    QLabel* Label() const { return label_; }

private:
    int16_t& busy_;
    std::function<void()> cancel_;
    QLabel* label_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer timer_;
};

// The two texts of the splash.
QString RiverGageCheckingText();
QString RiverGageReadyText();
