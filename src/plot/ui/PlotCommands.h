#pragma once
// The main window's storm-plot commands of the map's pop-up menu: the
// information box, custom text annotations, wind tags and track labels at
// the right-clicked point, the label setup window, the title-panel texts the
// plot reads, and the "strike probabilities not received" notice. The main
// window keeps one of these among its command modules. Every command stops the animation, acts at
// PickLat/PickLon, brings the menu checks up to date and redraws.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class Reporter;
struct ProgramState;

class PlotCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name (and marks it as built).
    PlotCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction);
    ~PlotCommands() override;

    // UpdateMainFormTitle: copies the six title-panel captions for the
    // technical information box and the annotation dialog.
    void CopyTitlePanel();
    void TitlePanelChanged() override { CopyTitlePanel(); }
    // DoStandardPlot, after the recompute: the notice of missing strike
    // probabilities, once per advisory. It is posted to run after the
    // redraw, never inside it, and waits while the animation runs.
    void AfterRecompute() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
