/*
 * Supplies risk-profile tests with two separate inputs: the text of a whole definition as bytes,
 * and a set of state objects for the routines to work on. The world owns its state by value, and
 * Context wraps it for a routine, which leaves its results in the same objects for the test to
 * read. A test therefore fills the tables and selects the current group and criterion before it
 * calls a routine, then looks at rp and reporter. A new world holds nothing of the definition
 * until a test puts it there.
 */
#pragma once
// A small Louisiana risk-profile definition in the file layout the loader
// reads, and the program state around it.

#include <QByteArray>
#include <QString>

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "evacuation/EvacState.h"
#include "plot/PlotState.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

namespace riskfix {

// The definition: a county profile of four groups and a state profile of two,
// with the coast table (breakpoint ordinals of warnloc2.dat: 16 Intracoastal
// City, 17 Morgan City, 19 Grand Isle, 20 mouth of the Mississippi, 21 mouth
// of the Pearl River), the probability
// table (sites of problocs.dat: 8 New Orleans, 9 Buras) and the parishes of
// the sample clearance tables as the state county list.
inline QByteArray LouisianaDefinition()
{
    // The counts must agree with the rows: the headers announce 6, 6, 6 and 4 county criteria and
    // 5 and 4 state criteria, which follow in that order, each with its own level count. The
    // coast, probability and region tables come directly after the county criterion that uses
    // them, led by a row count. Level order matters where rules overlap: 25 percent satisfies both
    // ">=20" and ">=10", and the first gives Red. Adjacent literals join without a break, so a row
    // ends only at its \r\n. The no-warning code is "0" for the county but "5" for the state.
    return QByteArray(
        "\"LA\",\"Louisiana\",0,10,12\r\n"
        "4\r\n\"Risk Area Definition\",6\r\n\"Intensity\",6\r\n\"Evacuation\",6\r\n\"Other\",4\r\n"
        "2\r\n\"State Risk Area\",5\r\n\"State Intensity\",4\r\n"
        // county group 1
        "\"Is the county in a watch or warning?\",\"countyinwatchorwarn \",3\r\n"
        "\"Red = Hurricane warning or watch\",\"1,2\",\"\",2\r\n"
        "\"Yellow = Tropical storm warning or watch\",\"3,4\",\"\",1\r\n"
        "\"Green = None\",\"0\",\"\",0\r\n"
        "5\r\n\"ORLEANS\",20.5,21.5\r\n\"JEFFERSON\",19.2,19.8\r\n\"PLAQUEMINES\",19.5,20.8\r\n"
        "\"ST. BERNARD\",20.5,21.2\r\n\"ST. MARY\",16.2,16.8\r\n"
        "\"Hours until the county is in the error cone?\",\"COUNTYINERRORCONEHOURS\",3\r\n"
        "\"Red = 24 hrs or less\",\"<=24\",\"\",2\r\n\"Yellow = 25 to 48 hrs\",\">24 <=48\",\"\",0\r\n"
        "\"Green = more than 48 hrs\",\">48\",\"\",0\r\n"
        "\"Strike probability, in percent?\",\"COUNTYSTRIKEPROBABSOLUTE\",3\r\n"
        "\"Red = 20% or more\",\">=20\",\"\",0\r\n\"Yellow = 10 to 19%\",\">=10\",\"\",0\r\n"
        "\"Green = below 10%\",\"<10\",\"\",0\r\n"
        "2\r\n\"ORLEANS\",8,0,0\r\n\"JEFFERSON\",8,50,9\r\n"
        "\"Relative strike probability?\",\"COUNTYSTRIKEPROBRELATIVE\",3\r\n"
        "\"Red = Very high\",\"\",\"\",2\r\n\"Yellow = High\",\"\",\"\",0\r\n\"Green = Medium or low\",\"\",\"\",0\r\n"
        "\"Change of the strike probability?\",\"COUNTYSTRIKEPROBABSOLUTECHANGE\",3\r\n"
        "\"Red = Increase\",\">\",\"\",0\r\n\"Yellow = Same\",\"=\",\"\",0\r\n\"Green = Decrease\",\"<\",\"\",0\r\n"
        "\"Regions of the state in the error cone?\",\"STATEREGIONSINERRORCONE\",2\r\n"
        "\"Red = Metro\",\"METRO\",\"\",0\r\n\"Green = Delta\",\"DELTA\",\"\",0\r\n"
        "4\r\n\"Orleans\",\"Jefferson\",\"Plaquemines\",\"St. Bernard\"\r\n"
        "2\r\n\"METRO\",\"New Orleans area\",2\r\n\"DELTA\",\"River delta\",2\r\n"
        // county group 2
        "\"Current category of the storm?\",\"CURRENTCATOFSTORM\",3\r\n"
        "\"Red = Cat 3 to 5\",\">=3\",\"\",2\r\n\"Yellow = Cat 1 or 2\",\">=1\",\"\",0\r\n\"Green = "
        "below\",\"<1\",\"\",0\r\n"
        "\"Will the category rise before landfall?\",\"CATOFSTORMCHANGEFROMCURRENT\",3\r\n"
        "\"Red = Increase\",\">\",\"\",0\r\n\"Yellow = Same\",\"=\",\"\",0\r\n\"Green = Decrease\",\"<\",\"\",0\r\n"
        "\"Mph short of the next category?\",\"WITHINMPHOFNEXTCAT\",3\r\n"
        "\"Red = 10 mph or less\",\"<=10\",\"\",0\r\n\"Yellow = 11 to 20 mph\",\"<=20\",\"\",0\r\n"
        "\"Green = more\",\">20\",\"\",0\r\n"
        "\"Evacuation zones one category up?\",\"EVACZONEUPONECAT\",2\r\n"
        "\"Red = Yes\",\"\",\"\",0\r\n\"Green = No\",\"\",\"\",0\r\n"
        "\"Hours until landfall in the state?\",\"STATECPAHOURSTOLANDFALL\",3\r\n"
        "\"Red = 24 hrs or less\",\"<=24\",\"\",2\r\n\"Yellow = 48 hrs or less\",\"<=48\",\"\",0\r\n"
        "\"Green = later\",\">48\",\"\",0\r\n"
        "\"Forecast peak wind at the county?\",\"COUNTYCPAMAXWINDMPH\",3\r\n"
        "\"Red = hurricane force\",\">=74\",\"\",2\r\n\"Yellow = tropical storm force\",\">=39\",\"\",0\r\n"
        "\"Green = below\",\"<39\",\"\",0\r\n"
        // county group 3
        "\"Hours until 34-kt winds?\",\"COUNTYCPATROPSTORMWINDHOURS\",3\r\n"
        "\"Red = 24 hrs or less\",\"<=24\",\"\",2\r\n\"Yellow = 48 hrs or less\",\"<=48\",\"\",0\r\n"
        "\"Green = later\",\">48\",\"\",0\r\n"
        "\"Clearance time of the county?\",\"COUNTYGETCLEARANCETIME\",3\r\n"
        "\"Red = over 24 hrs\",\">24\",\"\",0\r\n\"Yellow = 13 to 24 hrs\",\">12\",\"\",0\r\n"
        "\"Green = 12 hrs or less\",\"<=12\",\"\",0\r\n"
        "\"Hours left to decide (forecast track)?\",\"COUNTYCPAHOURSTODECISION\",3\r\n"
        "\"Red = 6 hrs or less\",\"<=6\",\"\",2\r\n\"Yellow = 12 hrs or less\",\"<=12\",\"\",0\r\n"
        "\"Green = more\",\">12\",\"\",0\r\n"
        "\"Hours left to decide (direct hit)?\",\"COUNTYDTPHOURSTODECISION\",3\r\n"
        "\"Red = 6 hrs or less\",\"<=6\",\"\",2\r\n\"Yellow = 12 hrs or less\",\"<=12\",\"\",0\r\n"
        "\"Green = more\",\">12\",\"\",0\r\n"
        "\"When does the direct-hit decision fall?\",\"COUNTYDTPDECISIONTIMEOFDAY\",3\r\n"
        "\"Red = office hours or night\",\"\",\"\",\"\",0\r\n\"Yellow = evening\",\"\",\"\",\"\",0\r\n"
        "\"Green = morning or weekend\",\"\",\"\",\"\",0\r\n"
        "\"Will the storm speed up before it arrives?\",\"STORMFWDSPEEDCHANGE\",3\r\n"
        "\"Red = faster\",\">\",\"\",0\r\n\"Yellow = same\",\"=\",\"\",0\r\n\"Green = slower\",\"<\",\"\",0\r\n"
        // county group 4
        "\"Tourist occupancy?\",\"COUNTYGETTOURISTOCCUPANCY\",3\r\n"
        "\"Red = High\",\">=3\",\"\",0\r\n\"Yellow = Medium\",\">=2\",\"\",0\r\n\"Green = Low\",\"<2\",\"\",0\r\n"
        "\"Is the track closing in?\",\"COUNTYCPARELATIVEMOVEMENT\",3\r\n"
        "\"Red = closer each advisory\",\"\",\"\",\"\",2\r\n\"Yellow = mixed\",\"\",\"\",\"\",0\r\n"
        "\"Green = farther each advisory\",\"\",\"\",\"\",0\r\n"
        "\"Special events or holidays?\",\"STATESPECIALEVENTSHOLIDAYSFL\",3\r\n"
        "\"Red = holiday week\",\"\",\"\",1\r\n\"Yellow = summer\",\"\",\"\",0\r\n\"Green = none\",\"\",\"\",0\r\n"
        "\"Inland wind envelope?\",\"COUNTYMAXMEOWFORCE\",3\r\n"
        "\"Red = hurricane force\",\"\",\"\",0\r\n\"Yellow = 50 kt\",\"\",\"\",0\r\n\"Green = 34 kt or "
        "none\",\"\",\"\",0\r\n"
        // state group 1
        "\"Is the state in a watch or warning?\",\"STATEINWATCHORWARN\",3\r\n"
        "\"Red = Hurricane warning or watch\",\"1,2\",\"\",2\r\n\"Yellow = Tropical storm\",\"3,4\",\"\",0\r\n"
        "\"Green = None\",\"5\",\"\",0\r\n"
        "\"Hours until the state is in the error cone?\",\"STATEINERRORCONEHOURS\",3\r\n"
        "\"Red = 24 hrs or less\",\"<=24\",\"\",2\r\n\"Yellow = 48 hrs or less\",\"<=48\",\"\",0\r\n"
        "\"Green = later\",\">48\",\"\",0\r\n"
        "\"Highest strike probability in the state?\",\"STATESTRIKEPROBABSOLUTE\",3\r\n"
        "\"Red = 20% or more\",\">=20\",\"\",0\r\n\"Yellow = 10% or more\",\">=10\",\"\",0\r\n"
        "\"Green = below\",\"<10\",\"\",0\r\n"
        "\"Relative probability in the state?\",\"STATESTRIKEPROBRELATIVE\",3\r\n"
        "\"Red = Very high\",\"\",\"\",0\r\n\"Yellow = High\",\"\",\"\",0\r\n\"Green = Medium or low\",\"\",\"\",0\r\n"
        "\"Change of the state's strike probability?\",\"STATESTRIKEPROBABSOLUTECHANGE\",3\r\n"
        "\"Red = Increase\",\">\",\"\",0\r\n\"Yellow = Same\",\"=\",\"\",0\r\n\"Green = Decrease\",\"<\",\"\",0\r\n"
        // state group 2
        "\"Forecast peak wind in the state?\",\"STATECPAMAXWINDMPH\",3\r\n"
        "\"Red = hurricane force\",\">=74\",\"\",0\r\n\"Yellow = tropical storm force\",\">=39\",\"\",0\r\n"
        "\"Green = below\",\"<39\",\"\",0\r\n"
        "\"Hours until 34-kt winds in the state?\",\"STATECPATROPSTORMWINDHOURS\",3\r\n"
        "\"Red = 24 hrs or less\",\"<=24\",\"\",0\r\n\"Yellow = 48 hrs or less\",\"<=48\",\"\",0\r\n"
        "\"Green = later\",\">48\",\"\",0\r\n"
        "\"Largest clearance time in the cone?\",\"STATEMAXCLEARANCETIMEINERRORCONE\",3\r\n"
        "\"Red = over 24 hrs\",\">24\",\"\",0\r\n\"Yellow = over 12 hrs\",\">12\",\"\",0\r\n"
        "\"Green = 12 hrs or less\",\"<=12\",\"\",0\r\n"
        "\"Is the track closing in on the state?\",\"STATECPARELATIVEMOVEMENT\",3\r\n"
        "\"Red = closer\",\"\",\"\",\"\",0\r\n\"Yellow = mixed\",\"\",\"\",\"\",0\r\n\"Green = "
        "farther\",\"\",\"\",\"\",0\r\n");
}

// The program state a criterion works on, and the context over it.
struct RiskWorld {
    // Advisories count from 1: a test fills AdvyRecs[1] and sets AdvyCount and ActiveAdvy to 1
    // before it runs a criterion that reads the warnings or probabilities of the current advisory.
    CoreState core;
    // Positions are in degrees with west longitude as a positive number, so a point further west
    // than 80 has a larger value, such as 81.
    TrackState track;
    // This and the next three members stay as their constructors leave them unless a test fills
    // them; Context passes them on in either case.
    MapState map;
    EvacState evac;
    WhatIfState whatif;
    PlotState plot;
    // Holds the county and the state criteria tables side by side, with one RPCurrentGroup and
    // RPCurrentCriterion pair that selects in both. Levels and texts are written into these
    // tables, so the result of an earlier call remains until another call overwrites it; a test
    // that reuses a world should not mistake an old result for a new one.
    RiskProfileState rp;
    // Collects messages instead of showing them, and they add up over the life of the world. A
    // test that expects one message has to know that none came before, or look at the last one.
    RecordingReporter reporter;
    // By default keywords resolve through the real FindRiskKeyword; passing another function lets
    // a test replace that lookup without touching the state.
    RiskContext Context(RiskKeywordLookup lookup = &FindRiskKeyword)
    {
        // The arguments go by position, so a change to the order of the members of RiskContext has
        // to be repeated here. The context works on this world's own objects: a test may alter rp
        // after this call and the next routine sees the change, but the world has to outlive the
        // context. A copy of the world needs a context of its own, since one made earlier still
        // works on the first world.
        return RiskContext{core, track, map, evac, whatif, plot, rp, reporter, lookup};
    }
};

}  // namespace riskfix
