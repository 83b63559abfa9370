#pragma once
// The fields of the map the GIS export offers, and what a chosen entry
// means: the export kind, the file name the save dialog proposes, and
// whether the latest advisory must be shown first (the past-track fields).

#include <cstdint>

#include <QString>
#include <QStringList>

struct GisFieldInputs {
    QString StormName;  // trimmed storm name of the most recent storm file
    int16_t StormPlotsHidden = 0;
    int DisplayMode = 1;
    int DisplayHour = 0;    // 0..120
    int MaxWindAtHour = 0;  // knots, hourly maximum wind at DisplayHour
    int16_t ErrorEllipseMode = 0;
    int16_t ErrorPlusWinds = 0;
    int MEOWBasin = 0;     // 1 NorthEast, 2 SouthEast, 3 Gulf; 0 none chosen (not offered)
    int MEOWMaxWind = 0;   // knots
    int MEOWFwdSpeed = 0;  // knots
    int RainDayShown = 0;  // 0 none, 1..3
    int16_t FloodOutlookShown = 0;
    // Fields whose layers exist in this build: the average-error cone and
    // ellipse, the wind decay envelope, the rainfall and flood layers. A
    // field no layer of the build can draw is not offered: its export would
    // never complete.
    bool ConeLayers = false;
    bool EnvelopeLayers = false;
    bool RainAndFloodLayers = false;
};

// The list entries, in order.
QStringList GisFieldEntries(const GisFieldInputs& in);

struct GisFieldChoice {
    int Kind = 0;          // 0: no field recognised
    QString ProposedName;  // file name without extension
    bool ShowLatestAdvisory = false;
};
// The first key found in the entry (case counts) decides.
GisFieldChoice ChooseGisField(const QString& entry, const GisFieldInputs& in);

// The export's main file: the chosen name right-trimmed, cut after the
// first '.' of its file name part (or with '.' appended), and the extension
// of filter 1 "shp", 2 "mif" or 3 "gen". Empty when the name is empty.
QString GisExportFilePath(const QString& chosen, int filterIndex);
// The save dialog's filter.
QString GisExportFilter();
