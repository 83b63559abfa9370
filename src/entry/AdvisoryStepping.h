#pragma once
// The Advisory menu: the later, earlier and latest advisory of the loaded
// storm, and the lines and choice of the advisory chooser. Each command
// leaves a what-if alternate track and the error-ellipse display, resets
// every evacuation location's storm category to the new advisory's forecast
// maximum and redraws.

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/AdvyRec.h"

// What the commands ask of the main window.
class AdvisoryStepHost {
public:
    virtual ~AdvisoryStepHost() = default;
    virtual void Beep() = 0;
    virtual void StopAnimation() = 0;
    // Ends the alternate track: the official forecast positions go back into
    // the shown advisory and every subsystem drops what it worked out from
    // the alternate one.
    virtual void LeaveAlternateTrack() = 0;
    virtual void UpdateMenuChecks() = 0;
    virtual void DoStandardPlot() = 0;
    virtual void ResetEvacCategories() = 0;
    // The shown advisory changed: recompute for it, reset every evacuation
    // location's categories to its forecast maximum, then redraw (so that
    // the first arcs and bar graph already use the new categories).
    virtual void StormOrAdvisoryChanged() = 0;
};

// The flags the commands read and clear (borrowed from their owners).
struct AdvisoryStepFlags {
    int16_t& ErrorEllipseMode;
    int16_t& AltTrackActive;
    const int16_t& BarGraphOn;
    int16_t& BarGraphDirty;
    int16_t& ComputedAdvy;
};

enum class AdvyStep { Later, Earlier, Latest };

// activeAdvy 1..advyCount. Later past the last and Earlier before the first
// stay at the end with a beep and redraw all the same; with no advisory
// loaded only the beep comes.
void StepAdvisory(AdvyStep step, int& activeAdvy, int advyCount, AdvisoryStepFlags flags, AdvisoryStepHost& host);

// "Select an Advisory", before the chooser opens: stops the animation, puts
// an alternate track back (redrawing at once) and marks the bar graph.
void BeforeAdvisoryChooser(AdvisoryStepFlags flags, AdvisoryStepHost& host);
// After the chooser closed, whatever was chosen.
void AfterAdvisoryChooser(AdvisoryStepFlags flags, AdvisoryStepHost& host);

// The chooser's caption: "Select " + the storm name trimmed + " Advisory".
QString AdvyChooserCaption(const QString& stormName);
// Its lines, newest first: the 12-character name, "#" and the number as two
// digits, two blanks, mm/dd/yyyy (the advisory's own year), two blanks, the
// UTC hour and " Z".
QStringList AdvyChooserLines(const std::vector<AdvyRec>& advyRecs, int advyCount);
// The advisory of chooser line `line` (0 first): advyCount - line; 0 when the line is outside the list.
int ChosenAdvy(int advyCount, int line);
