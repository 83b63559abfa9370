#pragma once
// The risk-profile definition: the first "*.rsk" file of the program folder's
// evacdata folder, read item by item (commas or line ends separate items; a
// quoted text keeps its commas). It holds the state code and name, three
// header numbers, the county profile's and the state profile's group titles
// and criteria, and, after some county criteria, the reference tables
// (coast extents, probability sites, the state county list with its regions).

#include <QString>

class Reporter;
struct CoreState;
struct EvacState;
struct MapState;
struct RiskProfileState;

// Reads the definition into rp whole: the two criterion tables, the header
// values, the reference tables (a table keeps its rows when its keyword is
// absent), the state county list matched by name against map.Counties and
// evac.EvacLocs, the per-county result arrays (zeroed), the location
// chooser's entries and RPDefaultLocation from "defrsk.dat". Resets the done
// flags first. RPLocationSelected becomes the entry to select (the saved
// RPDefaultLocation when it is an entry, else 0); the window then runs its
// location choice.
//
// No definition file: " File <folder>*.rsk not found" and nothing changes.
// A damaged definition (the file ends early, a count outside its range, more
// than four levels): "error in risk profile <file name>" and nothing of the
// definition already held changes. Returns true when a definition was read.
bool LoadRiskProfile(const CoreState& core, const MapState& map, const EvacState& evac, RiskProfileState& rp,
                     Reporter& reporter);
