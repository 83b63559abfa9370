#pragma once
// What storm plotting owns: the key of the last hourly computation, the
// caption agency, the track-label slots and the one label switch no settings
// file keeps, and the overlay slots the multi-track display draws.
//
// The plot's display switches (briefing display, labels on, storm plots
// hidden, ...) are the display flags at the end of the struct; the saved
// label settings are the program core's config3.dat settings. PlotView
// (PlotView.h) is the one place that knows where each lives.

#include <array>
#include <cstdint>

#include <QString>

#include "plot/AnnotationRec.h"
#include "plot/LabelSettings.h"
#include "plot/OverlayRec.h"

struct PlotState {
    // Redraw entry: the (storm file, advisory) pair the hourly arrays were
    // last computed for, recorded only after a successful computation.
    // ComputedAdvy 0 forces the next standard redraw to recompute (no
    // advisory has index 0); other subsystems set it so when the records
    // under the same file and index change.
    QString ComputedStormFile;
    int16_t ComputedAdvy = 0;

    // Caption agency of the displayed basin ("NHC", "CPHC", "JTWC").
    QString ForecastAgency = QStringLiteral("NHC");

    // Forward speed in the labels (not saved: off at every start).
    int16_t LabelFwdSpeed = 0;
    // The thirteen label slots.
    LabelSlots Slots;

    // Multi-track display: overlay slots 1..8 and how many are selected.
    // The overlay subsystem fills them; until then none is plotted.
    std::array<OverlayRec, kOverlaySlots + 1> Overlays{};
    int16_t OverlayPlotCount = 0;

    // --- information box, strike probabilities, annotations ---
    // Place of the storm information box: its west edge as a fraction of the
    // longitude span from the east edge, the top of its first line as a
    // fraction of the latitude span from the bottom edge (0..1; not saved).
    float InfoBoxPosX = 0;
    float InfoBoxPosY = 0;
    // The six title-panel captions (AdvisoryTxt1..6) as the panel last showed
    // them; the main window copies them in whenever it refreshes the panel.
    // The technical information box and the annotation dialog's storm info
    // read them.
    std::array<QString, 6> TitlePanelTexts{};
    // The advisory whose "probabilities not received" notice was shown last
    // (storm file and index), so the notice comes once per advisory.
    QString ProbNoticeStormFile;
    int16_t ProbNoticeAdvy = 0;
    // Custom text annotations and the annotation dialog's settings.
    AnnotationStore Annotations;

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off unless a range is given) ---
    int16_t BriefingMode = 0;
    int16_t BriefingLessSpecific = 0;
    int16_t InfoBoxOn = 0;
    int16_t InfoBoxTechnical = 0;
    int16_t LabelsOn = 0;
    int16_t LabelFcstPoints = -1;
    int16_t LabelDayOfWeek = 0;
    int16_t LabelTime = -1;
    int16_t LabelBold = 0;
    int16_t ProbabilitiesOn = 0;
    int16_t WindTagsOn = 0;
    int16_t WindTagCount = 0;  // 0..100
    int16_t WindTagsInKnots = 0;
    int16_t ShowWarnStripes = -1;
    int16_t ShowWarnFlags = 0;
    int16_t AnnotOn = 0;
    int16_t AnnotationCount = 0;  // 0..30
    int16_t ActualTrackAheadHidden = 0;
    int16_t StormPlotsHidden = 0;
    int16_t DisclaimersOption = -1;
    int16_t DisclaimersShown = -1;
    int16_t LabelNudgeCount = 0;  // 0..13 entries of the label-nudge table in use
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetPlotDefaults(PlotState& s)
{
    s.BriefingMode = 0;
    s.BriefingLessSpecific = 0;
    s.InfoBoxOn = 0;
    s.InfoBoxTechnical = 0;
    s.LabelsOn = 0;
    s.LabelFcstPoints = -1;
    s.LabelDayOfWeek = 0;
    s.LabelTime = -1;
    s.LabelBold = 0;
    s.ProbabilitiesOn = 0;
    s.WindTagsOn = 0;
    s.WindTagCount = 0;
    s.WindTagsInKnots = 0;
    s.ShowWarnStripes = -1;
    s.ShowWarnFlags = 0;
    s.AnnotOn = 0;
    s.AnnotationCount = 0;
    s.ActualTrackAheadHidden = 0;
    s.StormPlotsHidden = 0;
    s.DisclaimersOption = -1;
    s.DisclaimersShown = -1;
    s.LabelNudgeCount = 0;
}
