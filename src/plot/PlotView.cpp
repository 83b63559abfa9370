#include "plot/PlotView.h"

#include "state/ProgramState.h"

PlotView::PlotView(ProgramState& s) : PlotView(s.core, s.track, s.map, s.mainwindow, s.plot) {}

LabelSettings PlotView::Labels() const
{
    const Config3Settings& c3 = core.Settings.Config3;
    LabelSettings l;
    l.LabelsOn = window.Flags.LabelsOn;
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
    if (window.Flags.BriefingMode == -1)
        l.LabelFcstPoints = l.LabelDayOfWeek = l.LabelTime = l.LabelBold = -1;
    return l;
}

void PlotView::StoreLabels(const LabelSettings& l)
{
    Config3Settings& c3 = core.Settings.Config3;
    DisplayFlags& f = window.Flags;
    f.LabelsOn = l.LabelsOn;
    c3.LabelEvery = l.LabelEvery;
    c3.LabelAdvyNum = l.LabelAdvyNum;
    c3.LabelDate = l.LabelDate;
    c3.LabelTime = f.LabelTime = l.LabelTime;
    c3.LabelDayOfWeek = f.LabelDayOfWeek = l.LabelDayOfWeek;
    c3.LabelMaxWind = l.LabelMaxWind;
    c3.LabelInKnots = l.LabelInKnots;
    c3.LabelCategory = l.LabelCategory;
    c3.LabelPressure = l.LabelPressure;
    plot.LabelFwdSpeed = l.LabelFwdSpeed;
    c3.LabelBold = f.LabelBold = l.LabelBold;
    c3.LabelFcstPoints = f.LabelFcstPoints = l.LabelFcstPoints;
    c3.LabelPastAdvys = l.LabelPastAdvys;
}

BaseMapOptions PlotView::BaseMapOptionsNow() const
{
    BaseMapOptions o;
    o.LandColor = core.Settings.Colors.SlotColor[LandSlot];
    o.WaterColor = core.Settings.Colors.SlotColor[WaterSlot];
    o.LatLonMarksOn = window.Flags.LatLonMarksOn;
    o.NamesOn = window.Flags.NamesOn;
    o.CityNamesOn = window.Flags.CityNamesOn;
    o.FloodMode = window.Flags.FloodMode;
    o.DisplayMode = window.DisplayMode;
    o.ActiveBasin = core.ActiveBasin;
    return o;
}
