#include "plot/ui/PlotDisplayCommands.h"

#include <functional>

#include <QAction>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "basemap/MapBoundaries.h"
#include "core/Reporter.h"
#include "state/ProgramState.h"
#include "track/HourlyTrack.h"

namespace {
// -1 becomes 0, anything else -1.
void Toggle(int16_t& flag)
{
    flag = flag == -1 ? 0 : -1;
}

// The briefing display switched on: the information box in its briefing
// form at the top left, the labels kept to be restored when it ends.
void EnterBriefing(MainWindowState& w, PlotState& plot)
{
    DisplayFlags& f = w.Flags;
    w.LabelsBeforeBriefing = f.LabelsOn == -1 ? 1 : 2;
    f.InfoBoxOn = -1;
    f.InfoBoxTechnical = 0;
    f.BriefingMode = -1;
    w.DisplayMode = 6;
    plot.InfoBoxPosX = 0.1f;
    plot.InfoBoxPosY = 0.97f;
}
}  // namespace

PlotDisplayCommands::PlotDisplayCommands(ProgramHost& host, ProgramState& state, Reporter& reporter,
                                         const ActionConnector& onAction, const ButtonConnector& onButton)
    : host_(host), state_(state), reporter_(reporter)
{
    MainWindowState& w = state.mainwindow;
    DisplayFlags& f = w.Flags;
    // A storm-plot option.
    auto option = [this](int16_t& flag, bool stopsAnimation) {
        return [this, &flag, stopsAnimation] {
            if (stopsAnimation)
                StopAnimation();
            Toggle(flag);
            host_.UpdateMenuChecks();
            host_.PlotStormOnMap();
        };
    };

    onAction(QStringLiteral("mainmenu_DisplayMode_SingleTrack"), [this] { DisplayMode(1, false); });
    onAction(QStringLiteral("mainmenu_DisplayMode_Swath"), [this] { DisplayMode(3, true); });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay"), [this, &w, &f] {
        f.StormPlotsHidden = 0;
        if (f.BriefingMode != 0) {
            f.InfoBoxOn = 0;
            f.InfoBoxTechnical = 0;
            f.BriefingMode = 0;
            w.DisplayMode = 1;
        } else {
            EnterBriefing(w, state_.plot);
        }
        host_.UpdateMenuChecks();
        host_.SetMapBoundaries(0);
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_DisplayMode_BriefingDisplay2"), [this, &f] {
        Toggle(f.BriefingLessSpecific);
        host_.UpdateMenuChecks();
        host_.SetMapBoundaries(0);
        host_.PlotStormOnMap();
    });

    onAction(QStringLiteral("mainmenu_Map_NoTracks"), option(f.StormPlotsHidden, false));
    onAction(QStringLiteral("mainmenu_Map_No5Day"), [this] {
        CoreState& core = state_.core;
        if (core.FourDayMode != -1)
            return;  // the advisory has no 4/5-day points
        Toggle(core.FiveDayMode);
        // The hourly arrays of the other mode must not be read: recompute.
        InvalidateHourlyArrays(state_.track);
        state_.plot.ComputedAdvy = 0;
        state_.plot.ComputedStormFile.clear();
        host_.UpdateMenuChecks();
        host_.DoStandardPlot();
    });
    onAction(QStringLiteral("mainmenu_Map_DisplayWarning"), [this, &f] {
        StopAnimation();
        const int16_t v = (f.ShowWarnFlags != 0 || f.ShowWarnStripes != 0) ? 0 : -1;
        f.ShowWarnFlags = v;
        f.ShowWarnStripes = v;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_WarningStripes"), option(f.ShowWarnStripes, true));
    onAction(QStringLiteral("mainmenu_Map_WarningFlags"), option(f.ShowWarnFlags, true));
    onAction(QStringLiteral("mainmenu_Map_WindTagsOn"), option(f.WindTagsOn, true));
    onAction(QStringLiteral("mainmenu_Map_Probabilities"), option(f.ProbabilitiesOn, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_FutureTrack"), option(f.ActualTrackAheadHidden, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateCustom"), [this] {
        reporter_.Message(QStringLiteral("To annotate custom text... RIGHT click on the map where you want to annotate "
                                         "and select Annotate Custom Text"),
                          MsgIcon::None, QString());
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateRemove"), [this, &f] {
        f.AnnotOn = 0;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_AnnotateLegend"), [this, &f] {
        if (f.InfoBoxOn == -1) {
            f.InfoBoxOn = 0;
            host_.UpdateMenuChecks();
        } else {
            f.InfoBoxOn = -1;
            host_.UpdateMenuChecks();
            state_.plot.InfoBoxPosX = 0.1f;
            state_.plot.InfoBoxPosY = 0.97f;
        }
        host_.PlotStormOnMap();
    });
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_LabelToggle"), option(f.LabelsOn, false));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_RangeMarks"), option(f.RangeMarksOn, true));
    onAction(QStringLiteral("mainmenu_Map_SetDefaults_DisclaimersOn"), [this, &f] {
        const int16_t v = f.DisclaimersOption == -1 ? 0 : -1;
        f.DisclaimersShown = v;
        f.DisclaimersOption = v;
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    ConnectButtons(onButton);
}

PlotDisplayCommands::~PlotDisplayCommands() = default;

void PlotDisplayCommands::StopAnimation()
{
    host_.AnimateTimer()->stop();
    state_.mainwindow.AnimateRunning = false;
}

void PlotDisplayCommands::DisplayMode(int16_t mode, bool titleRefresh)
{
    MainWindowState& w = state_.mainwindow;
    w.DisplayHour = 0;
    w.Flags.ErrorEllipseMode = 0;
    StopAnimation();
    w.Flags.StormPlotsHidden = 0;
    w.DisplayMode = mode;
    host_.UpdateMenuChecks();
    if (titleRefresh) {
        w.DisplayHour = 0;
        host_.UpdateMainFormTitle();
    }
    host_.PlotStormOnMap();
}

void PlotDisplayCommands::MapHelp(int contextId)
{
    host_.MapWidget()->setProperty("helpContextId", contextId);
}

void PlotDisplayCommands::ConnectButtons(const ButtonConnector& onButton)
{
    MainWindowState& w = state_.mainwindow;
    DisplayFlags& f = w.Flags;
    // Each button gives the map the focus first.
    auto focused = [this](std::function<void(Qt::MouseButton)> command) {
        return [this, command](Qt::MouseButton b) {
            host_.MapWidget()->setFocus();
            command(b);
        };
    };
    onButton("WindSwathBtn", focused([this](Qt::MouseButton) {
                 MapHelp(750);
                 DisplayMode(3, false);
             }));
    onButton("SingleTrackBtnon", focused([this, &w, &f](Qt::MouseButton b) {
                 MapHelp(b == Qt::LeftButton ? 240 : 860);
                 if (b == Qt::LeftButton) {
                     if (w.DisplayMode == 8 || w.DisplayMode == 9) {
                         // Leaving the yearly or historical display: the full map again.
                         w.DisplayMode = 1;
                         host_.SetMapBoundaries(mapmode::FullBasinMap);
                         host_.UpdateMenuChecks();
                         host_.DoStandardPlot();
                         return;
                     }
                     w.DisplayHour = 0;
                     f.ErrorEllipseMode = 0;
                     StopAnimation();
                     f.StormPlotsHidden = 0;
                     w.DisplayMode = 1;
                 } else {
                     // The right button only switches the briefing display on.
                     f.StormPlotsHidden = 0;
                     if (f.BriefingMode == 0)
                         EnterBriefing(w, state_.plot);
                 }
                 host_.UpdateMenuChecks();
                 host_.SetMapBoundaries(0);
                 host_.PlotStormOnMap();
             }));
    onButton("ErrorSwathBtn", focused([this, &w, &f](Qt::MouseButton b) {
                 w.DisplayHour = 0;
                 StopAnimation();
                 f.ErrorEllipseMode = 0;
                 f.StormPlotsHidden = 0;
                 QAction* cone = host_.Action(QStringLiteral("mainmenu_WhatIfs_AffectedCone"));
                 if (b == Qt::LeftButton) {
                     f.ErrorPlusWinds = 0;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone"));
                     if (w.DisplayMode == 2) {
                         // The cone is drawn over the overlays; the overlay display stays.
                         f.ErrorConeMode = -1;
                         host_.UpdateMenuChecks();
                         f.ErrorConeMode = -1;
                     } else {
                         w.DisplayMode = 6;
                         host_.UpdateMenuChecks();
                     }
                 } else {
                     w.DisplayMode = 6;
                     f.ErrorPlusWinds = -1;
                     if (cone)
                         cone->setText(QStringLiteral("Affected List - Average Error Cone + Winds"));
                     host_.UpdateMenuChecks();
                 }
                 host_.PlotStormOnMap();
                 MapHelp(260);
             }));
    onButton("WarnBtn", [this, &f](Qt::MouseButton b) {
        StopAnimation();
        if (b == Qt::LeftButton) {
            if (f.ShowWarnFlags == -1 || f.ShowWarnStripes == -1) {
                f.ShowWarnFlags = 0;
                f.ShowWarnStripes = 0;
            } else if (warnDisplayType_ == 0) {
                f.ShowWarnStripes = -1;
            } else if (warnDisplayType_ == 1) {
                f.ShowWarnFlags = -1;
            } else {
                f.ShowWarnStripes = -1;
                f.ShowWarnFlags = -1;
            }
        } else if (warnDisplayType_ == 1) {
            warnDisplayType_ = 0;
            f.ShowWarnStripes = -1;
            f.ShowWarnFlags = 0;
        } else {
            warnDisplayType_ = 1;
            f.ShowWarnStripes = 0;
            f.ShowWarnFlags = -1;
        }
        host_.MapWidget()->setFocus();
        host_.UpdateMenuChecks();
        host_.PlotStormOnMap();
    });
    onButton("LabelBtn", focused([this, &f](Qt::MouseButton b) {
                 if (b != Qt::LeftButton)
                     return;  // the label setup window belongs to the storm plot's pop-up commands
                 Toggle(f.LabelsOn);
                 host_.UpdateMenuChecks();
                 host_.PlotStormOnMap();
             }));
}
