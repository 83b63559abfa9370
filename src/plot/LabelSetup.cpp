/*
 * Translates between the stored label flags and the choices of the setup window, and carries out
 * the pop-up menu's label commands. Both directions go through one table of flag pointers, so a
 * box always reads and writes the same setting. The menu commands change a local copy of the
 * settings and take effect only when it is stored back into the view.
 */
#include "plot/LabelSetup.h"

#include <algorithm>

#include "plot/PlotView.h"
#include "plot/TrackLabelLayer.h"

namespace {

// The table order must match the window's control order, and i must lie in 0..7. The pointer leads
// into s itself, so writing through it changes the caller's settings.
int16_t* ItemFlag(LabelSettings& s, int i)
{
    int16_t* flags[kLabelItemCount] = {&s.LabelAdvyNum,  &s.LabelDate,     &s.LabelTime,      &s.LabelMaxWind,
                                       &s.LabelCategory, &s.LabelPressure, &s.LabelDayOfWeek, &s.LabelFwdSpeed};
    return flags[i];
}

int16_t Flag(bool on)
{
    return on ? -1 : 0;
}

}  // namespace

LabelSetupChoices LabelSetupFromSettings(const LabelSettings& settings, bool briefingMode)
{
    // A copy is needed because the flag table hands out writable pointers and the argument is
    // const.
    LabelSettings s = settings;
    LabelSetupChoices c;
    for (int i = 0; i < kLabelItemCount; ++i)
        c.Items[i] = *ItemFlag(s, i) == -1;
    c.FcstPoints = s.LabelFcstPoints == -1;
    c.PastAdvys = s.LabelPastAdvys == -1;
    c.Bold = s.LabelBold == -1;
    c.FcstPointsEnabled = !briefingMode;
    // A LabelEvery of 4 is found at index 2, the "24" option; a value such as 3 is not in the list
    // and selects nothing.
    const auto it = std::find(kLabelIntervalValues.begin(), kLabelIntervalValues.end(), s.LabelEvery);
    c.IntervalOption = it == kLabelIntervalValues.end() ? -1 : static_cast<int>(it - kLabelIntervalValues.begin());
    c.Knots = s.LabelInKnots == -1;
    return c;
}

LabelSetupResult ApplyLabelSetup(const LabelSettings& atOpen, const LabelSetupChoices& c)
{
    LabelSetupResult r;
    LabelSettings& s = r.Settings;
    // Starting from the settings at opening preserves what the window does not offer, such as
    // LabelsOn.
    s = atOpen;
    if (c.IntervalOption >= 0 && c.IntervalOption < static_cast<int>(kLabelIntervalValues.size()))
        s.LabelEvery = static_cast<int16_t>(kLabelIntervalValues[c.IntervalOption]);
    for (int i = 0; i < kLabelItemCount; ++i)
        *ItemFlag(s, i) = Flag(c.Items[i]);
    s.LabelFcstPoints = Flag(c.FcstPoints);
    s.LabelPastAdvys = Flag(c.PastAdvys);
    s.LabelBold = Flag(c.Bold);
    s.LabelInKnots = Flag(c.Knots);
    r.ClearSlots = s.LabelEvery != atOpen.LabelEvery;
    return r;
}

void ToggleTrackLabels(PlotView& view)
{
    LabelSettings s = view.Labels();
    s.LabelsOn = s.LabelsOn == -1 ? 0 : -1;
    view.StoreLabels(s);
}

bool LabelsOnAfterPopupSetup(PlotView& view)
{
    LabelSettings s = view.Labels();
    if (s.LabelsOn != 0)
        return false;
    s.LabelsOn = -1;
    view.StoreLabels(s);
    return true;
}

bool MoveNearestLabelHere(PlotView& view, float pickLat, float pickLon)
{
    // A negative result means that no label was moved.
    return MoveNearestLabel(view.plot.Slots, pickLat, pickLon) >= 0;
}
