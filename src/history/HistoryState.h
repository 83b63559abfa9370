#pragma once
// What the overlay tools own: the storm-file paths of the overlay slots and
// the overlay bin's size, the flags that steer a push into the slots, the
// overlay list panel's switches and the advisories chosen in its advisory
// list, and the panel's list as the commands see it (the main window shows
// it in its list box). The slots themselves are the storm plot's
// (PlotState::Overlays), since the multi-track display draws them.
//
// Flags are 16-bit, -1 for true and 0 for false.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "history/BestTrackFile.h"
#include "history/ChosenTracks.h"
#include "history/HistoricalScan.h"

inline constexpr int kHistorySlotCount = 8;       // overlay slots 1..8
inline constexpr int16_t kNoAdvySelection = 999;  // an empty entry of AdvyOverlaySelections

// One item of the overlay list panel: its text and its check box.
struct OverlayListItem {
    QString Text;
    bool Ticked = false;
    bool operator==(const OverlayListItem&) const = default;
};

// The panel's list: the items in order (position 0 first) and the item the
// user clicked last (-1 for none).
struct OverlayListBoxModel {
    std::vector<OverlayListItem> Items;
    int CurrentItem = -1;
    bool operator==(const OverlayListBoxModel&) const = default;
};

inline constexpr int kYearlyMaxPoints = 150;          // points 1..150 of a yearly-plot storm
inline constexpr int kYearlyMaxTrackFileStorms = 50;  // storms kept from one track-file season

// One storm of the yearly plot. Points are used from index 1 to PointCount.
struct YearlyTrackRec {
    QString Name;  // 12 characters; a track-file name is its 10 header characters, blank-padded
    int16_t Year = 0;
    int16_t PointCount = 0;  // 0..150
    // Per point: "MM/DD/YY HH" (date and UTC hour of the point).
    std::array<QString, kYearlyMaxPoints + 1> Labels{};
    std::array<float, kYearlyMaxPoints + 1> Lat{};     // degrees north
    std::array<float, kYearlyMaxPoints + 1> Lon{};     // degrees west-positive; 0 = no position
    std::array<int16_t, kYearlyMaxPoints + 1> Wind{};  // knots
};

struct HistoryState {
    // Full storm-file path of the storm in each slot (1..8), "" when the slot
    // was not filled from a path handed over for the overlay bin. Moves with
    // its slot.
    std::array<QString, kHistorySlotCount + 1> OverlayPaths{};
    // Slots 1..OverlayCount form the Overlay menu's bin (0..8).
    int16_t OverlayCount = 0;
    // -1: the next push stores the loaded storm; anything else: it does nothing.
    int16_t OverlaySaveNeeded = 0;
    // Path the next storing push records for slot 1; the push clears it.
    QString OverlayFilePath;
    // -1 while the slots are rebuilt from the saved recent-storm list.
    int16_t ReloadingOverlays = 0;
    // -1 when the slots no longer match the recent-storm list; the next
    // switching on of the storm list rebuilds them first. It starts at -1:
    // the slots hold nothing until the list has been read into them once.
    int16_t OverlayListStale = -1;
    // -1 while code changes the panel's items or ticks; clicks are ignored.
    int16_t OverlayListFilling = 0;
    // 0, or the recent-storm entry (1..8) whose storm the panel is loading.
    int16_t OverlayLoadIndex = 0;

    // Advisories taking part in the advisory list (indexes 1..AdvyCount of
    // the loaded storm; entry 1 the displayed one at the last change), 999
    // for an empty entry. Entries 1..8 used.
    std::array<int16_t, kHistorySlotCount + 1> AdvyOverlaySelections{
        kNoAdvySelection, kNoAdvySelection, kNoAdvySelection, kNoAdvySelection, kNoAdvySelection,
        kNoAdvySelection, kNoAdvySelection, kNoAdvySelection, kNoAdvySelection};
    // -1 after a storm file was loaded: the advisory list starts empty.
    int16_t AdvyOverlaysStale = -1;
    // The storm file the remembered advisories belong to; another storm on
    // display makes them stale whichever loader brought it in.
    QString AdvySelectionsStormFile;

    // The panel's list (storm titles or advisories).
    OverlayListBoxModel ListBox;

    // --- historical tracks ---
    // Track-file years of the basin set last for historical data (0/0 until then).
    TrkYearRange TrkYears;

    // --- the yearly plot ---
    int32_t YearlyPlotYear = 0;
    // Storms held: YearlyTracks[1..YearlyStormCount] (element 0 unused).
    int16_t YearlyStormCount = 0;
    // Storms of the plot that reached category 3: counted when the plot's
    // storms are collected (the title panel shows it before the first
    // drawing) and again by each drawing.
    int16_t YearlyHurricaneCount = 0;
    int16_t YearlyPlotBasin = 0;  // 1..5; picks the title's basin text
    std::vector<YearlyTrackRec> YearlyTracks;

    // --- the historical track scan ---
    // The criteria the scan window set last. Its AllAreas is copied from the
    // ScanAllAreas flag below at each search (the flag is the one that
    // counts).
    ScanCriteria Scan;
    // Target box size, nautical miles (size-list index x 60; 60 nm a degree).
    int16_t ScanWidthNm = 0;
    int16_t ScanHeightNm = 0;
    std::vector<ScanHitRec> ScanHits;  // of the last completed search, in the order found
    int16_t ScanHitCount = 0;
    // Display settings of the chosen tracks (-1 / 0).
    int16_t ScanLinesOnly = 0;   // -1: dots instead of 6-hour boxes
    int16_t ScanNameTags = 0;    // -1: name tags
    int16_t ScanColorByCat = 0;  // -1: lines coloured by wind class
    // -1 once chosen tracks were drawn (the display can then be switched back on).
    int16_t HistScanPlotted = 0;
    // The chosen tracks (ScanSelectedCount below says how many are shown).
    ChosenTracks ScanTracks;

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t OverlayListStorms = -1;
    int16_t OverlaySetupDone = 0;  // 0 after a storm file was loaded; the first multi-track command sets it
    int16_t HistScanFormOpen = 0;
    int16_t ScanAllAreas = 0;  // -1: the scan covers all areas, not a target box
    int16_t HistScanDisplayOn = 0;
    int16_t ScanBoxPlaced = 0;
    int16_t ScanSelectedCount = 0;
    float ScanBoxCenterLat = 0.0f;
    float ScanBoxCenterLon = 0.0f;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetHistoryDefaults(HistoryState& s)
{
    s.OverlayListStorms = -1;
    s.OverlaySetupDone = 0;
    s.HistScanFormOpen = 0;
    s.ScanAllAreas = 0;
    s.HistScanDisplayOn = 0;
    s.ScanBoxPlaced = 0;
    s.ScanSelectedCount = 0;
    s.ScanBoxCenterLat = 0.0f;
    s.ScanBoxCenterLon = 0.0f;
}
