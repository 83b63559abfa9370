#pragma once
// The main window's display commands of the storm plot: the display modes
// (single track, wind swath, error swath, briefing display) by menu and tool
// button, the storm-plot options of the Map menu (tracks, 4/5-day points,
// warnings, wind tags, probabilities, labels, range marks, the future track,
// the information box, custom text, disclaimers) and the warnings and label
// buttons. Every command stops the animation where the display changes,
// brings the menu checks up to date and redraws. The main window keeps one
// of these among its command modules.

#include <cstdint>
#include <memory>

#include "core/ui/CommandModule.h"

class Reporter;
struct ProgramState;

class PlotDisplayCommands : public CommandModule {
public:
    using ActionConnector = ProgramHost::ActionConnector;
    using ButtonConnector = ProgramHost::ButtonConnector;

    // host, state and reporter are borrowed and must outlive this object;
    // onAction and onButton connect the menu items and tool buttons by name.
    PlotDisplayCommands(ProgramHost& host, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                        const ButtonConnector& onButton);
    ~PlotDisplayCommands() override;

    // The warnings button's choice for its left button: 0 stripes, 1 flags,
    // 2 both (its right button switches between stripes and flags).
    int WarnDisplayType() const { return warnDisplayType_; }

private:
    void ConnectButtons(const ButtonConnector& onButton);
    void StopAnimation();
    // A display mode; titleRefresh refreshes the title panel at hour 0 first.
    void DisplayMode(int16_t mode, bool titleRefresh);
    // The map's help topic (F1 over the map) follows the display a button chose.
    void MapHelp(int contextId);

    ProgramHost& host_;
    ProgramState& state_;
    Reporter& reporter_;
    int16_t warnDisplayType_ = 0;
};
