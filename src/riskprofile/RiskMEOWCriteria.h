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
