#pragma once
// The choices behind the evacuation option dialogs, worked on the
// evacuation state without any window: the options grid (categories,
// classes and safety buffer applied to all or some locations, undone on
// Cancel), the location chooser (the picked location and the decision-arc
// list), the bar-graph options and the decision-arc speed. The dialogs are
// thin views over these.

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "evacuation/EvacState.h"

// --- evacuation options grid ------------------------------------------------

// Shortest decimal text of an hour count ("10", "12.5").
QString EvacHoursText(double hours);

struct EvacOptionsRowText {
    QStringList Cells;  // 7 columns, or 10 with facilities loaded
    int LocIndex = -1;  // the location the row shows
};

class EvacOptionsSession {
public:
    // Saves every field an apply may write and builds the sorted rows.
    // useBuffer: the "Use" option is selected (the totals include the buffer).
    EvacOptionsSession(EvacState& evac, bool useBuffer);

    const std::vector<EvacOptionsRowText>& Rows() const { return rows_; }
    QStringList Headers() const;
    QList<int> ColumnTwips() const;
    // Presets of the class options: the whole averages of the locations'
    // occupancy and response classes, 1..4 (1 with no locations).
    int PresetOccupancy() const { return presetOcc_; }
    int PresetResponse() const { return presetResp_; }

    // Applies category 1..5, occupancy 1..4, response 1..4 and a buffer of
    // 0..6 hours to the rows first..last (0-based, inclusive, either order).
    // Values outside their range are refused (false, nothing written).
    bool Apply(int firstRow, int lastRow, int category, int occupancy, int response, int bufferHours);
    bool Applied() const { return applied_; }
    // Puts back every field an apply wrote, in every location.
    void Restore();
    // The first location whose category in use lies below nhcMaxCategory,
    // or -1: OK asks before keeping a lower category.
    int FirstBelowCategory(int nhcMaxCategory) const;

private:
    void FillRow(EvacOptionsRowText& row, int bufferHours, bool useBuffer) const;

    struct Saved {
        int16_t CategoryInUse, CategoryChosen, CategoryForced, Occupancy, Response, SafetyBufferHours;
    };
    EvacState& evac_;
    bool facilities_;
    bool useBuffer_;
    std::vector<Saved> saved_;
    std::vector<EvacOptionsRowText> rows_;
    bool applied_ = false;
    int presetOcc_ = 1;
    int presetResp_ = 1;
};

// The options dialog's caption from the displayed advisory, led by "SAMPLE
// DATA - " when the locations it lists are a sample set (EvacDataIsSample).
QString EvacOptionsCaption(bool singleLocation, bool latestAdvisory, const QString& stormName, int advyNumber,
                           bool sample);

// --- location chooser -------------------------------------------------------

struct EvacSelectRowText {
    QStringList Cells;  // "ST NAME", scenario, evacuation type
    int LocIndex = -1;
};

// Rows of every location sorted by location, scenario and type, ignoring case.
std::vector<EvacSelectRowText> EvacSelectRows(const EvacState& evac);

// The remembered row limited to 1..rowCount (1 when there are no rows).
int LimitEvacSelectRow(int remembered, int rowCount);

// The chooser's row (1-based, as remembered) of location locIndex; 0 when
// it has none.
int EvacSelectRowOf(const EvacState& evac, int locIndex);

// OK of the chooser: locIndex (into EvacLocs) becomes SelectedEvacLoc and
// enters the decision-arc list (added as the newest, up to three, when
// overlay; else the only one). row (1-based) is remembered. An index outside
// EvacLocs changes nothing (false).
bool ChooseEvacLocation(EvacState& evac, int locIndex, bool overlay, int row, int16_t& selectRow, int16_t& optionsRow);

// --- bar-graph options ------------------------------------------------------

struct BarGraphSettings {
    int16_t Items = 0, Size = 0, Sort = 0, Hours = 0;
    bool operator==(const BarGraphSettings&) const = default;
};
// The settings with 0 replaced by its default (1, 1, 2, 3).
BarGraphSettings BarGraphDefaults(BarGraphSettings s);
BarGraphSettings BarGraphSettingsOf(const EvacState& evac);
void StoreBarGraphSettings(EvacState& evac, const BarGraphSettings& s);

// --- decision-arc speed -----------------------------------------------------

// The speed typed in the arc-speed dialog: its leading number rounded (half
// to even) and made positive; 0 when it does not start with a number.
int ParseArcSpeed(const QString& text);
inline constexpr int kMaxArcSpeedKt = 60;
