#pragma once
// The main window's menus as a table: thirteen menus in the bar and the
// map's pop-up menu, each item with its control name, caption and shortcut.

#include <vector>

struct MenuEntry {
    enum Kind { Menu, Submenu, EndSubmenu, Item, Separator };
    Kind kind;
    const char* name;      // control name; empty for separators
    const char* caption;   // "&" marks the access key
    const char* shortcut;  // key sequence text, empty for none
};

const std::vector<MenuEntry>& MainMenuLayout();
