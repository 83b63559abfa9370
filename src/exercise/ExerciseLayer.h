#pragma once
// The exercise being built, drawn on the storm map while a wizard window is
// open (PlotExerciseWizard), in the form the open step needs:
//   step 1: the first position; step 2: the first and last positions;
//   step 3: the track line and every advisory, a ring around the current one;
//   step 4: the current advisory's forecast (points and legs) over the hollow
//           advisory positions, a ring around the current one;
//   step 5: every advisory, filled when an intermediate advisory is wanted.
// Sizes follow the displayed longitude span U = (left - right) / 30 degrees:
// symbols of radius U / 5, the ring U / 2, forecast dots U / 8.

#include "exercise/ExerciseState.h"
#include "plot/PlotLayerRegistry.h"

class ExerciseLayer : public PlotLayer {
public:
    // ex is borrowed and must outlive the layer.
    explicit ExerciseLayer(const ExerciseState& ex) : ex_(ex) {}
    // On while a wizard window is open (ExWizardOn -1) and the storm plots
    // are not hidden.
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;

private:
    const ExerciseState& ex_;
};

// Fills the exercise slot of the storm plot. ex must outlive the registry.
void InstallExerciseLayers(PlotLayerRegistry& registry, const ExerciseState& ex);
