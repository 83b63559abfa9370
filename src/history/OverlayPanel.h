#pragma once
// The overlay list panel under the main window's tool column: the "Storm"
// and "Advy" buttons and the list with a check box per item. The list shows
// either the eight recent storms (ticking one draws it as an overlay,
// clicking one makes it the loaded storm) or every advisory of the loaded
// storm, newest first (ticked advisories are drawn as overlays of the
// displayed one, at most 8 taking part). The panel is on exactly while
// DisplayMode is 2; the bold button tells which list is on.
//
// The panel works on HistoryState::ListBox; the host shows it in the real
// list box and hands clicks back (set the item's tick and CurrentItem, then
// ExecuteOverlay).

#include <QString>

class OverlayHost;
class Reporter;
struct AdvyRec;
struct Config2Settings;
struct ProgramState;

// Item text of an advisory in the advisory list: "#" + the advisory number
// in two digits + "A"/"B"/"C" for intermediate advisories 3/4/5 (else a
// blank) + " " + local "MM/DD" + " " + local hour in two digits + the first
// letter of the zone label, in the user's zone (config) with US daylight
// time as in force on the date ("#07A 09/09 11E"). The year is the
// advisory's own.
QString AdvyOverlayItemText(const AdvyRec& advy, const Config2Settings& config);

class OverlayPanel {
public:
    // All borrowed; they must outlive the panel.
    OverlayPanel(ProgramState& ps, OverlayHost& host, Reporter& reporter);

    // "Storm": switches the storm list on (from off or from the advisory
    // list) or off. The first switching on after the slots went stale
    // rebuilds them from the saved recent-storm list.
    void ClickStormBtnEvent();
    // "Advy": switches the advisory list on (from off or from the storm
    // list) or off (then the latest advisory is displayed again).
    void ClickOverlayAdvyBtnEvent();
    // Applies the list's ticks and the item clicked last. In the storm list
    // a click on another storm's item loads that storm (a click that only
    // changes the loaded storm's own tick does not); the ticked storms are
    // drawn as overlays. In the advisory list it hands over to
    // CheckNewAdvySelections.
    void ExecuteOverlay();
    // Rebuilds the advisory overlays from the remembered advisories after
    // the advisory list was filled; the oldest of them becomes the displayed
    // advisory.
    void LoadAdvyOverlays();
    // position: list position (0 = newest) of the displayed advisory,
    // AdvyCount - ActiveAdvy. Rebuilds the advisory overlays from the ticks;
    // more than 8 advisories taking part (the displayed one always does) is
    // refused with a message and the tick just set is taken away again.
    void CheckNewAdvySelections(int position);

private:
    void ResetForPanelCommand();
    void FillAdvisoryList();
    void ShowStormTitles();
    bool Ticked(int position) const;
    bool AdvySelectionsStale() const;

    ProgramState& ps_;
    OverlayHost& host_;
    Reporter& reporter_;
    int lastClicked_ = -1;
};
