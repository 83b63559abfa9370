#pragma once
// Acting on a window that a command opens with its own event loop (a modal
// dialog): a timer looks for it from inside that loop.

#include <functional>
#include <memory>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace testsupport {

// Runs fn on the first visible top-level window of type T; a window that
// never shows ends, after patienceTicks looks 10 ms apart (about five
// seconds), whatever modal loop runs instead, so that the test goes on to
// fail rather than wait.
template <typename T>
void WhenShown(std::function<void(T&)> fn, int patienceTicks = 500)
{
    auto* probe = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(probe, &QTimer::timeout, [probe, ticks, fn, patienceTicks] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                probe->stop();
                probe->deleteLater();
                fn(*t);
                return;
            }
        if (++*ticks > patienceTicks) {
            probe->stop();
            probe->deleteLater();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    probe->start(10);
}

}  // namespace testsupport
