#pragma once
// The splash window shown from launch until the start-up sequence has run:
// 397 x 292 pixels, no caption or title-bar buttons, centred, not in the task
// bar. Its one-shot 3000 ms timer starts the sequence.

#include <QTimer>
#include <QWidget>

class StartupSplash : public QWidget {
    Q_OBJECT
public:
    explicit StartupSplash(QWidget* parent = nullptr);
    // Shows the window and starts its timer.
    void Start();

signals:
    // Emitted once, 3000 ms after Start.
    void StartupTimer();
    // Emitted once, at the end of the window's first paint.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    bool painted_ = false;
};
