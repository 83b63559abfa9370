/*
 * Runs single parts of the program from a command line and prints the results as CSV, with
 * problems as lines starting "message:". ParseProbeArgs fills a ProbeArgs, and RunProbeCommand
 * hands it with a fresh ProgramState to one Run function. Most of these load a storm, compute its
 * track and then derive their table or image from the shared state, so each step relies on the one
 * before. The exit code is 0 on success, 1 when loading, computing or writing failed, 2 for wrong
 * arguments and 3 for a command this build lacks.
 */
#include "ProbeCommands.h"

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/OverlayListUpdate.h"
#include "core/Startup.h"
#include "core/StormFile.h"
#include "core/TimeBase.h"
#include "state/ProgramState.h"

#ifdef PROBE_HAVE_TRACK
#include "track/ClosestApproach.h"
#include "track/CountyWindTiming.h"
#include "track/SingleLocTiming.h"
#include "track/TrackGeometry.h"
#include "track/TrackRecompute.h"
#endif
#ifdef PROBE_HAVE_BASEMAP
#include "basemap/CountyConfig.h"
#endif
#ifdef PROBE_HAVE_DECODING
#include "decoding/AdvisoryDecoder.h"
#endif
#if defined(PROBE_HAVE_PLOT) && defined(PROBE_HAVE_BASEMAP) && defined(PROBE_HAVE_TRACK)
// Rendering needs plot, base map and track together; this one name spares the later blocks the
// triple test. The evacuation layers are an optional extra.
#define PROBE_CAN_RENDER 1
#include <QImage>

#include "basemap/GeographyLoader.h"
#include "basemap/MapBoundaries.h"
#include "basemap/MapCanvas.h"
#include "basemap/MapWindowHooks.h"
#include "plot/HourlyComputation.h"
#include "plot/StandInLayers.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#ifdef PROBE_HAVE_EVAC_LAYERS
#include "evacuation/EvacMapLayers.h"
#endif
#endif
#ifdef PROBE_HAVE_EVAC
#include "evacuation/DirectHitTimes.h"
#include "evacuation/ui/EvacProgramInputs.h"
#endif

// Puts each message on a single output line, so that a reader can tell messages from CSV rows by
// their start. The count goes up once per message, whatever its number of lines.
void ProbeReporter::Message(const QString& text, MsgIcon, const QString&)
{
    QString one = text;
    // CR LF pairs are replaced before lone CRs; the other way round each pair would turn into two
    // breaks. A text of A, CR LF, B prints as "message: A / B".
    one.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    one.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = one.split('\n');
    out_ << "message: " << parts.join(QLatin1String(" / ")) << '\n';
    ++count_;
}

// Every question is answered yes, so that a command runs without a user. The question is still
// printed and counted as a message.
bool ProbeReporter::AskYesNo(const QString& text, const QString& title)
{
    Message(text, MsgIcon::Question, title);
    return true;
}

QString CsvField(const QString& text)
{
    // Quotes go round fields that a CSV reader would split, and also round those with a blank at
    // either end, which some readers strip. Inner quotes are doubled: a,"b" is written as
    // "a,""b""".
    if (text.contains(',') || text.contains('"') || text.startsWith(' ') || text.endsWith(' ') || text.contains('\n')) {
        QString q = text;
        q.replace('"', QLatin1String("\"\""));
        return '"' + q + '"';
    }
    return text;
}

QString CsvLine(const QStringList& fields)
{
    QStringList f;
    for (const QString& s : fields)
        f.append(CsvField(s));
    return f.join(',');
}

namespace {
const char* kUsage =
    "usage: marovane-probe --appdir DIR COMMAND ARGS\n"
    "  decode FA_TEXT [PROB_TEXT]\n"
    "  track STORMFILE [--advisory N] [--five-day]\n"
    "  timing STORMFILE [--advisory N]\n"
    "  point STORMFILE LAT LON [--advisory N]\n"
    "  evac STORMFILE [--advisory N]\n"
    "  render STORMFILE --mode M --size WxH --out FILE.png [--advisory N]\n"
    "  first-start STORMFILE   (writes the settings files a first start opens on)\n"
    "  start                   (the start-up initialisation; prints the storm file it would open)\n"
    "  exit                    (start-up, then the shut-down's write-back of the settings files)";

// Code 3 lets a calling script tell a command left out of the build from a mistyped one, which
// gives 2.
int Unavailable(const ProbeArgs& args, QTextStream& out)
{
    out << "message: The " << args.command << " command is not available in this build\n";
    return 3;
}

QString Num(double v)
{
    // Six significant digits without trailing zeros: 35 prints as 35, 0.5 as 0.5 and 1234567 as
    // 1.23457e+06. Integers pass through the same conversion.
    return QString::number(v);
}
QString Fixed2(float v)
{
    return QString::number(static_cast<double>(v), 'f', 2);
}

// Loads the storm file as the storm-file dialog does: the basin of its data
// folder applied first, then the file read whole. Then the advisory whose
// number is `advisory` (a complete advisory before an intermediate one of the
// same number), or the latest one, is made the displayed advisory.
bool LoadStorm(ProgramState& state, const QString& file, int advisory, Reporter& reporter)
{
    // A relative name is taken from the working directory, not from the program folder.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        reporter.Message(QStringLiteral("The file %1 could not be loaded or found ").arg(path), MsgIcon::Exclamation);
        return false;
    }
    CoreState& core = state.core;
    // The basin parameters are set before the file is read, the same order as in first-start.
    core.ActiveBasin = BasinOfStormPath(path);
    SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
    if (!LoadStormFile(core, path, reporter).Loaded)
        return false;
    // A file can load and still hold no record. Refusing it here keeps index 1 and the active
    // advisory valid for the callers.
    if (core.AdvyCount < 1) {
        reporter.Message(QStringLiteral("The storm file %1 holds no advisory").arg(path), MsgIcon::Exclamation);
        return false;
    }
    if (advisory > 0) {
        int found = 0;
        for (int i = 1; i <= core.AdvyCount; ++i) {
            const AdvyRec& a = core.AdvyRecs[i];
            // The first complete record of the number wins, and failing that the first record of
            // any kind. With an intermediate 26 at index 4 and complete ones at 5 and 6, found
            // goes 4, then 5, and stays 5, because the inner choice keeps a complete record once
            // it has one.
            if (a.AdvyNumber == advisory && (found == 0 || a.AdvyKind == 1))
                found = (found != 0 && core.AdvyRecs[found].AdvyKind == 1) ? found : i;
        }
        if (found == 0) {
            reporter.Message(QStringLiteral("Advisory %1 is not in the storm file %2").arg(advisory).arg(path),
                             MsgIcon::Exclamation);
            return false;
        }
        // Without a requested number the advisory that the load made active is kept.
        core.ActiveAdvy = found;
    }
    return true;
}

#ifdef PROBE_HAVE_TRACK
// The hourly times and the hourly track of the displayed advisory, as the
// standard redraw computes them.
bool ComputeTrack(ProgramState& state, bool fiveDay, Reporter& reporter)
{
    CoreState& core = state.core;
    if (fiveDay) {
        // These mode flags use -1 for true and 0 for false. Asking for five days on an advisory
        // without such points is an error rather than a silent fall back to three.
        if (core.FourDayMode != -1) {
            reporter.Message(QStringLiteral("This advisory has no 4/5 day forecast"), MsgIcon::Exclamation);
            return false;
        }
        core.FiveDayMode = -1;
    } else {
        core.FiveDayMode = 0;
    }
    // The hourly times come first; the track is recomputed only when they succeeded.
    if (!ComputeFcstHours(core, reporter))
        return false;
    return RecomputeTrack(state.track, core, reporter);
}

int RunTrack(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.size() != 1) {
        out << "message: track takes one storm file\n";
        return 2;
    }
    // The evaluation stops at the first failure, so the track is not computed on a storm that did
    // not load. The failing step is left to say why through the reporter.
    if (!LoadStorm(state, args.positional[0], args.advisory, reporter) || !ComputeTrack(state, args.fiveDay, reporter))
        return 1;
    const TrackState& ts = state.track;
    const TimeBase& tb = state.core.Time;
    // Six fixed columns and 3 x 36 radius columns make 114. The header loops and the row loops
    // below must keep the same order, since nothing but position ties a value to its name.
    QStringList header{"hour", "utc", "local", "lat", "lon", "maxwind"};
    // Sector s is named by s times ten: sector 1 of the 34 kt radii is r34_10 and sector 36 is
    // r34_360.
    for (const char* kt : {"r34", "r50", "r64"})
        for (int s = 1; s <= 36; ++s)
            header.append(QStringLiteral("%1_%2").arg(QLatin1String(kt)).arg(s * 10));
    out << CsvLine(header) << '\n';
    // The last forecast hour is included, so a track to hour 72 gives 73 rows.
    for (int h = 0; h <= ts.LastFcstHour; ++h) {
        QStringList row{Num(h),
                        tb.HourlyUTCTime[h].toString(QStringLiteral("yyyy-MM-dd HH:mm")) + "Z",
                        tb.HourlyLocalTime[h].toString(QStringLiteral("yyyy-MM-dd HH:mm")) + ' ' + tb.HourlyTZLabel[h],
                        Fixed2(ts.HourlyLat[h]),
                        Fixed2(ts.HourlyLon[h]),
                        Num(ts.HourlyMaxWind[h])};
        // Sectors are counted from 1, and element 0 of each hour's radii is not printed.
        for (const auto* radii : {&ts.Radius34Kt, &ts.Radius50Kt, &ts.Radius64Kt})
            for (int s = 1; s <= 36; ++s)
                row.append(Num((*radii)[h][s]));
        out << CsvLine(row) << '\n';
    }
    return 0;
}

// The 14 names match TimingRow position by position. The last-hour columns run from 64 down to 34
// kt, so that a row reads in the order winds rise and fall as a storm passes. Change both
// together.
const QStringList kTimingHeader{"code",   "name",   "first34",    "first50",  "first64",   "last64",     "last50",
                                "last34", "peakkt", "peaksector", "peakhour", "closestnm", "closestdir", "closesthour"};

// Shared by the county list and the single point, which fills a CountyRec of its own to get the
// same columns.
QStringList TimingRow(const CountyRec& c)
{
    return {c.CountyCode,       c.CountyName.trimmed(), Num(c.FirstHour34),  Num(c.FirstHour50),
            Num(c.FirstHour64), Num(c.EndHour64),       Num(c.EndHour50),    Num(c.EndHour34),
            Num(c.PeakWindKt),  Num(c.PeakWindSector),  Num(c.PeakWindHour), Num(c.ClosestApchNm),
            c.ClosestApchDir,   Num(c.ClosestApchHour)};
}
#endif

#if defined(PROBE_HAVE_TRACK) && defined(PROBE_HAVE_BASEMAP)
int RunTiming(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.size() != 1) {
        out << "message: timing takes one storm file\n";
        return 2;
    }
    if (!LoadStorm(state, args.positional[0], args.advisory, reporter) || !ComputeTrack(state, false, reporter))
        return 1;
    // The county table is loaded after the storm, when the basin is known. An empty table ends the
    // command with 1, and no header is printed.
    GetCountyConfig(state.map, state.core.AppDir, state.core.Settings, state.evac.AlertEnabled, reporter);
    if (state.map.Counties.empty())
        return 1;
    // Both computations write their results into the county records themselves through this span,
    // so the print loop below reads them from the map state.
    std::span<CountyRec> counties(state.map.Counties);
    // The table is printed only when both calls succeed, so a row does not mix fresh timings with
    // unset approach values.
    if (!ComputeEffects(state.track, counties, false) ||
        !ComputeClosestApch(state.track, counties, -1, state.core.FiveDayMode == -1, &reporter))
        return 1;
    out << CsvLine(kTimingHeader) << '\n';
    for (const CountyRec& c : state.map.Counties)
        out << CsvLine(TimingRow(c)) << '\n';
    return 0;
}

// The single-place timing of a point, summarised in the columns of the
// county list: the first and last hours the place's wind reaches 34/50/64
// kt, the peak wind with the sector it blows from and its hour, and the
// nearest approach of the centre.
int RunPoint(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.size() != 3) {
        out << "message: point takes a storm file, a latitude and a longitude\n";
        return 2;
    }
    bool okLat = false;
    bool okLon = false;
    const float lat = args.positional[1].toFloat(&okLat);
    const float lon = args.positional[2].toFloat(&okLon);
    // Longitudes are counted positive to the west, so New Orleans is 90.07. A value of -90.07 is
    // refused here instead of being taken for a place on the other side of the globe.
    if (!okLat || !okLon || lat < -90 || lat > 90 || lon < 0 || lon > 360) {
        out << "message: The position must be a latitude -90..90 and a longitude 0..360 degrees west\n";
        return 2;
    }
    if (!LoadStorm(state, args.positional[0], args.advisory, reporter) || !ComputeTrack(state, false, reporter))
        return 1;
    TrackState& ts = state.track;
    // Fills SingleLocHours, one record per forecast hour, which the loop below condenses into a
    // single row.
    if (!ComputeTimingAtLatLon(ts, lat, lon))
        return 1;
    // The summary stops at hour 72 even on a longer track, because 73 serves as the mark for an
    // hour not reached.
    const int last = std::min<int>(ts.LastFcstHour, 72);
    CountyRec r;
    r.CountyCode = QStringLiteral("POINT");
    r.CountyName = QStringLiteral("%1 %2").arg(Fixed2(lat), Fixed2(lon));
    // -1 means no hour examined yet, so that hour 0 is taken as the first candidate whatever its
    // distance.
    int closest = -1;
    for (int h = 0; h <= last; ++h) {
        const SingleLocHourRec& hr = ts.SingleLocHours[h];
        // Takes the hour only while the field still holds 73, so later hours cannot move it. Winds
        // of 30, 36, 52 and 40 kt at hours 0 to 3 give 1 for 34 kt and 2 for 50 kt.
        auto first = [&](int16_t& f, int kt) {
            if (f == 73 && hr.WindKt >= kt)
                f = static_cast<int16_t>(h);
        };
        // Overwritten at every hour that reaches the speed, so the last one stays. The winds of
        // the example above give 3 for 34 kt and 2 for 50 kt. A lull in between does not show in
        // the row.
        auto lastHour = [&](int16_t& e, int kt) {
            if (hr.WindKt >= kt)
                e = static_cast<int16_t>(h);
        };
        first(r.FirstHour34, 34);
        first(r.FirstHour50, 50);
        first(r.FirstHour64, 64);
        lastHour(r.EndHour34, 34);
        lastHour(r.EndHour50, 50);
        lastHour(r.EndHour64, 64);
        // A strict comparison keeps the earliest hour when the same peak occurs again; speed,
        // sector and hour are set together so that they describe one moment.
        if (hr.WindKt > r.PeakWindKt) {
            r.PeakWindKt = hr.WindKt;
            r.PeakWindSector = hr.WindDirSector;
            r.PeakWindHour = static_cast<int16_t>(h);
        }
        // Equal distances also keep the earlier hour.
        if (closest < 0 || hr.EyeDist < ts.SingleLocHours[closest].EyeDist)
            closest = h;
    }
    if (closest >= 0) {
        r.ClosestApchHour = static_cast<int16_t>(closest);
        r.ClosestApchNm = ts.SingleLocHours[closest].EyeDist;
        // The place is given first and the storm centre at the closest hour second. Exchanging
        // them would turn the printed direction around.
        const BearingResult b = ComputeBearing(lat, lon, ts.HourlyLat[closest], ts.HourlyLon[closest]);
        r.ClosestApchDir = ClosestApchDirText(b.Degrees, b.Compass);
    }
    out << CsvLine(kTimingHeader) << '\n' << CsvLine(TimingRow(r)) << '\n';
    return 0;
}
#endif

#if defined(PROBE_HAVE_EVAC) && defined(PROBE_HAVE_TRACK) && defined(PROBE_HAVE_BASEMAP)
// Direct-hit arrival and decision hours of every evacuation location, after
// the start-up reads of the county table and the evacuation data.
int RunEvac(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.size() != 1) {
        out << "message: evac takes one storm file\n";
        return 2;
    }
    if (!LoadStorm(state, args.positional[0], args.advisory, reporter) || !ComputeTrack(state, false, reporter))
        return 1;
    // Same order as the program's start-up: the county table first, then the evacuation data.
    GetCountyConfig(state.map, state.core.AppDir, state.core.Settings, state.evac.AlertEnabled, reporter);
    LoadEvacDataAtStartup(state, reporter);
    // Checked before the computation, so that a folder without evacuation data gives its own
    // message instead of an empty table.
    if (state.evac.EvacLocs.empty()) {
        reporter.Message(NoEvacDataMessage(state), MsgIcon::Exclamation);
        return 1;
    }
    // Writes the arrival and decision hours into the EvacLocs records that are printed next.
    if (!ComputeDirectHitTimesNow(state, reporter))
        return 1;
    out << CsvLine(
               {"state", "location", "scenario", "arrive34", "arrive50", "arrive64", "eye", "clearance", "decision"})
        << '\n';
    for (const EvacLocRec& loc : state.evac.EvacLocs) {
        // A location may have no clearance time for the present buffer setting; its field is then
        // left empty, which keeps it apart from a clearance of 0.
        const std::optional<int> clearance = ClearanceFor(loc, state.evac.UseSafetyBuffer == -1);
        out << CsvLine({loc.LocState, loc.LocName.trimmed(), loc.Scenario.trimmed(), Num(loc.Arrive34Hour),
                        Num(loc.Arrive50Hour), Num(loc.Arrive64Hour), Num(loc.EyeArriveHour),
                        clearance ? Num(*clearance) : QString(), Num(loc.DecisionHour)})
            << '\n';
    }
    return 0;
}
#endif

// The settings files a first start needs to open on the bundled storm, as the
// program itself writes them at exit: start-up on the defaults, the storm
// loaded as the storm used last, shut-down. The two files the program only
// reads are written with their default (empty) values.
int RunFirstStart(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.size() != 1) {
        out << "message: first-start takes the storm file to open first, relative to the program folder\n";
        return 2;
    }
    CoreState& core = state.core;
    RecordingReporter quiet;  // the missing-file messages of a first start are expected here
    // The values are kept to the end because EndProgram needs them again for the write-back.
    const StartupValues values = StartupInit(core, quiet);
    // Here a relative name belongs to the program folder, unlike the storm files of the other
    // commands.
    const QString path = ResolveAppPath(core.AppDir, args.positional[0]);
    core.ActiveBasin = BasinOfStormPath(path);
    SetBasinParameters(core.Basin, core.ActiveBasin, core.AppDir);
    StormLoadFlags flags;
    flags.OverlayListStorms = values.OverlayListStorms == -1;
    if (!LoadStormFile(core, path, quiet, flags).Loaded) {
        // The messages were held back so far. They are printed when the load fails, since the
        // cause is among them, together with those of the start-up.
        for (const QString& m : quiet.messages)
            out << "message: " << m << '\n';
        return 1;
    }
    Config2Settings& c2 = core.Settings.Config2;
    RecentFileRec& recent = c2.RecentFiles[1];
    // The names are padded or cut to the fixed widths of the settings record.
    recent.FileName = FixedWidth(QFileInfo(path).fileName(), kRecentFileNameWidth);
    // Points at the last record of the file, so the first start opens on the latest advisory.
    recent.Advy = static_cast<int16_t>(core.AdvyCount);
    recent.StormName = FixedWidth(core.AdvyRecs[core.AdvyCount].StormName, kStormNameWidth);
    recent.Basin = static_cast<int16_t>(core.ActiveBasin);
    c2.ActiveBasin = recent.Basin;
    // A new installation opens zoomed on the storm and raises no decision-time
    // alert until the user has chosen the location to watch.
    c2.InitialMapOption = 2;
    core.Settings.CountySelection.AlertEvacLoc = -1;
    // Range marks centred on New Orleans every 100 statute miles, so that
    // Toggle Range Marks shows rings around the bundled Gulf storms' landfalls
    // instead of hatching the whole map from 0N 0W.
    Config3Settings& c3 = core.Settings.Config3;
    c3.RangeCenterLat = 29.95f;
    c3.RangeCenterLon = 90.07f;
    c3.RangeMarkStep = 100;
    c3.RangeMileType = 1;
    // A short timeline, so that the single-location Timeline buttons have
    // rows to show; every action says it is a sample, not a plan. Landmarks
    // are stored as the setup window stores them (the first 14 characters of
    // the landmark's caption, blank padded), in the order its Sort gives.
    core.Settings.Timeline.Items = {
        {QStringLiteral(" Evac Decision"), 0, QStringLiteral("SAMPLE DATA: evacuation order for the coastal zone")},
        {QStringLiteral("34kt (39mph)  "), -12, QStringLiteral("SAMPLE DATA: close coastal parks and campgrounds")},
        {QStringLiteral("34kt (39mph)  "), -3, QStringLiteral("SAMPLE DATA: close bridges and causeways")},
        {QStringLiteral("64kt (74mph)  "), -1, QStringLiteral("SAMPLE DATA: first responders take shelter")},
        {QStringLiteral("  Eye         "), 6, QStringLiteral("SAMPLE DATA: damage assessment teams stand by")},
    };
    // The backup list is made equal to the current one, so the two agree from the first start.
    core.Settings.Overlays.OverlayListBackup = core.Settings.Overlays.OverlayList;
    // Everything set above is only in memory until this call writes it. The files below are
    // written after it.
    if (!EndProgram(core, values, reporter))
        return 1;
    // Read at every start, never written by the program.
    QStringList ftp3;
    // Each key gets a line with an empty value, such as "Alt Site Host: ". The order of the list
    // is the order of the lines in the file.
    for (const char* key :
         {"Remote WPac Data Dir", "Remote WPac Text Dir", "Alt Site Host", "Alt Remote Atl Data Dir",
          "Alt Remote Atl Text Dir", "Alt Remote Rain Dir", "Alt Remote EPac Data Dir", "Alt Remote EPac Text Dir",
          "Alt Remote CPac Data Dir", "Alt Remote CPac Text Dir", "Alt Remote WPac Data Dir",
          "Alt Remote WPac Text Dir", "Remote ETIS Dir", "Alt Remote ETIS Dir", "Remote SPac Data Dir",
          "Remote SPac Text Dir", "Alt Remote SPac Data Dir", "Alt Remote SPac Text Dir"})
        ftp3.append(QString::fromLatin1(key) + QStringLiteral(": "));
    QString error;
    // Read back after the shut-down has written its files, so the backup is a byte-for-byte copy
    // of what is then on disk.
    const auto overlays = ReadFileBytes(ResolveAppPath(core.AppDir, QStringLiteral("ovlylist.dat")));
    // The conditions are tested from left to right: the backup is written only when the first file
    // was written and the overlay list could be read.
    if (!WriteLegacyTextLines(ResolveAppPath(core.AppDir, QStringLiteral("ftpcfg3.dat")), ftp3, &error) || !overlays ||
        !WriteFileWhole(ResolveAppPath(core.AppDir, QStringLiteral("ovlylist.bak")), *overlays, &error)) {
        reporter.Message(QStringLiteral("The first-start settings could not be written: ") + error, MsgIcon::Critical);
        return 1;
    }
    out << CsvLine({"file"}) << '\n';
    // Lists everything in the folder with these endings, including files that were there before
    // the command ran.
    const QStringList written = QDir(core.AppDir).entryList({"*.dat", "*.bak", "*.cfg"}, QDir::Files, QDir::Name);
    for (const QString& f : written)
        out << CsvLine({f}) << '\n';
    return 0;
}

#ifdef PROBE_CAN_RENDER
// The map as the main window paints it: the program's settings and tables
// read as at start-up, the basin's base map and county table, the storm
// loaded, the full map of the basin on a canvas of the given size, and the
// standard redraw in the chosen display mode with every storm layer.
int RunRender(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    const QStringList wh = args.size.split('x');
    bool okW = false;
    bool okH = false;
    // The parts are converted only when the split gave exactly two. For 800x600 they are 800 and
    // 600; for 800 alone okW and okH stay false and the usage message follows.
    const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0;
    const int h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
    bool okMode = false;
    const int mode = args.mode.toInt(&okMode);
    // All arguments are checked before anything is loaded. The upper limit of 8000 bounds the
    // memory the canvas can take.
    if (args.positional.size() != 1 || args.outFile.isEmpty() || !okW || !okH || w < 100 || h < 100 || w > 8000 ||
        h > 8000 || !okMode || mode < 1 || mode > 9) {
        out << "message: render takes a storm file, --mode 1..9, --size WxH (100..8000) and --out FILE.png\n";
        return 2;
    }
    CoreState& core = state.core;
    RecordingReporter quiet;  // settings files the folder lacks are reported at start-up only
    // Runs before the storm is loaded, so that the basin and advisory chosen on the command line
    // replace those the settings name.
    StartupInit(core, quiet);
    if (!LoadStorm(state, args.positional[0], args.advisory, reporter))
        return 1;
    // The zoom limits, base map and counties all depend on the active basin, which LoadStorm has
    // just set.
    ApplyBasinZoomLimits(state.map, core.ActiveBasin);
    // Basin 5 has its map files read by a loader of its own.
    if (core.ActiveBasin == 5)
        LoadSPacMapFiles(state.map, core.AppDir, reporter);
    else
        LoadMapFiles(state.map, core.AppDir, reporter);
    GetCountyConfig(state.map, core.AppDir, core.Settings, state.evac.AlertEnabled, reporter);

    const QSize size(w, h);
    // There is no window to update, so the requests SetMapBoundaries makes of one go to this
    // object.
    RecordingMapHooks mapHooks;
    // Uses the same size as the canvas below; with another one the map would be fitted to the
    // wrong shape.
    SetMapBoundaries(mapmode::FullBasinMap, state.map, MapExtentsFromSettings(core.Settings, core.ActiveBasin),
                     MapExtentInputs{}, size, mapHooks);

    // Has to be set before the redraw, which draws in the mode it finds in the state.
    state.mainwindow.DisplayMode = static_cast<int16_t>(mode);
    PlotLayerRegistry layers;
    InstallSpecialDisplayStandIns(layers);
    InstallStormLayers(layers);
#ifdef PROBE_HAVE_EVAC_LAYERS
    InstallEvacuationLayers(layers, state.evac);
#endif
    // The track is not computed by an explicit call as in the other commands: these hooks let the
    // redraw do it.
    ComputingPlotHooks hooks;
    StormPlotter plotter(PlotView(state), layers, hooks, reporter);
    MapCanvas canvas(size);
    plotter.DoStandardPlot(canvas);
    // Tested after the redraw, since that is when the track exists. Without a track no image file
    // is written, even though the canvas may hold a base map.
    if (!state.track.HasTrack)
        return 1;
    if (!canvas.Image().save(args.outFile, "PNG")) {
        reporter.Message(QStringLiteral("The image ") + args.outFile + QStringLiteral(" could not be written"),
                         MsgIcon::Exclamation);
        return 1;
    }
    out << CsvLine({"file", "width", "height", "mode"}) << '\n';
    out << CsvLine({QFileInfo(args.outFile).fileName(), Num(w), Num(h), Num(mode)}) << '\n';
    return 0;
}
#endif

#ifdef PROBE_HAVE_DECODING
int RunDecode(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (args.positional.isEmpty() || args.positional.size() > 2) {
        out << "message: decode takes a forecast/advisory text and optionally its probability text\n";
        return 2;
    }
    // The probability text is optional; an empty path tells the decoder that there is none.
    QString prob = args.positional.size() == 2 ? QFileInfo(args.positional[1]).absoluteFilePath() : QString();
    const DecodeResult r =
        DecodeNHCAdvisory(state.core.AppDir, QFileInfo(args.positional[0]).absoluteFilePath(), prob, reporter);
    if (!r.Ok()) {
        // A text that is no advisory gets its message here. Other failures return 1 without a line
        // from this function.
        if (r.Status == DecodeStatus::NotDecoded)
            out << "message: The text holds no forecast/advisory\n";
        return 1;
    }
    out << CsvLine({"stormfile", "basin", "storm", "advisory"}) << '\n';
    // The storm file is printed relative to the program folder, so the output does not depend on
    // where that folder lies.
    out << CsvLine({QDir(state.core.AppDir).relativeFilePath(r.StormFile), Num(r.Basin), r.StormName.trimmed(),
                    r.AdvyNumberText.trimmed()})
        << '\n';
    return 0;
}
#endif
}  // namespace

// Options may stand before, between or after the other words. The first word that is no option is
// the command and the rest are its arguments, whose number each Run function checks. On failure p
// may be partly filled and error holds the text to show.
bool ParseProbeArgs(const QStringList& args, ProbeArgs* p, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next word as the option's value and moves i past it, so the loop does not see
        // it again. In "--mode 3 render" i goes from 0 to 1 here, and the loop continues at
        // render. The word is taken even if it starts with two dashes.
        auto value = [&](QString* into) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs a value\n%2").arg(a, kUsage);
                return false;
            }
            *into = args[++i];
            return true;
        };
        if (a == QLatin1String("--appdir")) {
            if (!value(&p->appDir))
                return false;
        } else if (a == QLatin1String("--advisory")) {
            QString v;
            if (!value(&v))
                return false;
            bool ok = false;
            p->advisory = v.toInt(&ok);
            // Zero is refused because the commands treat it as no advisory requested.
            if (!ok || p->advisory < 1) {
                *error = QStringLiteral("--advisory takes an advisory index from 1");
                return false;
            }
        } else if (a == QLatin1String("--five-day")) {
            p->fiveDay = true;
        } else if (a == QLatin1String("--mode")) {
            if (!value(&p->mode))
                return false;
        } else if (a == QLatin1String("--size")) {
            if (!value(&p->size))
                return false;
        } else if (a == QLatin1String("--out")) {
            if (!value(&p->outFile))
                return false;
        } else if (a.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unknown option %1\n%2").arg(a, kUsage);
            return false;
        } else if (p->command.isEmpty()) {
            p->command = a;
        } else {
            // A negative number has a single dash and therefore arrives here, where a command such
            // as point can judge its range itself.
            p->positional.append(a);
        }
    }
    // The program folder is required for every command, also for those that take no arguments.
    if (p->command.isEmpty() || p->appDir.isEmpty()) {
        *error = QString::fromLatin1(kUsage);
        return false;
    }
    if (!QFileInfo(p->appDir).isDir()) {
        *error = QStringLiteral("The program folder %1 does not exist").arg(p->appDir);
        return false;
    }
    return true;
}

// The start-up initialisation of the program folder as the program runs it
// (settings, tables, the clean-up of cut-off writes); prints the storm file
// the start would open.
static int RunStart(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (!args.positional.isEmpty()) {
        out << "message: start takes no arguments\n";
        return 2;
    }
    RecordingReporter quiet;  // settings files the folder lacks are reported at start-up only
    const StartupValues v = StartupInit(state.core, quiet);
    out << CsvLine({"stormfile"}) << '\n';
    // With no storm to open the row is an empty field, so the output keeps its header and one row.
    out << CsvLine({v.LastStormPath.isEmpty() ? QString() : QDir(state.core.AppDir).relativeFilePath(v.LastStormPath)})
        << '\n';
    return 0;
}

// File, Exit right after start-up: the settings files read at start-up and
// the county selection read with the county table are written back as the
// program's shut-down writes them; prints the files of the program folder.
static int RunExit(const ProbeArgs& args, ProgramState& state, QTextStream& out, Reporter& reporter)
{
    if (!args.positional.isEmpty()) {
        out << "message: exit takes no arguments\n";
        return 2;
    }
    CoreState& core = state.core;
    RecordingReporter quiet;  // settings files the folder lacks are reported at start-up only
    const StartupValues values = StartupInit(core, quiet);
    // Without the base map part the hooks keep their defaults, and the county selection is not
    // collected from a map.
    ShutdownHooks hooks;
#ifdef PROBE_HAVE_BASEMAP
    // The other commands pass the alert flag of the evacuation state; this one uses a local value,
    // as it loads no evacuation data.
    int16_t alert = -1;
    GetCountyConfig(state.map, core.AppDir, core.Settings, alert, quiet);
    // Both hooks capture locals by reference. They are meant to be called within EndProgram below,
    // while those locals still exist.
    hooks.StoreCountySelection = [&] {
        core.Settings.CountySelection = CollectCountySelection(state.map, core.Settings.CountySelection);
    };
    hooks.WriteCountySelection = [&](QString* error) {
        return WriteSelCnty(core.AppDir, state.map, core.Settings, error);
    };
#endif
    if (!EndProgram(core, values, reporter, hooks))
        return 1;
    out << CsvLine({"file"}) << '\n';
    // Backup files are not listed here, unlike in the output of first-start.
    for (const QString& f : QDir(core.AppDir).entryList({"*.dat", "*.cfg"}, QDir::Files, QDir::Name))
        out << CsvLine({f}) << '\n';
    return 0;
}

// Every call starts from a new ProgramState, so one command cannot influence the next. The parts a
// build lacks drop out of the chain of comparisons.
int RunProbeCommand(const ProbeArgs& args, QTextStream& out, ProbeReporter& reporter)
{
    ProgramState state;
    // Made absolute and cleaned once, so that paths built from it and paths made relative to it
    // agree, whatever the working directory.
    state.core.AppDir = QDir::cleanPath(QFileInfo(args.appDir).absoluteFilePath());
    const QString& c = args.command;
#ifdef PROBE_CAN_RENDER
    if (c == QLatin1String("render"))
        return RunRender(args, state, out, reporter);
#endif
    if (c == QLatin1String("first-start"))
        return RunFirstStart(args, state, out, reporter);
    if (c == QLatin1String("start"))
        return RunStart(args, state, out, reporter);
    if (c == QLatin1String("exit"))
        return RunExit(args, state, out, reporter);
#ifdef PROBE_HAVE_DECODING
    if (c == QLatin1String("decode"))
        return RunDecode(args, state, out, reporter);
#endif
#ifdef PROBE_HAVE_TRACK
    if (c == QLatin1String("track"))
        return RunTrack(args, state, out, reporter);
#endif
#if defined(PROBE_HAVE_TRACK) && defined(PROBE_HAVE_BASEMAP)
    if (c == QLatin1String("timing"))
        return RunTiming(args, state, out, reporter);
    if (c == QLatin1String("point"))
        return RunPoint(args, state, out, reporter);
#endif
#if defined(PROBE_HAVE_EVAC) && defined(PROBE_HAVE_TRACK) && defined(PROBE_HAVE_BASEMAP)
    if (c == QLatin1String("evac"))
        return RunEvac(args, state, out, reporter);
#endif
    // A known command gets this far only when its branch above was not compiled in. A new optional
    // command has to be added to this list too, or a build without it would call it unknown.
    if (c == QLatin1String("decode") || c == QLatin1String("track") || c == QLatin1String("timing") ||
        c == QLatin1String("point") || c == QLatin1String("evac") || c == QLatin1String("render"))
        return Unavailable(args, out);
    out << "message: Unknown command " << c << '\n' << kUsage << '\n';
    return 2;
}
