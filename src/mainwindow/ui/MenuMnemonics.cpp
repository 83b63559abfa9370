/*
 * Gives the items of a menu distinct access keys by moving the "&" marks in their captions.
 * AssignMnemonics first lets items keep a key that no earlier item holds, then has FreeKey pick
 * from what is left for the others. KeepMnemonicsAssigned ties that work to the menu's opening and
 * walks down through the submenus.
 */
#include "mainwindow/ui/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

// A single "&" is dropped and a pair becomes one: "Save && E&xit" gives "Save & Exit".
QString StripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QChar MnemonicOf(const QString& text)
{
    // Stopping one short of the end keeps text[i + 1] in range, so a trailing "&" gives no key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

namespace {

// The caption with the access-key mark before character `at` of the plain text.
QString MarkAt(const QString& plain, qsizetype at)
{
    QString escaped;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at)
            escaped += QLatin1Char('&');
        escaped += plain[i];
        if (plain[i] == QLatin1Char('&'))
            escaped += QLatin1Char('&');
    }
    return escaped;
}

// Returns an index into the plain text, or -1. With S used, "Save As" gives 5, the A that starts
// the second word.
qsizetype FreeKey(const QString& plain, const QSet<QChar>& used)
{
    auto usable = [&](qsizetype i) { return plain[i].isLetterOrNumber() && !used.contains(plain[i].toUpper()); };
    for (qsizetype i = 0; i < plain.size(); ++i)
        if ((i == 0 || !plain[i - 1].isLetterOrNumber()) && usable(i))
            return i;
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (usable(i))
            return i;
    return -1;
}

}  // namespace

void AssignMnemonics(QMenu* menu)
{
    if (!menu)
        return;
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible() && !StripMnemonic(a->text()).trimmed().isEmpty())
            items.append(a);
    QSet<QChar> used;
    QList<QAction*> pending;
    // Existing keys are claimed before new ones are handed out; otherwise a new key could take the
    // letter a later item already has.
    for (QAction* a : items) {
        const QChar key = MnemonicOf(a->text());
        if (!key.isNull() && !used.contains(key))
            used.insert(key);
        else
            pending.append(a);
    }
    for (QAction* a : pending) {
        const QString plain = StripMnemonic(a->text());
        const qsizetype at = FreeKey(plain, used);
        if (at < 0) {
            // Removes the mark of a key that an earlier item holds.
            if (a->text() != plain)
                a->setText(plain);
            continue;
        }
        used.insert(plain[at].toUpper());
        a->setText(MarkAt(plain, at));
    }
}

void KeepMnemonicsAssigned(QMenu* menu)
{
    if (!menu)
        return;
    // Connected after the menu's other aboutToShow handlers, which may
    // rewrite captions first.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { AssignMnemonics(menu); });
    // Reaches only the submenus present at this call.
    for (QAction* a : menu->actions())
        if (a->menu())
            KeepMnemonicsAssigned(a->menu());
}
