#pragma once
// The state of the main window's menu items and tool buttons as data, by the
// control's name ("mainmenu_Map_NamesOn", "AnimateBtn",
// "FloatingToolBar1.AnimateBtn"). The window applies it to its widgets; the
// computation that fills it never touches a widget, so it runs in tests.

#include <map>

#include <QString>

struct UiItemState {
    bool Checked = false;  // menu check mark, or a tool check box shown pressed (value 1)
    bool Enabled = true;
    bool Visible = true;
    bool Bold = false;
    QString Caption;      // empty: the designed caption stays
    QString ToolTip;      // empty: the designed tool tip stays
    int HelpContext = 0;  // help topic id of the control, 0: the designed one
    QString Picture;      // named picture of a button ("pressed", "disabled", "transparent", "normal"), empty: designed
};

class MenuModel {
public:
    // The item's state, created with the designed defaults on first use.
    UiItemState& operator[](const QString& name) { return items_[name]; }
    const UiItemState* Find(const QString& name) const
    {
        auto it = items_.find(name);
        return it == items_.end() ? nullptr : &it->second;
    }
    bool Checked(const QString& name) const
    {
        const UiItemState* s = Find(name);
        return s && s->Checked;
    }
    bool Enabled(const QString& name) const
    {
        const UiItemState* s = Find(name);
        return !s || s->Enabled;
    }
    bool Visible(const QString& name) const
    {
        const UiItemState* s = Find(name);
        return !s || s->Visible;
    }
    QString Caption(const QString& name) const
    {
        const UiItemState* s = Find(name);
        return s ? s->Caption : QString();
    }
    const std::map<QString, UiItemState>& Items() const { return items_; }

    void Check(const QString& name, bool on) { items_[name].Checked = on; }
    void Enable(const QString& name, bool on) { items_[name].Enabled = on; }
    void Show(const QString& name, bool on) { items_[name].Visible = on; }
    void SetCaption(const QString& name, const QString& text) { items_[name].Caption = text; }

private:
    std::map<QString, UiItemState> items_;
};
