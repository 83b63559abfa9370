/*
 * Sets the checks, enabled states and captions of the storm-plot menu items from the plot flags
 * and the display mode, and changes some of those flags on the way. The end of the briefing
 * display is settled first, since the label, information-box and disclaimer items depend on flags
 * that it changes. The briefing branch near the end then forces the label flags, or resets the
 * nudges when no briefing is on.
 */
#include "plot/PlotMenuState.h"

#include "state/ProgramState.h"

void ComputePlotMenuChecks(ProgramState& ps, MenuModel& m, MenuChecksResult& result)
{
    PlotState& p = ps.plot;
    MainWindowState& mw = ps.mainwindow;
    const int mode = mw.DisplayMode;

    // Leaving mode 6 ends the briefing, and the information box goes with it. Setting BriefingMode
    // to 0 before the next test lets the old label switch come back in the same call.
    if (mode != 6 && p.BriefingMode == -1) {
        p.InfoBoxOn = 0;
        p.InfoBoxTechnical = 0;
        p.BriefingMode = 0;
    }
    if (p.BriefingMode == 0) {
        // 1 stands for labels on before the briefing, 2 for labels off, and 0 for nothing to
        // restore. Going back to 0 makes the restore happen once, so a later switch by the user is
        // not overridden.
        if (mw.LabelsBeforeBriefing == 1) {
            p.LabelsOn = -1;
            mw.LabelsBeforeBriefing = 0;
        } else if (mw.LabelsBeforeBriefing == 2) {
            p.LabelsOn = 0;
            mw.LabelsBeforeBriefing = 0;
        }
    }

    m.Enable(QStringLiteral("mainmenu_Pop_Screen_Label"), mode != 8 && mode != 9);
    // The swaths have no hour to tag.
    for (const char* item :
         {"mainmenu_Pop_Screen_Delete", "mainmenu_Pop_Screen_Speeds", "mainmenu_Pop_Screen_ToggleTags",
          "mainmenu_Map_WindTagsOn", "mainmenu_Pop_Screen_WindTag"})
        m.Enable(QLatin1String(item), !(mode == 3 || mode == 6 || mode == 7));

    m.Check(QStringLiteral("mainmenu_Map_Probabilities"), p.ProbabilitiesOn != 0);
    m.Check(QStringLiteral("mainmenu_Map_WindTagsOn"), p.WindTagsOn != 0);
    m.Enable(QStringLiteral("mainmenu_Pop_Screen_DeleteTag"), p.WindTagsOn != 0);
    m.Check(QStringLiteral("mainmenu_Map_WarningStripes"), p.ShowWarnStripes != 0);
    {
        // The tool button stands for stripes and flags together: either one is enough to show it
        // pressed.
        const bool warn = p.ShowWarnStripes != 0 || p.ShowWarnFlags != 0;
        m.Check(QStringLiteral("mainmenu_Map_DisplayWarning"), warn);
        m[QStringLiteral("WarnBtn")].Picture = warn ? QStringLiteral("pressed") : QStringLiteral("disabled");
    }
    m.Check(QStringLiteral("mainmenu_Map_WarningFlags"), p.ShowWarnFlags != 0);
    m.Enable(QStringLiteral("mainmenu_Pop_Screen_DeleteAll"), p.WindTagCount != 0);
    m.Check(QStringLiteral("mainmenu_Pop_Screen_SpeedKts"), p.WindTagsInKnots != 0);
    m.Check(QStringLiteral("mainmenu_Pop_Screen_SpeedsMPH"), p.WindTagsInKnots == 0);

    // The storm information box.
    if (p.InfoBoxOn != 0) {
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_MoveLegend"), true);
        // InfoBoxTechnical tells which of the two boxes is up. The item of the shown box is
        // checked and offers to remove it, while the other offers to put its own box there.
        const bool tech = p.InfoBoxTechnical != 0;
        m.Check(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateLegend"), tech);
        m.Check(QStringLiteral("mainmenu_Pop_Screen_AnnotateLegend"), tech);
        m.SetCaption(QStringLiteral("mainmenu_Pop_Screen_AnnotateLegend"),
                     tech ? QStringLiteral("Remove Stats Info Box") : QStringLiteral("Place Stats Info Box Here"));
        m.Check(QStringLiteral("mainmenu_Pop_Screen_AnnotateBriefingLegend"), !tech);
        m.SetCaption(
            QStringLiteral("mainmenu_Pop_Screen_AnnotateBriefingLegend"),
            tech ? QStringLiteral("Place Briefing Info Box Here") : QStringLiteral("Remove Briefing Info Box"));
    } else {
        m.Check(QStringLiteral("mainmenu_Pop_Screen_AnnotateLegend"), false);
        m.Check(QStringLiteral("mainmenu_Pop_Screen_AnnotateBriefingLegend"), false);
        m.Check(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateLegend"), false);
        m.SetCaption(QStringLiteral("mainmenu_Pop_Screen_AnnotateLegend"), QStringLiteral("Place Stats Info Box Here"));
        m.SetCaption(QStringLiteral("mainmenu_Pop_Screen_AnnotateBriefingLegend"),
                     QStringLiteral("Place Briefing Info Box Here"));
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_MoveLegend"), false);
    }
    m.Enable(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateRemove"), p.AnnotOn != 0);
    {
        const bool on = p.LabelsOn != 0;
        m.Check(QStringLiteral("mainmenu_Map_SetDefaults_LabelToggle"), on);
        m.Check(QStringLiteral("mainmenu_Pop_Screen_LabelToggle"), on);
        m.Check(QStringLiteral("LabelBtn"), on);
        m.Check(Floating(3, "LabelBtn"), on);
    }
    // The flag says hidden but the item says shown, so the check is its reverse.
    m.Check(QStringLiteral("mainmenu_Map_SetDefaults_FutureTrack"), p.ActualTrackAheadHidden == 0);

    // The briefing display.
    if (p.BriefingMode != 0) {
        p.DisclaimersShown = 0;
        m.Check(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay"), true);
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_LabelNudge"), true);
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_LabelToggle"), false);
        // These are the plot's display copies. PlotView::Labels reads the last four from the saved
        // settings and forces them itself, so nothing saved is overwritten here.
        p.LabelsOn = p.LabelFcstPoints = p.LabelDayOfWeek = p.LabelTime = p.LabelBold = -1;
    } else {
        // An option other than -1 leaves DisclaimersShown as it is, so a 0 set during the briefing
        // stays.
        if (p.DisclaimersOption == -1)
            p.DisclaimersShown = -1;
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_LabelNudge"), false);
        m.Enable(QStringLiteral("mainmenu_Pop_Screen_LabelToggle"), true);
        p.LabelNudgeCount = 0;
        result.ClearLabelNudges = true;
        m.Check(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay"), false);
    }
    // Read after both branches, so this item shows the value just set.
    m.Check(QStringLiteral("mainmenu_Map_SetDefaults_DisclaimersOn"), p.DisclaimersShown != 0);

    // Custom text: the remove and move items need some text placed.
    {
        const bool on = p.AnnotOn != 0;
        m.Check(QStringLiteral("mainmenu_Pop_Screen_AnnotateToggle"), on);
        const bool any = on && p.AnnotationCount > 0;
        for (const char* item : {"mainmenu_Pop_Screen_AnnotateRemove", "mainmenu_Pop_Screen_AnnotateRemoveThis",
                                 "mainmenu_Pop_Screen_AnnotateMove"})
            m.Enable(QLatin1String(item), any);
    }
    m.Check(QStringLiteral("mainmenu_Map_NoTracks"), p.StormPlotsHidden != -1);
    m.Check(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay2"), p.BriefingLessSpecific != 0);
}
