#pragma once
// The map extent commands that need more than a mode: the zoom box and the
// pan drag of the map's mouse handling hand their corners and offsets to the
// extent computation here, with the same settings and storm positions the
// other modes use.

#include <QSize>

#include "basemap/MapBoundaries.h"
#include "basemap/MapWindowHooks.h"

class MenuModel;
class Reporter;
struct ProgramState;

// Runs the extent computation of `mode` with the extra inputs (zoom-box
// corners for mode 9, pan offsets for mode 18) for a canvas of `canvas`
// pixels, and marks the base map stale.
void ApplyMapBoundaries(ProgramState& ps, int16_t mode, MapExtentInputs inputs, QSize canvas, MapWindowHooks& hooks);

// The base map's calls as the main window answers them: a zoom button's
// state goes into the menu model (the fixed tool's, or the floating Display
// bar's copy), the beep to the reporter. menu and reporter are borrowed and
// must outlive the hooks.
class MenuMapHooks : public MapWindowHooks {
public:
    MenuMapHooks(MenuModel& menu, Reporter& reporter) : menu_(menu), reporter_(reporter) {}
    void SetZoomButtonEnabled(ZoomButton button, ToolBar bar, bool enabled) override;
    void Beep() override;

private:
    MenuModel& menu_;
    Reporter& reporter_;
};
