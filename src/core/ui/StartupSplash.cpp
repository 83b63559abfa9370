/*
 * Paints and times a fixed-size start-up window. Start places and shows it, then starts the
 * one-shot timer, whose timeout is passed on as the StartupTimer signal. The first paint reports
 * through Painted; later repaints only draw.
 */
#include "core/ui/StartupSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

StartupSplash::StartupSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Startup"));
    setFixedSize(397, 292);
    timer_.setObjectName(QStringLiteral("StartupTimer"));
    timer_.setSingleShot(true);  // the sequence runs only once
    timer_.setInterval(3000);
    connect(&timer_, &QTimer::timeout, this, &StartupSplash::StartupTimer);
}

void StartupSplash::Start()
{
    // On a 1920 x 1080 screen at the origin the two centres are (959, 539) and (198, 145), so the
    // window moves to (761, 394).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    timer_.start();
}

void StartupSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(20, 40, 110));
    sky.setColorAt(1, QColor(90, 150, 220));
    p.fillRect(rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    // A storm symbol: the eye and two spiral arms.
    const QPointF c(300, 150);
    p.setPen(QPen(Qt::white, 6));
    // Angles are sixteenths of a degree, counter-clockwise from three o'clock: the arms run from
    // 90 to 240 and from 270 to 60 degrees.
    p.drawArc(QRectF(c.x() - 40, c.y() - 40, 80, 80), 90 * 16, 150 * 16);
    p.drawArc(QRectF(c.x() - 40, c.y() - 40, 80, 80), 270 * 16, 150 * 16);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 12, 12);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 26, QFont::Bold));
    p.drawText(QRect(24, 60, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MAROVANE"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    p.drawText(QRect(24, 120, 240, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Hurricane decision assistance for emergency management"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    p.drawText(QRect(24, 240, 360, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Loading settings, maps and the storm used last..."));
    // The flag is set before the signal goes out, so a repaint caused by a receiver cannot emit it
    // again.
    if (!painted_) {
        painted_ = true;
        emit Painted();
    }
}
