/*
 * Ties one set of names to values scattered over the program state. The constructor binds
 * references, so a layer that writes through the view changes the program state itself and sees
 * other writers' changes at once. The label and base-map methods work with copies instead: a
 * changed label set takes effect only when it is passed to StoreLabels.
 */
#include "plot/PlotView.h"

#include "state/ProgramState.h"

// Each binding starts from s and not from another member, so the declaration order in the header
// does not matter here. References cannot be rebound, so a view stays with one ProgramState.
PlotView::PlotView(ProgramState& s)
    : core(s.core),
      track(s.track),
      map(s.map),
      window(s.mainwindow),
      plot(s.plot),
      whatif(s.whatif),
      evac(s.evac),
      hydro(s.hydro),
      traffic(s.traffic),
      history(s.history),
      exercise(s.exercise),
      DisplayMode(s.mainwindow.DisplayMode),
      DisplayHour(s.mainwindow.DisplayHour),
      LastMoveMode(s.mainwindow.LastMoveMode),
      AnimateRunning(s.mainwindow.AnimateRunning),
      StatsGraphOn(s.track.StatsGraphOn),
      BriefingMode(s.plot.BriefingMode),
      BriefingLessSpecific(s.plot.BriefingLessSpecific),
      HideActualTrackAhead(s.plot.ActualTrackAheadHidden),
      StormPlotsHidden(s.plot.StormPlotsHidden),
      FiveDayMode(s.core.FiveDayMode),
      TZStdOffset(s.core.Time.TZStdOffset),
      TZDstOffset(s.core.Time.TZDstOffset),
      ErrorConeMode(s.whatif.ErrorConeMode),
      ErrorEllipseMode(s.whatif.ErrorEllipseMode),
      EllipseHour(s.whatif.EllipseHour),
      AltTrackActive(s.whatif.AltTrackActive),
      AltTrackKind(s.whatif.AltTrackKind),
      Wind34Color(s.core.Settings.Colors.SlotColor[Wind34Slot]),
      Wind50Color(s.core.Settings.Colors.SlotColor[Wind50Slot]),
      Wind64Color(s.core.Settings.Colors.SlotColor[Wind64Slot]),
      AlertEnabled(s.evac.AlertEnabled),
      DecisionArcsOn(s.evac.DecisionArcsOn),
      DecisionArcsDrawn(s.evac.DecisionArcsDrawn)
{
}

// Time, day, bold and forecast points come from Config3, not from the plot's flags of the same
// names. The briefing override touches just the returned copy, so the saved settings show again
// when BriefingMode leaves -1.
LabelSettings PlotView::Labels() const
{
    const Config3Settings& c3 = core.Settings.Config3;
    LabelSettings l;
    l.LabelsOn = plot.LabelsOn;
    // The past track takes a remainder by this number, so 0 would divide by zero. A stored 0 comes
    // back as 1 and a stored 20 as 12.
    l.LabelEvery = LabelSettings::ClampLabelEvery(c3.LabelEvery);
    l.LabelAdvyNum = c3.LabelAdvyNum;
    l.LabelDate = c3.LabelDate;
    l.LabelTime = c3.LabelTime;
    l.LabelDayOfWeek = c3.LabelDayOfWeek;
    l.LabelMaxWind = c3.LabelMaxWind;
    l.LabelInKnots = c3.LabelInKnots;
    l.LabelCategory = c3.LabelCategory;
    l.LabelPressure = c3.LabelPressure;
    l.LabelFwdSpeed = plot.LabelFwdSpeed;
    l.LabelBold = c3.LabelBold;
    l.LabelFcstPoints = c3.LabelFcstPoints;
    l.LabelPastAdvys = c3.LabelPastAdvys;
    // The briefing display always labels its forecast points with time and
    // day, in bold.
    if (plot.BriefingMode == -1)
        l.LabelFcstPoints = l.LabelDayOfWeek = l.LabelTime = l.LabelBold = -1;
    return l;
}

// Takes the values as they come: LabelEvery is clamped on reading, not here. LabelsOn and
// LabelFwdSpeed go to the plot state alone.
void PlotView::StoreLabels(const LabelSettings& l)
{
    Config3Settings& c3 = core.Settings.Config3;
    plot.LabelsOn = l.LabelsOn;
    c3.LabelEvery = l.LabelEvery;
    c3.LabelAdvyNum = l.LabelAdvyNum;
    c3.LabelDate = l.LabelDate;
    c3.LabelTime = plot.LabelTime = l.LabelTime;
    c3.LabelDayOfWeek = plot.LabelDayOfWeek = l.LabelDayOfWeek;
    c3.LabelMaxWind = l.LabelMaxWind;
    c3.LabelInKnots = l.LabelInKnots;
    c3.LabelCategory = l.LabelCategory;
    c3.LabelPressure = l.LabelPressure;
    plot.LabelFwdSpeed = l.LabelFwdSpeed;
    c3.LabelBold = plot.LabelBold = l.LabelBold;
    c3.LabelFcstPoints = plot.LabelFcstPoints = l.LabelFcstPoints;
    c3.LabelPastAdvys = l.LabelPastAdvys;
}

BaseMapOptions PlotView::BaseMapOptionsNow() const
{
    BaseMapOptions o;
    o.LandColor = core.Settings.Colors.SlotColor[LandSlot];
    o.WaterColor = core.Settings.Colors.SlotColor[WaterSlot];
    o.LatLonMarksOn = map.LatLonMarksOn;
    o.NamesOn = map.NamesOn;
    o.CityNamesOn = map.CityNamesOn;
    o.FloodMode = hydro.FloodMode;
    o.DisplayMode = window.DisplayMode;
    o.ActiveBasin = core.ActiveBasin;
    return o;
}
