#pragma once
// Access keys of the main window's menus: every item of a menu gets a letter
// of its own within that menu, so that Alt and the letters reach any
// command from the keyboard. Captions change while the program runs (the
// menu state rewrites some), so a menu is given its keys again each time it
// opens; a key already given is kept while it stays unique.

#include <QString>

class QMenu;
class QMenuBar;

// The caption without its access-key marks ("&&" stands for a literal "&").
QString StripMnemonic(const QString& text);

// The access key of a caption, upper-cased; a null QChar when it has none.
QChar MnemonicOf(const QString& text);

// Gives each visible item of the menu (submenus included, separators not) an
// access key unique within the menu: the one it has when no earlier item
// took it, else the first free first letter of a word, else the first free
// letter or digit. An item left with no free letter keeps its plain caption.
void AssignMnemonics(QMenu* menu);

// Gives the menu every time it opens, and each of its submenus, its keys.
void KeepMnemonicsAssigned(QMenu* menu);
