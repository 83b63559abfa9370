#pragma once
// A right click on the map while the river gages or the NOAA tide gages are
// shown: the gage nearest the point opens its graph window, or the window
// already open shows that gage. A click away from every gage does nothing.
//
// Header-only: the right click's dispatch reaches it through the program
// state alone, in builds with or without the gage tools.
//
// Positions are map coordinates: lon in degrees west-positive, 0..360, lat
// in degrees, south negative.

#include "hydro/HydroState.h"

// What a gage pick asks of the gage tools and of the window around them.
class GagePickSteps {
public:
    virtual ~GagePickSteps() = default;
    // The gage nearest the point within the tool's reach, selected; false: none.
    virtual bool GetRiverGageClicked(float lon, float lat) = 0;
    virtual bool RiverGageFormVisible() = 0;
    virtual void RiverGageFormRefresh() = 0;
    virtual void ShowRiverGageGraph() = 0;  // opens the window modeless and draws the graph
    virtual bool GetTideGageClicked(float lon, float lat) = 0;
    virtual void LoadNOAATideData() = 0;  // sets NOAATideDataLoaded
    virtual bool NOAATideFormVisible() = 0;
    virtual void NOAATideFormRefresh() = 0;
    virtual void ShowNOAATideGraph() = 0;
    // A graph window about to open: the animation stops and the docked
    // result windows close.
    virtual void StopAnimation() = 0;
    virtual void UnloadModelessForms() = 0;
};

inline void PickRiverGage(float lon, float lat, GagePickSteps& steps)
{
    if (!steps.GetRiverGageClicked(lon, lat))
        return;
    if (steps.RiverGageFormVisible()) {
        steps.RiverGageFormRefresh();
        return;
    }
    steps.StopAnimation();
    steps.UnloadModelessForms();
    steps.ShowRiverGageGraph();
}

// The first tide gage picked reads the full tide data set.
inline void PickTideGage(float lon, float lat, HydroState& hydro, GagePickSteps& steps)
{
    if (!steps.GetTideGageClicked(lon, lat))
        return;
    if (hydro.NOAATideDataLoaded == 0) {
        hydro.NOAATideLoadFull = -1;
        steps.LoadNOAATideData();
    }
    if (steps.NOAATideFormVisible()) {
        steps.NOAATideFormRefresh();
        return;
    }
    steps.StopAnimation();
    steps.UnloadModelessForms();
    steps.ShowNOAATideGraph();
}
