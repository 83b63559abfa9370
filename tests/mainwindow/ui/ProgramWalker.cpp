#include "ProgramWalker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "TextFitCheck.h"
#include "mainwindow/ui/MainForm.h"
#include "mainwindow/ui/MapView.h"

namespace programwalk {

QString Outcome::Line() const
{
    QStringList parts;
    if (mapChanged)
        parts << QStringLiteral("map changed");
    for (const QString& w : windows)
        parts << QStringLiteral("window ") + w;
    for (const QString& m : messages) {
        QString shown = m;
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        parts << QStringLiteral("message \"") + shown.left(140) + QLatin1Char('"');
    }
    if (parts.isEmpty())
        parts << QStringLiteral("NOTHING");
    return command + QStringLiteral(" [") + caption + QStringLiteral("]: ") + parts.join(QStringLiteral("; "));
}

ProgramWalker::ProgramWalker(const QString& appDir) : appDir_(QDir::cleanPath(appDir))
{
    // Modal windows run their own event loop: this timer answers them there.
    timer_.setInterval(15);
    connect(&timer_, &QTimer::timeout, this, [this] { HandleModal(); });
    timer_.start();
}

ProgramWalker::~ProgramWalker() = default;

QString ProgramWalker::Describe(QWidget* w) const
{
    QString title = w->windowTitle().trimmed();
    title.replace(appDir_, QStringLiteral("appdir"));
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + title;
}

QImage ProgramWalker::MapPicture() const
{
    return form_->Map()->grab().toImage();
}

void ProgramWalker::Settle()
{
    // Commands that finish on a zero-time timer (a redraw after a resize, a
    // window placed after it is shown) have run after this.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void ProgramWalker::Inspect(QWidget* w, Outcome& into)
{
    const QString name = Describe(w);
    into.windows << name;
    // For a person looking into a walk: every window as it opened.
    if (const QByteArray folder = qgetenv("MAROVANE_WALK_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        QString file = QStringLiteral("%1-%2-%3.png")
                           .arg(outcomes.size(), 3, 10, QLatin1Char('0'))
                           .arg(into.command, QString::fromLatin1(w->metaObject()->className()));
        file.replace(QLatin1Char('/'), QLatin1Char('_'));
        w->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + file);
    }
    // A popup menu shows captions the menu table fits; message boxes wrap.
    if (qobject_cast<QMenu*>(w) || qobject_cast<QMessageBox*>(w))
        return;
    for (const QString& p : textfit::ClippedTexts(w))
        clipped << p + QStringLiteral("   [") + into.command + QLatin1Char(']');
}

void ProgramWalker::HandleModal()
{
    if (busy_)
        return;
    QWidget* m = QApplication::activeModalWidget();
    if (!m)
        return;
    busy_ = true;
    QPointer<QWidget> keep(m);
    Outcome scratch;
    scratch.command = QStringLiteral("(no command)");
    Outcome& into = current_ ? *current_ : scratch;
    QAbstractButton* answer = nullptr;
    std::function<void(QWidget*)> choose;
    auto* box = qobject_cast<QMessageBox*>(m);
    if (box) {
        QString text = box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char('\r') + box->informativeText();
        into.messages << text;
        // No leaves everything as it was (unless the walk means to go on);
        // a box with one answer takes it.
        QString flat = text;
        flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& yes : yesTo)
            if (!answer && QRegularExpression(yes).match(flat).hasMatch())
                answer = box->button(QMessageBox::Yes);
        if (!answer)
            answer = box->button(QMessageBox::No);
        if (!answer)
            answer = box->escapeButton();
        if (!answer)
            answer = box->button(QMessageBox::Ok);
    } else if (++modalsThisCommand_ <= 30) {
        // A run-away chain of windows is cut short; each is still cancelled.
        Inspect(m, into);
        if (auto it = answers.find(QString::fromLatin1(m->metaObject()->className())); it != answers.end())
            choose = it->second;
    }
    if (!current_)
        otherMessages << scratch.messages << scratch.windows;
    busy_ = false;
    // The answer is given from a timer of its own: a timer does not fire
    // again while its handler runs, and the answer may open the next modal
    // window (a question on closing) for this one to answer.
    QPointer<QAbstractButton> button(answer);
    QTimer::singleShot(0, m, [keep, button, choose] {
        if (!keep || keep != QApplication::activeModalWidget())
            return;
        if (choose)
            choose(keep.data());
        else if (button)
            button->click();
        else if (auto* d = qobject_cast<QDialog*>(keep.data()))
            d->reject();
        else
            keep->close();
        if (keep && keep->isVisible() && keep == QApplication::activeModalWidget())
            keep->hide();
    });
}

Outcome ProgramWalker::Run(const QString& command, const QString& caption, const std::function<void()>& act)
{
    Outcome out;
    out.command = command;
    out.caption = caption;
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    if (!havePicture_)
        picture_ = MapPicture();
    modalsThisCommand_ = 0;
    current_ = &out;
    act();
    Settle();
    // A window that fills itself a moment after it shows is looked at filled.
    bool waitFilled = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w))
            for (const QString& c : filledLater)
                waitFilled = waitFilled || w->inherits(c.toLatin1().constData());
    if (waitFilled) {
        QTest::qWait(300);
        Settle();
    }
    // Windows the command left open: checked, then closed below.
    std::vector<QPointer<QWidget>> opened;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.contains(w) || w == form_)
            continue;
        if (QString::fromLatin1(w->metaObject()->className()) == QLatin1String("QTipLabel"))
            continue;
        opened.emplace_back(w);
    }
    for (const QPointer<QWidget>& w : opened)
        if (w)
            Inspect(w, out);
    const QImage after = MapPicture();
    out.mapChanged = after != picture_;
    // For a person looking into a walk: every map after its command.
    if (const QByteArray folder = qgetenv("MAROVANE_WALK_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        QString file = QStringLiteral("%1-%2.png").arg(outcomes.size(), 3, 10, QLatin1Char('0')).arg(command);
        file.replace(QLatin1Char('/'), QLatin1Char('_'));
        after.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + file);
    }
    picture_ = after;
    havePicture_ = true;
    current_ = nullptr;
    if (!opened.empty()) {
        for (const QPointer<QWidget>& w : opened) {
            if (!w)
                continue;
            if (auto* d = qobject_cast<QDialog*>(w.data()))
                d->reject();
            else
                w->close();
        }
        Settle();
        // Closing a window may take its layer off the map.
        havePicture_ = false;
    }
    outcomes.push_back(out);
    return out;
}

Outcome ProgramWalker::Choose(QAction* action)
{
    QString caption = action->text();
    caption.remove(QLatin1Char('&'));
    return Run(action->objectName(), caption, [action] { action->trigger(); });
}

Outcome ProgramWalker::Press(QWidget* button, Qt::MouseButton which)
{
    QString name = button->objectName();
    if (which == Qt::RightButton)
        name += QStringLiteral("/right");
    return Run(name, button->toolTip(), [button, which] {
        QTest::mousePress(button, which);
        QPointer<QWidget> still(button);
        if (still && still->isVisible())
            QTest::mouseRelease(button, which);
    });
}

Outcome ProgramWalker::RightClickMap(QPoint pos)
{
    MapView* map = form_->Map();
    return Run(QStringLiteral("StormMap/right"), QStringLiteral("map"),
               [map, pos] { QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, pos); });
}

void ProgramWalker::CloseOpened()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == form_)
            continue;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
    Settle();
    havePicture_ = false;
}

}  // namespace programwalk
