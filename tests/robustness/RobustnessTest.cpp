// Every reader of outside files, fed damaged copies of the shipped program
// folder and of real advisory texts: truncated, bytes flipped, counts made
// huge or negative, lines removed or doubled, CR LF turned into LF. A reader
// must end (no crash, no read past a bound under the sanitizers), return a
// failure or a whole result, leave what was loaded before as it was where it
// promises so, and speak only through the Reporter.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/StormFile.h"
#include "support/TestSupport.h"

#ifdef HAVE_MAROVANE_BASEMAP
#include "basemap/CountyConfig.h"
#include "basemap/GeographyLoader.h"
#include "basemap/MapState.h"
#endif
#ifdef HAVE_MAROVANE_EVACUATION
#include "evacuation/EvacDataReader.h"
#endif
#ifdef HAVE_MAROVANE_DECODING
#include "decoding/AdvisoryDecoder.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "decoding/JtwcWarningReader.h"
#endif

namespace {

// One damaged copy with a description of the damage, which the tests put into the failure trace.
struct Variant {
    std::string name;
    QByteArray bytes;
};

// Deterministic damaged copies of bytes; at most maxCount of them, spread
// over every kind of damage.
std::vector<Variant> DamagedCopies(const QByteArray& bytes, int maxCount, unsigned seed = 20050829)
{
    // Each kind of damage starts again from the untouched bytes, so a copy carries one defect and
    // its name says which. Copies are added kind by kind, and the thinning near the end relies on
    // that order.
    std::vector<Variant> out;
    // A fixed seed repeats the same copies on every run with the same library, so a failing name
    // can be reproduced.
    std::mt19937 rng(seed);
    const int n = static_cast<int>(bytes.size());
    // The number of copies for one kind of damage, at least 4: a limit of 200 gives 33, and a
    // limit of 6 gives 4.
    const int share = std::max(4, maxCount / 6);

    // Truncated at many lengths, the first few and the last few included.
    std::vector<int> cuts{0, 1, 2, 3, n / 2, n - 1, n - 2, n - 3};
    // Evenly spaced cuts; 1000 bytes and a share of 4 give 250, 500 and 750. The product is formed
    // in 64 bits because length times index can exceed an int for a large file.
    for (int i = 1; i < share; ++i)
        cuts.push_back(static_cast<int>(static_cast<long long>(n) * i / share));
    // Sorted first because unique removes only neighbouring duplicates, which short input produces
    // in number.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // Drops cuts that fall outside the file. For a single byte the list holds -2, -1, 0, 1, 2 and
    // 3, and just the cut at 0 remains.
    for (int c : cuts)
        if (c >= 0 && c < n)
            out.push_back({"truncated at " + std::to_string(c), bytes.left(c)});

    // Single bytes flipped.
    if (n > 0) {
        // Both bounds are included, hence n - 1. The check for n > 0 matters, since an upper bound
        // below the lower one is undefined.
        std::uniform_int_distribution<int> at(0, n - 1);
        // A mask for the whole byte, not a bit number. It starts at 1 because a mask of 0 would
        // leave the byte unchanged.
        std::uniform_int_distribution<int> bit(1, 255);
        for (int i = 0; i < share * 2; ++i) {
            QByteArray b = bytes;
            const int off = at(rng);
            b[off] = static_cast<char>(static_cast<unsigned char>(b[off]) ^ bit(rng));
            out.push_back({"byte " + std::to_string(off) + " flipped", b});
        }
    }

    // A number replaced by a huge or negative one.
    static const QRegularExpression number(QStringLiteral("-?[0-9]+"));
    // Latin-1 turns each byte into one character, so the positions of the matches can be used as
    // byte offsets.
    const QString latin = QString::fromLatin1(bytes);
    std::vector<std::pair<int, int>> numbers;
    for (auto it = number.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        numbers.emplace_back(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()));
    }
    // Values around the limits of common integer types: 32768 is one too many for a signed 16-bit
    // number and 2147483648 for a signed 32-bit one. The others are plain large, negative or zero.
    static const char* const kBad[] = {"99999999", "-1", "2147483648", "-32768", "32768", "-99999999", "0"};
    if (!numbers.empty()) {
        std::vector<int> picks;
        // Takes the first eight numbers, or fewer if the file has fewer.
        for (int i = 0; i < std::min<int>(8, numbers.size()); ++i)
            picks.push_back(i);  // the header counts come first
        std::uniform_int_distribution<int> pick(0, static_cast<int>(numbers.size()) - 1);
        // The rest are drawn at random up to the share and may repeat. With a share of 4 the loop
        // does not run, and all eight leading numbers stay.
        while (static_cast<int>(picks.size()) < share)
            picks.push_back(pick(rng));
        for (size_t i = 0; i < picks.size(); ++i) {
            const auto [start, len] = numbers[picks[i]];
            // Cycles through the seven values, so the eighth pick gets the first value again.
            const char* bad = kBad[i % std::size(kBad)];
            QByteArray b = bytes;
            // The replacement may be longer or shorter than the number, which moves everything
            // behind it. The offsets stay right because b is a fresh copy.
            b.replace(start, len, bad);
            out.push_back({"number at " + std::to_string(start) + " made " + bad, b});
        }
    }

    // Lines removed or doubled.
    QList<QByteArray> lines = bytes.split('\n');
    // Input without a line feed comes back as a single piece, and removing or doubling that would
    // not be line damage.
    if (lines.size() > 1) {
        std::uniform_int_distribution<int> line(0, static_cast<int>(lines.size()) - 1);
        for (int i = 0; i < share; ++i) {
            const int at = i < 3 ? std::min<int>(i, static_cast<int>(lines.size()) - 1) : line(rng);
            QList<QByteArray> l = lines;
            const bool remove = (i % 2) == 0;
            if (remove)
                l.removeAt(at);
            else
                l.insert(at, l[at]);
            out.push_back(
                {std::string(remove ? "line " : "line doubled ") + std::to_string(at) + (remove ? " removed" : ""),
                 l.join('\n')});
        }
    }

    // CR LF turned into LF; also a file of CR only.
    QByteArray lf = bytes;
    // The split above left the CR at the end of each line, so the other copies keep their line
    // ends and this one alone tests bare LF.
    lf.replace("\r\n", "\n");
    out.push_back({"CR LF made LF", lf});
    // Made from the LF copy; starting from the original would turn each CR LF into two CRs.
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    out.push_back({"LF made CR", cr});

    if (static_cast<int>(out.size()) > maxCount) {
        // Keep a spread of every kind: every k-th variant plus the line-end ones.
        std::vector<Variant> kept;
        // The last two entries are set aside, and the remaining places are spread over the others.
        // With 32 copies and a limit of 6 the step is 30 / 4 = 7.5, which picks 0, 7, 15 and 22.
        // The limit has to be above 2.
        const double step = static_cast<double>(out.size() - 2) / (maxCount - 2);
        for (int i = 0; i < maxCount - 2; ++i)
            kept.push_back(out[static_cast<size_t>(i * step)]);
        // The two line-end copies were added last, so they are found by position. A new kind of
        // damage has to be added before them.
        kept.push_back(out[out.size() - 2]);
        kept.push_back(out.back());
        out.swap(kept);
    }

    // Every line after the first repeated: a file growing past any count it announces or any table limit.
    if (lines.size() > 1) {
        // The first line stays single because it may hold a count. 101 pieces become 1 + 8 * 100 =
        // 801.
        QList<QByteArray> many{lines.first()};
        for (int r = 0; r < 8; ++r)
            many.append(lines.mid(1));
        // Added after the thinning so that it cannot be dropped; it therefore comes on top of the
        // limit.
        out.push_back({"every line after the first eight times", many.join('\n')});
    }
    return out;
}

QByteArray Shipped(const QString& relative)
{
    // Reads from the source folder and not from a test's temporary copy, so the bytes are intact
    // even while that copy holds damaged files.
    return testsupport::ReadAll(QDir(testsupport::SourceAppDir()).filePath(relative));
}

// --- Storm files ------------------------------------------------------------

// What the loader promises not to change on a failure.
struct StormSnapshot {
    // The number of advisories, the active one and the file name are kept beside the encoded
    // records, so a half-finished load shows up in any of them.
    int count = 0;
    int active = 0;
    QString file;
    std::vector<QByteArray> lines;
    bool operator==(const StormSnapshot&) const = default;
};

// Turns each record back into its file line, so two states can be compared as text. A record that
// cannot be encoded gets a fixed word instead of ending the comparison.
StormSnapshot Snap(const CoreState& core)
{
    StormSnapshot s{core.AdvyCount, core.ActiveAdvy, core.ActiveStormFile, {}};
    for (int i = 1; i <= core.AdvyCount; ++i)
        s.lines.push_back(EncodeAdvyLine(core.AdvyRecs[i]).value_or("unencodable"));
    return s;
}

// Each copy goes through the parser alone and then through the loader on top of a loaded storm. On
// failure the old storm has to survive whole; on success the loader has to agree with the parser.
TEST(StormFileRobustness, DamagedKatrinaNeverCrashesAndKeepsTheLoadedStorm)
{
    const QByteArray good = Shipped(QStringLiteral("data/K_2005.STM"));
    ASSERT_FALSE(good.isEmpty());
    testsupport::TempAppDir dir(true);

    CoreState core;
    RecordingReporter loadRep;
    ASSERT_TRUE(LoadStormFile(core, dir.File(QStringLiteral("data/K_2005.STM")), loadRep).Loaded);
    // Makes sure there is a real storm to lose, since keeping an empty one would prove little.
    ASSERT_GT(core.AdvyCount, 20);

    // A different name from the loaded storm's file, so a failed load that had already changed the
    // active file would show in the snapshot.
    const QString path = dir.File(QStringLiteral("data/B_2005.STM"));
    for (const Variant& v : DamagedCopies(good, 200)) {
        SCOPED_TRACE(v.name);
        const StormFileParse parse = ParseStormFile(v.bytes, 2005);
        if (parse.Ok) {
            EXPECT_GE(parse.Count, 0);
            EXPECT_LE(parse.Count, kMaxAdvys);
            // A successful parse returns the full table whatever the count, with one extra entry
            // because advisories count from 1.
            EXPECT_EQ(static_cast<int>(parse.Recs.size()), kMaxAdvys + 1);
        } else {
            EXPECT_EQ(parse.Count, 0);
        }

        // A fresh copy of the loaded storm, so a successful load of one damaged file does not
        // become the starting point of the next.
        CoreState copy = core;
        const StormSnapshot before = Snap(copy);
        testsupport::WriteAll(path, v.bytes);
        RecordingReporter rep;
        const StormLoadOutcome out = LoadStormFile(copy, path, rep);
        if (!out.Loaded) {
            EXPECT_EQ(Snap(copy), before);
            // Exactly one message for a failure. This is an ASSERT because the next line reads the
            // first message and must not run on an empty list.
            ASSERT_EQ(rep.messages.size(), 1);
            EXPECT_TRUE(rep.messages[0].startsWith(QStringLiteral("The file "))) << rep.messages[0].toStdString();
        } else {
            // Both read the same bytes, so the counts have to match.
            EXPECT_EQ(copy.AdvyCount, parse.Count);
            // The active advisory lies between 1 and the count, or is 0 when the file holds none.
            EXPECT_GE(copy.ActiveAdvy, copy.AdvyCount > 0 ? 1 : 0);
            EXPECT_LE(copy.ActiveAdvy, copy.AdvyCount);
        }
    }
}

// --- Settings files -----------------------------------------------------------

using SettingsReader = SettingsFileStatus (*)(const QString&, ProgramSettings&, Reporter&);

// Pairs a file name with the function that reads it. The shared signature lets one loop serve all
// the settings files.
struct SettingsCase {
    const char* file;
    SettingsReader read;
};

// Compares the settings group by group. A group added to the settings has to be added here too, or
// a change to it by a failed read goes unnoticed.
bool SameValues(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.Config2 == b.Config2 && a.Config3 == b.Config3 && a.Timeline == b.Timeline &&
           a.DownloadProfile == b.DownloadProfile && a.WindTags == b.WindTags &&
           a.CountySelection == b.CountySelection && a.Ftp == b.Ftp && a.FtpAlt == b.FtpAlt &&
           a.FtpFirewall == b.FtpFirewall && a.DefaultDirs == b.DefaultDirs && a.Colors == b.Colors &&
           a.ShelterPrint == b.ShelterPrint && a.Overlays == b.Overlays;
}

// The table serves twice: it fills the starting values in this order, and it names the files to be
// damaged one at a time.
const SettingsCase kSettingsCases[] = {
    {"config2.dat", ReadConfig2},          {"config3.dat", ReadConfig3},       {"timeline.dat", ReadTimeline},
    {"dnldprof.dat", ReadDownloadProfile}, {"windtag2.dat", ReadWindTags},     {"ftpcfg2.dat", ReadFtpConfig2},
    {"ftpcfg3.dat", ReadFtpConfig3},       {"ftpcfg4.dat", ReadFtpConfig4},    {"defdirs2.dat", ReadDefaultDirs},
    {"colcfg2.dat", ReadColors},           {"shelprnt.dat", ReadShelterPrint}, {"ovlylist.dat", ReadOverlayList},
    {"selcnty2.dat", ReadCountySelection},
};

// A read that reports anything but Loaded has to leave the settings as they were and say so. For a
// successful read the values are not checked, since damage can still yield a valid file.
TEST(SettingsRobustness, DamagedSettingsFilesKeepTheValuesInMemory)
{
    testsupport::TempAppDir dir(true);
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.file);
        const QByteArray good = Shipped(QString::fromLatin1(c.file));
        ASSERT_FALSE(good.isEmpty());
        // The values of the whole shipped folder, as start-up leaves them.
        ProgramSettings loaded;
        RecordingReporter startRep;
        // Runs all readers, not just the one under test, so a failed read that resets some other
        // group is noticed as well.
        for (const SettingsCase& all : kSettingsCases)
            all.read(dir.Path(), loaded, startRep);

        for (const Variant& v : DamagedCopies(good, 200)) {
            SCOPED_TRACE(v.name);
            testsupport::WriteAll(dir.File(QString::fromLatin1(c.file)), v.bytes);
            // Starts from the loaded values again, so an earlier copy that was accepted has no
            // influence.
            ProgramSettings s = loaded;
            RecordingReporter rep;
            const SettingsFileStatus st = c.read(dir.Path(), s, rep);
            if (st != SettingsFileStatus::Loaded) {
                EXPECT_TRUE(SameValues(s, loaded));
                EXPECT_FALSE(rep.messages.isEmpty());
            }
        }
        // Puts the good file back, because the next case loads its starting values from this same
        // folder.
        testsupport::WriteAll(dir.File(QString::fromLatin1(c.file)), good);
    }
}

// --- Reference tables -----------------------------------------------------------

TEST(ReferenceTablesRobustness, DamagedTablesStayAsTheyWere)
{
    // Both tables are read by one call, so damage to one file also tests that the other table is
    // not left half changed.
    testsupport::TempAppDir dir(true);
    ReferenceTables loaded;
    RecordingReporter startRep;
    ASSERT_TRUE(LoadReferenceTables(dir.Path(), loaded, startRep));

    struct Case {
        const char* file;
        int count;
    };
    // The second number is the limit of damaged copies for that file.
    for (const Case c : {Case{"problocs.dat", 200}, Case{"warnloc2.dat", 80}}) {
        SCOPED_TRACE(c.file);
        const QByteArray good = Shipped(QString::fromLatin1(c.file));
        for (const Variant& v : DamagedCopies(good, c.count)) {
            SCOPED_TRACE(v.name);
            testsupport::WriteAll(dir.File(QString::fromLatin1(c.file)), v.bytes);
            ReferenceTables t = loaded;
            RecordingReporter rep;
            if (!LoadReferenceTables(dir.Path(), t, rep)) {
                // The other file is the shipped one: what it loads equals what was there.
                EXPECT_TRUE(t == loaded);
                // A failure has to be reported and not just returned.
                EXPECT_FALSE(rep.messages.isEmpty());
            }
        }
        // Restored so that the next case has one damaged file and not two.
        testsupport::WriteAll(dir.File(QString::fromLatin1(c.file)), good);
    }
}

#ifdef HAVE_MAROVANE_BASEMAP
// --- Geography and the county table ------------------------------------------------

bool SameGeo(const GeographySet& a, const GeographySet& b)
{
    // Place names are compared by number alone, the other parts by their contents.
    return a.Land == b.Land && a.Water == b.Water && a.States == b.States && a.CountyLines == b.CountyLines &&
           a.PlaceNames.size() == b.PlaceNames.size() && a.SouthPacific == b.SouthPacific;
}

// Damaged files go through the single-file reader, and a share of them through the loader that
// reads the map as a set. When the loader fails, the geography in memory has to be unchanged.
TEST(GeographyRobustness, DamagedMapFilesLeaveTheMapInMemory)
{
    testsupport::TempAppDir dir(true);
    MapState loaded;
    RecordingReporter startRep;
    ASSERT_TRUE(LoadMapFiles(loaded, dir.Path(), startRep));

    struct Case {
        const char* file;
        // Chooses the loader for the whole-set check, because the South Pacific files have one of
        // their own.
        bool southPacific;
        GeoFileKind kind;
        bool isLand;
        int count;  // copies read alone
        // With 40, copies 0, 40, 80 and so on go through the loader; with 1 each copy does.
        int every;  // every so many of them also through the whole loader
    };
    // The big outline files are slow to read: few copies of them, each read
    // through the whole loader; the small ones alone, with a share loaded whole.
    const Case cases[] = {
        {"names.dat", false, GeoFileKind::Names, false, 200, 40},
        {"water.dat", false, GeoFileKind::Polygons, false, 200, 40},
        {"namespac.dat", true, GeoFileKind::Names, false, 200, 40},
        {"statspac.dat", true, GeoFileKind::Polygons, false, 100, 25},
        {"land.dat", false, GeoFileKind::Polygons, true, 6, 1},
        {"states.dat", false, GeoFileKind::Polygons, false, 6, 1},
        {"counties.dat", false, GeoFileKind::CountyOutlines, false, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray good = Shipped(QString::fromLatin1(c.file));
        ASSERT_FALSE(good.isEmpty());
        const QString path = dir.File(QString::fromLatin1(c.file));
        int i = 0;
        for (const Variant& v : DamagedCopies(good, c.count)) {
            SCOPED_TRACE(v.name);
            testsupport::WriteAll(path, v.bytes);
            if (c.kind == GeoFileKind::Names) {
                if (const auto names = ReadGeoNameFile(path)) {
                    // However many names a damaged file announces or repeats, the result has to
                    // stay within the table limit. Outlines have no such check here; reading them
                    // just has to end.
                    EXPECT_LE(static_cast<int>(names->size()), kMaxGeoRecords);
                }
            } else if (const auto polys = ReadGeoPolyFile(path, c.kind, c.isLand)) {
                (void)polys;
            }
            // The counter is raised in the test itself, so it also advances for the copies skipped
            // here. Copy 0 is among those loaded.
            if (i++ % c.every != 0)
                continue;
            MapState m = loaded;
            RecordingReporter rep;
            const bool ok = c.southPacific ? LoadSPacMapFiles(m, dir.Path(), rep) : LoadMapFiles(m, dir.Path(), rep);
            if (!ok) {
                EXPECT_TRUE(SameGeo(m.Geo, loaded.Geo));
                EXPECT_FALSE(rep.messages.isEmpty());
            }
        }
        // The loader reads several files at once, so a damaged one left behind would upset the
        // following cases.
        testsupport::WriteAll(path, good);
    }
}

// The edge reader's own result decides what the configuration has to show for the same bytes: no
// counties and a message, or a table that is consistent in itself.
TEST(CountyTableRobustness, DamagedCtyEdgesGivesAWholeTableOrNone)
{
    testsupport::TempAppDir dir(true);
    const QByteArray good = Shipped(QStringLiteral("ctyedges.dat"));
    ASSERT_FALSE(good.isEmpty());
    for (const Variant& v : DamagedCopies(good, 200)) {
        SCOPED_TRACE(v.name);
        testsupport::WriteAll(dir.File(QStringLiteral("ctyedges.dat")), v.bytes);
        const auto table = ReadCtyEdges(dir.File(QStringLiteral("ctyedges.dat")));
        // Starts empty, so a count of 0 after a failure means that no part of the table got in.
        MapState m;
        ProgramSettings settings;
        int16_t alert = -1;
        RecordingReporter rep;
        GetCountyConfig(m, dir.Path(), settings, alert, rep);
        if (!table) {
            EXPECT_EQ(m.CountyCount(), 0);
            EXPECT_FALSE(rep.messages.isEmpty());
        } else {
            // The set-up list has to run parallel to the county list.
            EXPECT_EQ(static_cast<int>(m.SetupCounties.size()), m.CountyCount());
            for (const CountyRec& c : m.Counties) {
                // State numbers count from 1 and serve as an index, so one outside the state list
                // would lead to a read past its end.
                EXPECT_GE(c.StateIdx, 1);
                EXPECT_LE(c.StateIdx, m.StateCount());
            }
        }
    }
}
#endif

#ifdef HAVE_MAROVANE_EVACUATION
// --- Evacuation data --------------------------------------------------------------

TEST(EvacDataRobustness, DamagedClearanceAndFacilityFiles)
{
    testsupport::TempAppDir dir(true);
    const QString evacDir = dir.File(QStringLiteral("evacdata"));
    // Sorted by name so that the files are taken in the same order on every system.
    const QStringList files =
        QDir(evacDir).entryList({QStringLiteral("*.ctt"), QStringLiteral("*.fac")}, QDir::Files, QDir::Name);
    // Without files the loop would not run and the test would pass without having tested anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QString path = QDir(evacDir).filePath(f);
        const QByteArray good = testsupport::ReadAll(path);
        const bool facility = f.endsWith(QStringLiteral(".fac"));
        int i = 0;
        // Facility files get more copies than clearance files, whose result is not examined beyond
        // the reading itself.
        for (const Variant& v : DamagedCopies(good, facility ? 200 : 60)) {
            SCOPED_TRACE(v.name);
            testsupport::WriteAll(path, v.bytes);
            if (facility) {
                if (const auto d = ReadFacilityFile(path)) {
                    for (const EvacLocRec& loc : d->Locations) {
                        // Facility numbers count from 0 here and have to point into the list read
                        // from the same file, whatever counts were damaged.
                        EXPECT_GE(loc.FacilityIndex, 0);
                        EXPECT_LT(loc.FacilityIndex, static_cast<int>(d->Facilities.size()));
                    }
                }
            } else {
                (void)ReadClearanceTimeFile(path);
            }
            // The whole folder now and then: messages through the reporter only.
            if (i++ % 10 == 0) {
                // A new state each time, so nothing from an earlier folder read can hide a
                // failure.
                EvacState evac;
                RecordingReporter rep;
                (void)GetEvacData(evac, dir.Path(), {}, {StateRec{}}, rep);
                // One damaged file may cause one message at most, although the call reads the
                // whole folder.
                EXPECT_LE(rep.messages.size(), 1);
            }
        }
        testsupport::WriteAll(path, good);
    }
}
#endif

#ifdef HAVE_MAROVANE_DECODING
// --- Advisory texts ------------------------------------------------------------------

QStringList SplitLines(const QByteArray& bytes)
{
    // A lone CR is left in place, so the copy with CR line ends reaches the parser as one long
    // line.
    QString text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

// A parse gives a whole result or none. Copies 0, 4, 8 and so on are also decoded from a file into
// the program folder.
TEST(AdvisoryRobustness, DamagedForecastAdvisoriesDecodeWholeOrNotAtAll)
{
    REQUIRE_CORPUS();
    const QStringList texts{QStringLiteral("advisories/katrina-2005/al122005.fstadv.026.txt"),
                            QStringLiteral("advisories/laura-2020/al132020.fstadv.020.txt")};
    testsupport::TempAppDir dir(true);
    const QString faPath = dir.File(QStringLiteral("fa.txt"));
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QByteArray good = testsupport::ReadAll(testsupport::CorpusFile(t));
        // A text that is missing or empty is passed over instead of failing the test.
        if (good.isEmpty())
            continue;
        {
            RecordingReporter rep;
            // The intact text has to parse first; otherwise rejecting damaged copies would say
            // nothing.
            ASSERT_TRUE(ParseForecastAdvisoryLines(SplitLines(good), faPath, rep).has_value());
        }
        int i = 0;
        for (const Variant& v : DamagedCopies(good, 200)) {
            SCOPED_TRACE(v.name);
            RecordingReporter rep;
            QString shown;
            const auto parsed = ParseForecastAdvisoryLines(SplitLines(v.bytes), faPath, rep, &shown);
            if (!parsed) {
                // After a failed parse the reported message and the text handed back through shown
                // go together: both are there or neither is.
                EXPECT_EQ(rep.messages.isEmpty(), shown.isEmpty());
            }
            // The whole decode into the program folder for a share of them.
            if (i++ % 4 == 0) {
                // The decoder takes a path, so the damaged bytes have to be on disk first. The
                // folder is not reset in between, so later copies may meet what earlier decodes
                // left there.
                testsupport::WriteAll(faPath, v.bytes);
                QString probPath;
                RecordingReporter decodeRep(true);
                const DecodeResult r = DecodeNHCAdvisory(dir.Path(), faPath, probPath, decodeRep);
                if (r.Ok()) {
                    // Success promises that the storm file it names exists.
                    EXPECT_TRUE(QFile::exists(r.StormFile));
                }
                // Only the status Failed requires a message; the check leaves other results
                // without one alone.
                if (r.Status == DecodeStatus::Failed) {
                    EXPECT_FALSE(decodeRep.messages.isEmpty());
                }
            }
        }
    }
}

// The warning is built in memory, so this test needs no corpus. It holds the pieces that damage
// should hit: a header, a position, wind radii by quadrant and in a single value, and two forecast
// times.
QByteArray JtwcWarningText()
{
    const char* const lines[] = {
        "WTPN31 PGTW 010300",
        "MSGID/GENADMIN/JOINT TYPHOON WRNCEN PEARL HARBOR HI//",
        "SUBJ/TROPICAL STORM 05W (FIVE) WARNING NR 012//",
        "REF/A/MSG/JOINT TYPHOON WRNCEN PEARL HARBOR HI/302151ZAUG2005//",
        "RMKS/",
        "1. TROPICAL STORM 05W (FIVE) WARNING NR 012",
        "   01 ACTIVE TROPICAL CYCLONE IN NORTHWESTPAC",
        "   MAX SUSTAINED WINDS BASED ON ONE-MINUTE AVERAGE",
        "    ---",
        "   WARNING POSITION:",
        "   010000Z --- NEAR 13.3N 143.6E",
        "     MOVEMENT PAST SIX HOURS - 290 DEGREES AT 11 KTS",
        "     POSITION ACCURATE TO WITHIN 030 NM",
        "   PRESENT WIND DISTRIBUTION:",
        "   MAX SUSTAINED WINDS - 050 KT, GUSTS 065 KT",
        "   RADIUS OF 034 KT WINDS - 070 NM NORTHEAST QUADRANT",
        "                            060 NM SOUTHEAST QUADRANT",
        "                            050 NM SOUTHWEST QUADRANT",
        "                            065 NM NORTHWEST QUADRANT",
        "    ---",
        "   FORECASTS:",
        "   12 HRS, VALID AT:",
        "   011200Z --- 14.0N 142.3E",
        "   MAX SUSTAINED WINDS - 055 KT, GUSTS 070 KT",
        "   RADIUS OF 034 KT WINDS - 080 NM",
        "    ---",
        "   24 HRS, VALID AT:",
        "   020000Z --- 14.6N 141.0E",
        "   MAX SUSTAINED WINDS - 060 KT, GUSTS 075 KT",
        "    ---",
        "REMARKS:",
        "010300Z POSITION NEAR 13.4N 143.3E.",
        "NNNN",
    };
    QByteArray b;
    // Lines end in CR LF as in the shipped files, which gives the line-end copies something to
    // change.
    for (const char* l : lines)
        b += QByteArray(l) + "\r\n";
    return b;
}

// The same contract as for the forecast advisories, checked on the parser alone. The path is
// passed along with the lines, and the test writes no file there.
TEST(AdvisoryRobustness, DamagedJtwcWarningsParseWholeOrNotAtAll)
{
    const QByteArray good = JtwcWarningText();
    {
        RecordingReporter rep;
        // Proves that the built-in text is valid; the reporter's messages are printed if it is
        // not.
        ASSERT_TRUE(ParseJTWCWarningLines(SplitLines(good), QStringLiteral("/tmp/w.txt"), rep).has_value())
            << rep.messages.join(QLatin1Char('|')).toStdString();
    }
    for (const Variant& v : DamagedCopies(good, 200)) {
        SCOPED_TRACE(v.name);
        RecordingReporter rep;
        QString shown;
        const auto parsed = ParseJTWCWarningLines(SplitLines(v.bytes), QStringLiteral("/tmp/w.txt"), rep, &shown);
        if (!parsed) {
            // Again both or neither, so a rejected warning cannot leave a message without its text
            // or a text without its message.
            EXPECT_EQ(rep.messages.isEmpty(), shown.isEmpty());
        }
    }
}
#endif

}  // namespace
