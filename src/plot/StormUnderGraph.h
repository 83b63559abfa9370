#pragma once
// A graph drawn over the top of the map (the location speed graph, the
// evacuation bar graph) must not hide the storm it is about.

class MapWindowHooks;
struct ProgramState;

// The graph is about to cover the top `fraction` (0 < fraction < 1) of the
// map: when the storm at the shown hour (ps.mainwindow.DisplayHour, held to
// 0..120) lies under it, the extent moves north or south, spans kept, so
// that the storm stands midway down the rest, and the base map is marked
// stale through hooks. Without an hourly track, or with the storm clear of
// the band or east or west of the map, nothing changes. Returns whether the
// extent moved.
bool MoveStormOutFromUnderGraph(ProgramState& ps, double fraction, MapWindowHooks& hooks);
