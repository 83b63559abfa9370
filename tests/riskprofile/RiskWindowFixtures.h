/*
 * Builds a definition text in memory and sets up a complete risk-profile state around it for
 * tests. The text goes into a temporary program folder in place of the definitions found there;
 * then the storm file is loaded, an advisory is chosen, the track is computed, and counties and
 * evacuation data are read. That order matters, because later steps take what earlier ones filled
 * in. A flag tells whether the whole chain succeeded, and the parts can then be bundled into one
 * context.
 */
#pragma once
// A small Louisiana risk-profile definition for the window, the summary and
// the state criteria, and Katrina 2005 advisory 26 from the shipped program
// folder with its counties and evacuation data.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "basemap/CountyConfig.h"
#include "basemap/MapState.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/OverlayListUpdate.h"
#include "core/Reporter.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "evacuation/EvacDataReader.h"
#include "evacuation/EvacState.h"
#include "plot/PlotState.h"
#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskProfileState.h"
#include "support/TestSupport.h"
#include "track/TrackRecompute.h"
#include "track/TrackState.h"
#include "whatif/WhatIfState.h"

namespace rpwin {

// County profile of two pages (3 + 1 criteria), state profile of five pages
// (3, 2, 2, 1, 2 criteria), the state county list of the four New Orleans
// parishes in two regions.
inline QByteArray Definition(const char* stateCode = "LA", const char* stateName = "Louisiana")
{
    // The text is positional: a state line, the county page list, the state page list, then the
    // criteria in page order. A changed page count needs a matching change in the criteria blocks
    // below.
    QByteArray d;
    d += QByteArray("\"") + stateCode + "\",\"" + stateName + "\",0,10,24\r\n";
    d += "2\r\n\"Risk Area\",3\r\n\"Intensity\",1\r\n";
    // The counts add up to 3 + 2 + 2 + 1 + 2 = 10 state criteria, which follow the four county
    // criteria.
    d += "5\r\n\"State Risk Area\",3\r\n\"State Intensity\",2\r\n\"State Evacuation\",2\r\n\"State Other\",1\r\n"
         "\"One Way\",2\r\n";
    // county page 1
    d += "\"Regions of the state in the error cone?\",\"STATEREGIONSINERRORCONE\",2\r\n"
         "\"Red = Metro\",\"METRO\",\"\",0\r\n\"Green = Delta\",\"DELTA\",\"\",0\r\n"
         "4\r\n\"Orleans\",\"Jefferson\",\"Plaquemines\",\"St. Bernard\"\r\n"
         "2\r\n\"METRO\",\"New Orleans area\",2\r\n\"DELTA\",\"River delta\",2\r\n";
    d += "\"Local time of the advisory?\",\"TIMEOFADVISORYLOCALTIME\",3\r\n"
         "\"Red = early morning\",\"\",\"\",2\r\n\"Yellow = evening\",\"\",\"\",1\r\n\"Green = other\",\"\",\"\",0\r\n";
    // The conditions overlap: a change of -3 meets both "<0" and "<1", while 0 meets "<1" alone.
    // The order of the rows therefore carries meaning.
    d += "\"Pressure change since the last advisory?\",\"PRESSUREDIFFERENCE\",3\r\n"
         "\"Red = falling\",\"<0\",\"\",2\r\n\"Yellow = steady\",\"<1\",\"\",0\r\n\"Green = rising\",\">0\",\"\",0\r\n";
    // county page 2
    d +=
        "\"Average forward speed to landfall?\",\"STORMFORWARDSPEED\",3\r\n"
        "\"Red = slow\",\"<10\",\"\",0\r\n\"Yellow = moderate\",\"<20\",\"\",0\r\n\"Green = fast\",\">=20\",\"\",0\r\n";
    // state page 1
    d += "\"Hours left to the direct-hit decision?\",\"STATEDTPHOURSTODECISION\",3\r\n"
         "\"Red = 12 hrs or less\",\"<=12\",\"\",2\r\n\"Yellow = 24 hrs or less\",\"<=24\",\"\",0\r\n"
         "\"Green = more\",\">24\",\"\",0\r\n";
    // These rows hold three empty quoted fields between the text and the number, where the hours
    // criteria have a condition and one empty field. Keep the field count of a row when editing
    // it.
    d += "\"When does the direct-hit decision fall?\",\"STATEDTPDECISIONTIMEOFDAY\",3\r\n"
         "\"Red = night or office hours\",\"\",\"\",\"\",0\r\n\"Yellow = evening\",\"\",\"\",\"\",0\r\n"
         "\"Green = morning or weekend\",\"\",\"\",\"\",0\r\n";
    d += "\"Direct-hit 34-kt winds?\",\"STATEDTPTROPSTORMWINDHOURS\",3\r\n"
         "\"Red = soon\",\"<=12\",\"\",0\r\n\"Yellow = later\",\"<=24\",\"\",0\r\n\"Green = far\",\">24\",\"\",0\r\n";
    // state page 2
    d += "\"Category 4 or 5 before landfall?\",\"ISORWILLBECAT4OR5BEFORELANDFALL\",3\r\n"
         "\"Red = Cat 4 or 5\",\"\",\"\",\"\",2\r\n\"Yellow = Cat 3 far\",\"\",\"\",\"\",0\r\n"
         "\"Green = less\",\"\",\"\",\"\",0\r\n";
    d += "\"Inland extent of hurricane winds?\",\"STATEMEOWINLANDEXTENTOF64KT\",3\r\n"
         "\"Red = exits above hurricane\",\"\",\"\",0\r\n\"Yellow = inland counties\",\"\",\"\",0\r\n"
         "\"Green = coastal only\",\"\",\"\",0\r\n";
    // state page 3
    d += "\"Hours left to the forecast-track decision?\",\"STATECPAHOURSTODECISION\",3\r\n"
         "\"Red = 12 hrs or less\",\"<=12\",\"\",2\r\n\"Yellow = 24 hrs or less\",\"<=24\",\"\",0\r\n"
         "\"Green = more\",\">24\",\"\",0\r\n";
    d += "\"When does the forecast-track decision fall?\",\"STATECPADECISIONTIMEOFDAY\",3\r\n"
         "\"Red = night or office hours\",\"\",\"\",\"\",0\r\n\"Yellow = evening\",\"\",\"\",\"\",0\r\n"
         "\"Green = morning or weekend\",\"\",\"\",\"\",0\r\n";
    // state page 4
    d += "\"Special events or holidays?\",\"STATESPECIALEVENTSHOLIDAYSFL\",3\r\n"
         "\"Red = holiday week\",\"\",\"\",1\r\n\"Yellow = summer\",\"\",\"\",0\r\n\"Green = none\",\"\",\"\",0\r\n";
    // state page 5
    d += "\"Hours left for the one-way option?\",\"STATEHRSLEFTFORONEWAYOPTION\",3\r\n"
         "\"Red = 36 hrs or less\",\"<=36\",\"\",2\r\n\"Yellow = 48 hrs or less\",\"<=48\",\"\",0\r\n"
         "\"Green = more\",\">48\",\"\",0\r\n";
    // Tighter limits than the criterion before: 10 hours left meets "<=36" there, but here it
    // misses "<=6" and meets "<=12".
    d += "\"Close to the one-way decision?\",\"STATECLOSETOONEWAYSETUP\",3\r\n"
         "\"Red = 6 hrs or less\",\"<=6\",\"\",2\r\n\"Yellow = 12 hrs or less\",\"<=12\",\"\",0\r\n"
         "\"Green = more\",\">12\",\"\",0\r\n";
    return d;
}

// The program state of one risk-profile run on Katrina 2005 from a copy of
// the shipped program folder (with the definition written into evacdata).
struct KatrinaWorld {
    // Declared first, so the folder exists before the other members are built and is destroyed
    // after them.
    testsupport::TempAppDir app{true};
    CoreState core;
    TrackState track;
    MapState map;
    EvacState evac;
    WhatIfState whatif;
    PlotState plot;
    RiskProfileState rp;
    RecordingReporter reporter;
    // Stays false when the constructor returns early, so a test has to check it before using the
    // rest.
    bool ok = false;

    explicit KatrinaWorld(const QByteArray& definition = Definition(), int advisory = 26)
    {
        // Set before the basin, storm, county and evacuation steps, which are all given this
        // folder.
        core.AppDir = app.Path();
        QDir(app.Path()).mkpath(QStringLiteral("evacdata"));
        // The shipped sample definition makes way for the test's own (the first
        // *.rsk of the folder is the one read).
        for (const QString& f :
             QDir(app.File(QStringLiteral("evacdata"))).entryList({QStringLiteral("*.rsk")}, QDir::Files))
            QFile::remove(app.File(QStringLiteral("evacdata/") + f));
        testsupport::WriteAll(app.File(QStringLiteral("evacdata/test.rsk")), definition);
        const QString path = app.File(QStringLiteral("data/K_2005.STM"));
        core.ActiveBasin = BasinOfStormPath(path);
        SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
        if (!LoadStormFile(core, path, reporter).Loaded)
            return;
        // Records count from 1, and both number and kind have to match. Without a match the
        // advisory that the load left active stays; with several, the last one wins.
        for (int i = 1; i <= core.AdvyCount; ++i)
            if (core.AdvyRecs[i].AdvyNumber == advisory && core.AdvyRecs[i].AdvyKind == 1)
                core.ActiveAdvy = i;
        // Set before the recomputation, which works from core.
        core.FiveDayMode = 0;
        if (!Recompute())
            return;
        int16_t alert = 0;
        GetCountyConfig(map, core.AppDir, core.Settings, alert, reporter);
        // Takes the counties and states that the call before it put into the map, so the two calls
        // cannot be swapped.
        GetEvacData(evac, core.AppDir, map.Counties, map.States, reporter);
        // Drops what the set-up reported, so that a test sees the messages of its own actions.
        // After an early return they are still there to explain the failure.
        reporter.messages.clear();
        ok = !map.Counties.empty() && !evac.EvacLocs.empty();
    }
    // The forecast hours come first, and the track is skipped when they fail. A test that changes
    // the active advisory has to call this again to bring the track in line.
    bool Recompute() { return ComputeFcstHours(core, reporter) && RecomputeTrack(track, core, reporter); }
    RiskContext Context() { return RiskContext{core, track, map, evac, whatif, plot, rp, reporter}; }
};

}  // namespace rpwin
