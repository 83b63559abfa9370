#pragma once
// The Overlay menu's overlay bin: slots 1..OverlayCount of the overlay slots
// as a stack of stored tracks, each with the storm-file path it came from
// (HistoryState::OverlayPaths, "" when none was handed over).
//
// Every bin command leaves the bin drawn in the multi-track display: bin
// slots get state 1 (state 2 for a slot that holds the displayed advisory
// itself), slots above the bin state 0, and OverlayPlotCount counts the
// drawn ones. A bin push raises OverlayCount (to at most 8). Since the bin
// reorders the slots, the storm list of the overlay panel rebuilds them the
// next time it is switched on.

#include <vector>

#include <QString>

class OverlayHost;
class Reporter;
struct AdvyRec;
struct ProgramState;

// Item of the advisory chooser: the 12-character stored name + "#" + the
// advisory number in two digits + "  " + UTC "MM/DD/YYYY" (the advisory's
// own year) + "  " + UTC hour in two digits + " Z"
// ("HELEN       #07  09/09/2004  15 Z").
QString OverlaySelectItemText(const AdvyRec& advy);

class OverlayBin {
public:
    // All borrowed; they must outlive the bin.
    OverlayBin(ProgramState& ps, OverlayHost& host, Reporter& reporter);

    // "Add Current Track to Overlay": the displayed advisory goes into the
    // bin (multi-track display on) and the map is redrawn.
    void AddCurrentTrack();

    // Items of the advisory chooser: advisory AdvyCount first, so that list
    // position p is advisory AdvyCount - p.
    std::vector<QString> SelectListItems() const;
    // "&Display": selected[p] tells whether position p is chosen. The
    // newest chosen advisories, at most 7, are pushed into the bin (which
    // then holds just them); the displayed advisory stays displayed.
    void DisplaySelected(const std::vector<bool>& selected);

    // Items of the clearing dialog, one per bin slot: the stored name + "#"
    // + the advisory number with one leading blank + "  " + the slot's first
    // forecast label. Empty when the bin is empty.
    std::vector<QString> DeleteListItems() const;
    // "   Clear   Selected": keeps the slots not chosen, in order, with their
    // paths; an empty bin ends the multi-track display. Redraws.
    void ClearSelected(const std::vector<bool>& selected);
    // "Clear All  Overlays": empties the bin and ends the multi-track
    // display. Redraws.
    void ClearAll();

    // "Switch Active Storm to Next in Overlay List" (keepOverlays true) and
    // "Switch Active Storm (No Overlays)": the first bin storm with a path
    // becomes the loaded storm and the storm loaded so far goes back into
    // the bin with its path. The first use after a storm load only arms the
    // command. An empty bin is reported.
    void SwitchActiveStorm(bool keepOverlays);

private:
    // Pushes the displayed advisory whatever OverlaySaveNeeded says, and
    // counts it in the bin.
    bool PushIntoBin();
    void MarkBinForDrawing();

    ProgramState& ps_;
    OverlayHost& host_;
    Reporter& reporter_;
};
