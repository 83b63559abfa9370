#pragma once
// How far inland hurricane-force winds reach, for the state profile: decided
// from the profile's adjusted evacuation category and the storm's mean
// forward speed over hours 1..36 (MeanSpeed36, knots). Each first lets the
// county profile's "EVACZONEUPONECAT" criterion set RPAdjustedCat, then
// answers the criterion at RPCurrent in RPStateCriteria with a fixed level
// (the level rules are not read) and raises its done flag.

struct RiskContext;

void StateInlandExtentMEOW(RiskContext& ctx);    // "STATEMEOWINLANDEXTENTOF64KT"
void StateInlandExtentMEOWVA(RiskContext& ctx);  // "STATEMEOWINLANDEXTENTOF64KTVA"

struct InlandExtentAnswer {
    int Level = 3;
    const char* Text = "";
};
// The answers of the two criteria by adjusted category and mean speed (kt).
InlandExtentAnswer InlandExtentGeneral(int adjustedCat, int meanSpeedKt);
InlandExtentAnswer InlandExtentVirginia(int adjustedCat, int meanSpeedKt);

// The envelope class of the state's counties against the envelope chosen in
// whatif.Envelopes (MEOWBasin 1 Northeast, 2 Southeast, 3 Gulf; MEOWMaxWind
// and MEOWFwdSpeed, knots): 0 outside every contour, else the highest
// contour (1..6) holding one of the county's five reference points, winding
// rule, in the pixels of map.Transform (a grid of 100 pixels a degree when
// the map has none). Written into rp.RPCountyMEOWClass per entry of the state
// county list and into whatif.MEOWClass per county once that table is sized;
// counties outside the state's list keep their class. Another MEOWBasin
// leaves every entry of the list at 0.
void ComputeRPMEOWEffects(RiskContext& ctx);
