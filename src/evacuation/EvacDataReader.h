#pragma once
// Reads the evacuation data of the program folder's evacdata folder: every
// clearance-time table (*.ctt, one county each) and every facility file
// (*.fac) into the evacuation locations and facilities. Both kinds of file
// are only read, never written.

#include <optional>
#include <vector>

#include <QString>

#include "basemap/CountyRec.h"
#include "evacuation/EvacState.h"

class Reporter;

struct EvacLoadResult {
    // Text for the main window's caption when facility files were loaded;
    // empty otherwise (the caption stays as it is).
    QString MainCaption;
};

// One clearance-time file, complete, or nullopt when it cannot be read or is
// damaged (nothing half-read is ever returned). Records carry Occupancy 2,
// Response 3 and the file's state code and county name.
std::optional<std::vector<EvacLocRec>> ReadClearanceTimeFile(const QString& path);

// One facility file, complete, or nullopt. The returned locations have
// FacilityIndex counted from 0 within this file.
struct FacilityFileData {
    std::vector<EvacLocRec> Locations;
    std::vector<FacilityRec> Facilities;
};
std::optional<FacilityFileData> ReadFacilityFile(const QString& path);

// A facility table field of tenths of an hour ("125") in whole hours (13):
// a blank field is 0; nullopt when the field is not a number.
std::optional<float> FacilityFieldHours(const QString& line, int firstPos);

// Replaces evac.EvacLocs and evac.Facilities with what appDir/evacdata holds,
// files in name order. A file that cannot be read or is damaged is reported
// ("The file <path> could not be found or had errors") and adds no records;
// loading stops there and keeps the files read before it. Afterwards the
// saved SelectedEvacLoc and AlertEvacLoc are brought into range (an alert
// location that no longer exists becomes "none") and AlertCountyIdx is
// looked up for the alert location among all records.
// counties/states: the county table (States indexed by CountyRec::StateIdx).
EvacLoadResult GetEvacData(EvacState& evac, const QString& appDir, const std::vector<CountyRec>& counties,
                           const std::vector<StateRec>& states, Reporter& reporter);

// The county of a location: the first county whose state's postal code is
// locState and whose name, trailing blanks removed and in upper case, is
// locName treated the same way; -1 when none. With lastMatch, the last one.
int FindEvacCounty(const QString& locState, const QString& locName, const std::vector<CountyRec>& counties,
                   const std::vector<StateRec>& states, bool lastMatch = false);

// True when a loaded location of the kind (facilities or counties) marks
// itself a sample: the list of that kind says SAMPLE DATA in its title.
bool EvacListIsSample(const EvacState& evac, bool facilities);
// True when any loaded location, county or facility, marks itself a sample:
// a window that shows every location says SAMPLE DATA in its caption.
bool EvacDataIsSample(const EvacState& evac);

// Fills OccupancyNames and ResponseNames.
void FillEvacClassNames(EvacState& evac);
