// The reference launch: a bare Qt program (a maximised main window with a
// menu) that ends at its first paint, telling that moment and its memory.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <ctime>

class Central : public QWidget {
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        QFile status(QStringLiteral("/proc/self/status"));
        const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        const qsizetype at = text.indexOf("VmRSS:");
        const QByteArray rss = at < 0 ? QByteArray("0") : text.mid(at + 6).split('k').value(0).trimmed();
        std::printf("painted_us %lld\nrss_kb %s\n", t.tv_sec * 1000000LL + t.tv_nsec / 1000, rss.constData());
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&File"));
    w.setCentralWidget(new Central);
    w.showMaximized();
    return app.exec();
}
