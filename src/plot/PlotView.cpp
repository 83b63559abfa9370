#include "plot/PlotView.h"

#include "state/ProgramState.h"

PlotView::PlotView(ProgramState& s) : PlotView(s.core, s.track, s.map, s.mainwindow, s.plot) {}

LabelSettings PlotView::Labels() const
{
    const Config3Settings& c3 = core.Settings.Config3;
    const DisplayFlags& f = window.Flags;
    LabelSettings l;
    l.LabelsOn = f.LabelsOn;
    l.LabelEvery = LabelSettings::ClampLabelEvery(c3.LabelEvery);
    l.LabelAdvyNum = c3.LabelAdvyNum;
    l.LabelDate = c3.LabelDate;
    l.LabelTime = f.LabelTime;
    l.LabelDayOfWeek = f.LabelDayOfWeek;
    l.LabelMaxWind = c3.LabelMaxWind;
    l.LabelInKnots = c3.LabelInKnots;
    l.LabelCategory = c3.LabelCategory;
    l.LabelPressure = c3.LabelPressure;
    l.LabelFwdSpeed = plot.LabelFwdSpeed;
    l.LabelBold = f.LabelBold;
    l.LabelFcstPoints = f.LabelFcstPoints;
    l.LabelPastAdvys = c3.LabelPastAdvys;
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
