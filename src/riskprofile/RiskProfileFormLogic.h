#pragma once
// What the risk profile window decides, apart from its controls: the
// location an entry of the location list names, the choice of a location,
// the advisory steps, the hot spot under a press on the page, the wind decay
// envelope the "MEOW.." hot spot shows, the evacuation-options round trip
// with the profile's adjusted category, the reset of the categories on
// closing, and defrsk.dat.

#include <QString>

struct CoreState;
struct EvacState;
struct RiskContext;
struct RiskProfileState;
struct TrackState;

struct RiskLocation {
    bool IsState = false;  // the " XX State Profile" entry
    QString Name;          // RPStateName, or the county name (the entry without "XX ")
};
// The location named by a location-list entry (trimmed; "State Profile" in
// exact case means the state).
RiskLocation RiskLocationOfEntry(const QString& entryText, const QString& stateName);

// RPMode and RPLocationName from a location-list entry.
void ApplyRiskLocation(RiskProfileState& rp, const QString& entryText);

// The pages the window offers in the current mode: the groups the
// definition has for it, at most four for a county and five for the state
// (the fifth, "One-Way Concerns", is the state's only). A button past them
// would only draw "error in risk profile routine DoRiskProfile".
int RiskGroupsOffered(const RiskProfileState& rp);

// The location choice: RPDefaultLocation := index, mode and name from the
// entry, a page beyond those offered becomes the last one offered, flags
// cleared, summary stale. Returns RiskGroupsOffered for the new mode.
int ChooseRiskLocation(RiskProfileState& rp, int index, const QString& entryText);

enum class RiskAdvyStep {
    Refused,  // already at that end: beep, nothing changes
    Moved,    // ActiveAdvy moved by the whole step
    Clamped,  // a step past an end stopped at the end advisory: beep, but the tables follow
};
// ActiveAdvy + step (forward) or - step within 1..AdvyCount.
RiskAdvyStep StepRiskAdvisory(CoreState& core, bool forward, int step);

// Kind (1 "List...", 2 "Options..", 3 "MEOW..") of the last hot spot 1..10
// strictly containing (x, y), page units; 0 when none.
int RiskHotSpotAt(const RiskProfileState& rp, float x, float y);

struct RiskEnvelopeChoice {
    int Basin = 3;     // 1 Northeast, 3 Gulf
    int MaxWind = 0;   // knots, nominal class
    int FwdSpeed = 0;  // knots, nominal class
};
// The envelope of the "MEOW.." hot spot: Northeast for "VA", else Gulf, with
// the classes reached 5 kt below their wind and 2 kt below their speed.
RiskEnvelopeChoice RiskPageEnvelope(const QString& stateCode, int nhcMaxWindKt, int meanSpeed36Kt);

// Runs the county-category rule (EvacZoneUpOneCat) for the displayed
// advisory unless its flag is set, leaving the answer of the criterion at
// RPCurrent as it was; RPAdjustedCat is then that of the advisory.
void ComputeRiskAdjustedCat(RiskContext& ctx);

// Before the evacuation options: RPAdjustedCat computed, NHCMaxCategory :=
// RPAdjustedCat, every location unforced with RPAdjustedCat chosen. Returns
// the NHCMaxCategory to put back afterwards.
int PrepareRiskEvacOptions(RiskContext& ctx);

// On closing: every location whose category in use or category chosen
// differs from nhcMaxCategory gets nhcMaxCategory there; forced flags stay.
void ResetRiskEvacCategories(EvacState& evac, int nhcMaxCategory);

// defrsk.dat in appDir, written whole: line 1 the location-list index chosen
// last, line 2 the special-event override, each " n" (or "-n"), CR LF.
// False (and nothing replaced) when it cannot be written.
bool WriteDefRsk(const QString& appDir, int defaultLocation, int specialEventForce, QString* error = nullptr);
