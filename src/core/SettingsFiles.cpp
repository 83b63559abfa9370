/*
 * Loads and saves the settings groups of ProgramSettings from small files whose items stand in a
 * fixed order. A reader passes its path, group and parse function to ReadGroup, which pulls items
 * through Reads and commits the group as a whole or not at all. A writer asks KeepDamaged whether
 * an unreadable file stays untouched, then fills an ItemWriter and saves it. The two sides share
 * the status and the snapshot in s.Damaged, so a write depends on how the earlier read ended.
 * Field order is the format: reader and writer must change together. Tide anomaly and pick files
 * bypass the groups and return optionals.
 */
#include "core/SettingsFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"

namespace {

// Largest count of list entries a settings file may announce.
constexpr int kMaxListCount = 10000;

// Sequential reads of one file; the first failed item marks the file damaged
// and later reads return neutral values that are never used.
class Reads {
public:
    // Holds a reference, so the ItemReader must outlive this object; the callers keep it in a
    // local optional declared just before.
    explicit Reads(ItemReader& in) : in_(in) {}
    bool Ok() const { return ok_; }
    // Lets a parse function reject a value that was read correctly but makes no sense, with the
    // same effect as a failed item.
    void Fail() { ok_ = false; }

    // Both bounds are inclusive. Int(1, 11) accepts 1 and 11, while 12 marks the file damaged. The
    // 0 returned on failure may itself lie outside the range, so it must not reach a live group.
    int16_t Int(int lo = std::numeric_limits<int16_t>::min(), int hi = std::numeric_limits<int16_t>::max())
    {
        // Once ok_ is false the reader is no longer touched, so a failure cannot be undone by a
        // later item that happens to parse.
        const auto v = ok_ ? in_.Int16() : std::nullopt;
        if (!v || *v < lo || *v > hi) {
            ok_ = false;
            return 0;
        }
        return *v;
    }
    // A count of 0 is valid and gives an empty list. A negative or too large one fails and returns
    // 0, which also keeps the caller's loop from starting. The upper limit stops a corrupt number
    // from driving a huge read.
    int32_t Count(int hi = kMaxListCount)
    {
        const auto v = ok_ ? in_.Int32() : std::nullopt;
        if (!v || *v < 0 || *v > hi) {
            ok_ = false;
            return 0;
        }
        return *v;
    }
    // Magnitudes beyond the float range fail before the cast, because converting such a value to
    // float is undefined in C++. For example 1e39 is refused, as float ends near 3.4e38.
    float Real()
    {
        const auto v = ok_ ? in_.Real() : std::nullopt;
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) {
            ok_ = false;
            return 0.0f;
        }
        return static_cast<float>(*v);
    }
    int16_t Flag()
    {
        const auto v = ok_ ? in_.Flag() : std::nullopt;
        if (!v) {
            ok_ = false;
            return 0;
        }
        return *v;
    }
    QString Text()
    {
        const auto v = ok_ ? in_.Text() : std::nullopt;
        if (!v) {
            ok_ = false;
            return {};
        }
        return *v;
    }
    // Counterpart of PrintText in the writers, just as Text is the counterpart of their Text and
    // FixedText. A field has to use the matching pair on both sides.
    QString Line()
    {
        const auto v = ok_ ? in_.Line() : std::nullopt;
        if (!v) {
            ok_ = false;
            return {};
        }
        return *v;
    }
    // Takes any 32-bit value, for numbers that are kept as read and checked where they are used,
    // such as the county indices.
    int32_t Long()
    {
        const auto v = ok_ ? in_.Int32() : std::nullopt;
        if (!v) {
            ok_ = false;
            return 0;
        }
        return *v;
    }
    // Separate statements fix the order of the four reads, which must match the free function
    // Extent that writes them. A failure part way leaves zeros in the rest, and the caller notices
    // it through Ok().
    MapExtent Extent()
    {
        MapExtent e;
        e.TopLat = Real();
        e.LeftLon = Real();
        e.BottomLat = Real();
        e.RightLon = Real();
        return e;
    }

private:
    ItemReader& in_;
    bool ok_ = true;
};

void ReportSettingsFile(Reporter& reporter, const QString& path)
{
    reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded- one will be created"),
                     MsgIcon::Exclamation);
}

// Reads one settings file: parse(reads, value) fills a copy of the group;
// the group is replaced only when the whole parse succeeded. message, when
// given, replaces the usual one for a missing file; a damaged file always
// gets the usual one, as it is written again once a value changes.
template <class Group, class Parse>
SettingsFileStatus ReadGroup(const QString& path, Group& group, std::optional<Group>& snapshot,
                             SettingsFileStatus& status, Reporter& reporter, Parse parse, bool report = true,
                             const QString& message = {})
{
    // Common exit for both failures. It runs before the group is assigned, so the values in force
    // before the read are still there.
    auto failWith = [&](SettingsFileStatus st) {
        if (report) {
            if (message.isEmpty() || st == SettingsFileStatus::Damaged)
                ReportSettingsFile(reporter, path);
            else
                reporter.Message(message, MsgIcon::Exclamation);
        }
        // Remembers the values the program goes on with after a damaged read. KeepDamaged later
        // compares against them to tell whether anything has changed since.
        if (st == SettingsFileStatus::Damaged)
            snapshot = group;
        status = st;
        return st;
    };
    // Testing for the file first is what separates Missing from Damaged, since a failed open below
    // counts as Damaged. A directory of that name is reported as Missing.
    if (!QFileInfo(path).isFile())
        return failWith(SettingsFileStatus::Missing);
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return failWith(SettingsFileStatus::Damaged);
    // Parsing starts from a copy of the current values, so a field the parse function leaves alone
    // keeps its value. For the same reason lists must be cleared before they are filled.
    Group g = group;
    Reads r(*in);
    parse(r, g);
    if (!r.Ok())
        return failWith(SettingsFileStatus::Damaged);
    // Reached only after a complete parse. Dropping the snapshot along with setting Loaded ends
    // the protection of the old file, and later writes go through.
    group = std::move(g);
    snapshot.reset();
    status = SettingsFileStatus::Loaded;
    return status;
}

// A text item of a written record: a double quote inside would end the item
// early on reading, and a line end would split the record, so neither is
// written.
QString SafeText(const QString& text)
{
    // Each replacement is one character for one, so the text keeps its length and the fixed-width
    // fields are not shifted. Say "Bay" in double quotes is stored as 'Bay' in single ones.
    QString t = text;
    t.replace('"', '\'');
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}
// A printed line holds one value; a line end inside would shift the rest.
QString SafeLine(const QString& text)
{
    QString t = text;
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}

// Writes one record in the order Reads::Extent expects: top, left, bottom, right.
void Extent(ItemWriter& w, const MapExtent& e)
{
    w.Number(e.TopLat).Number(e.LeftLon).Number(e.BottomLat).Number(e.RightLon).EndRecord();
}

// True when the file could not be parsed and the group still equals the snapshot taken then. The
// writers then return success without saving, so the unreadable file stays on disk until a value
// really changes. A status other than Damaged makes the result false, even if an old snapshot is
// still present.
template <class Group>
bool KeepDamaged(const ProgramSettings& s, SettingsFile f, const std::optional<Group>& snapshot, const Group& now)
{
    return s.StatusOf(f) == SettingsFileStatus::Damaged && snapshot && *snapshot == now;
}

// The reason names the file: shut-down shows it under its one message.
bool SaveNamed(const QString& path, const ItemWriter& w, QString* error)
{
    // The reason is collected locally because the caller may pass a null error pointer. On success
    // *error is left as it was.
    QString why;
    if (w.Save(path, &why))
        return true;
    if (error)
        *error = FileNotWrittenText(path, why);
    return false;
}

// Resolves a bare file name against appDir. Files whose full path the caller supplies go straight
// to SaveNamed.
bool Save(const QString& appDir, const char* name, const ItemWriter& w, QString* error)
{
    return SaveNamed(SettingsFilePath(appDir, QString::fromLatin1(name)), w, error);
}

}  // namespace

QString SettingsFilePath(const QString& appDir, const QString& fileName)
{
    return ResolveAppPath(appDir, fileName);
}

// ---------------------------------------------------------------- config2.dat

SettingsFileStatus ReadConfig2(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    // The status is passed by reference, so ReadGroup updates it inside s as well as returning it.
    return ReadGroup(SettingsFilePath(appDir, "config2.dat"), s.Config2, s.Damaged.Config2,
                     s.StatusOf(SettingsFile::Config2), reporter, [](Reads& r, Config2Settings& c) {
                         // A value out of range damages the whole file and not just its field: a
                         // TimeZoneCode of 12 leaves the entire Config2 group as it was.
                         c.InitialMapOption = r.Int(0, 4);
                         c.TimeZoneCode = r.Int(1, 11);
                         c.AtlExtent = r.Extent();
                         c.LocalExtent = r.Extent();
                         c.ExitExtent = r.Extent();
                         // Entries are numbered from 1, so slot 0 of the array is not read or
                         // written here. WithoutExitState relies on the same numbering when it
                         // picks entry 1.
                         for (int i = 1; i <= kRecentFileCount; ++i) {
                             RecentFileRec& f = c.RecentFiles[i];
                             // Cut to the same widths that WriteConfig2 uses, so a loaded name and
                             // a written one agree in length.
                             f.FileName = FixedWidth(r.Text(), kRecentFileNameWidth);
                             f.StormName = FixedWidth(r.Text(), kStormNameWidth);
                             f.Advy = r.Int(0, 150);
                             f.Basin = r.Int(0, 5);
                         }
                         c.EMailAddress = r.Text();
                         c.TextEditorPath = r.Text();
                         c.InundationGISPath = r.Text();
                         c.ActiveBasin = r.Int(0, 5);
                         c.PacExtent = r.Extent();
                         // The offset and label are read only for code 11. With another code the
                         // trailing items may be absent, and the group keeps the offset and label
                         // it had before the read.
                         if (c.TimeZoneCode == 11) {
                             c.UserTZOffset = r.Int(-14, 14);
                             c.UserTZLabel = FixedWidth(r.Text(), 3);
                         }
                     });
}

namespace {
// The fields shut-down updates by itself.
Config2Settings WithoutExitState(Config2Settings c, const Config2Settings& ref)
{
    // Takes these fields from the reference so that they compare equal and cannot count as a
    // change. The file name of entry 1 is not among them: a different recent file does count, and
    // the damaged file is then replaced.
    c.ExitExtent = ref.ExitExtent;
    c.ActiveBasin = ref.ActiveBasin;
    c.RecentFiles[1].Advy = ref.RecentFiles[1].Advy;
    c.RecentFiles[1].StormName = ref.RecentFiles[1].StormName;
    return c;
}
}  // namespace

bool WriteConfig2(const QString& appDir, const ProgramSettings& s, QString* error)
{
    const Config2Settings& c = s.Config2;
    // The snapshot must be tested first because it is dereferenced to build the comparison value.
    // If only the exit extent differs from it, for instance, the write is skipped and true is
    // returned.
    if (s.Damaged.Config2 &&
        KeepDamaged(s, SettingsFile::Config2, s.Damaged.Config2, WithoutExitState(c, *s.Damaged.Config2)))
        return true;
    ItemWriter w;
    // From here on the records must follow the reading order in ReadConfig2, since the items are
    // told apart by position alone.
    w.Number(c.InitialMapOption).Number(c.TimeZoneCode).EndRecord();
    Extent(w, c.AtlExtent);
    Extent(w, c.LocalExtent);
    Extent(w, c.ExitExtent);
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const RecentFileRec& f = c.RecentFiles[i];
        // SafeText comes before the fixed width is applied, so a quote inside a name cannot end
        // the item early and shift the numbers behind it.
        w.FixedText(SafeText(f.FileName), kRecentFileNameWidth)
            .FixedText(SafeText(f.StormName), kStormNameWidth)
            .Number(f.Advy)
            .Number(f.Basin)
            .EndRecord();
    }
    w.Text(SafeText(c.EMailAddress)).EndRecord();
    w.Text(SafeText(c.TextEditorPath)).EndRecord();
    w.Text(SafeText(c.InundationGISPath)).EndRecord();
    w.Number(c.ActiveBasin).EndRecord();
    Extent(w, c.PacExtent);
    // Written whatever the time zone code is, though ReadConfig2 reads these two records only for
    // code 11. They stand last, so leaving them unread disturbs nothing.
    w.Number(c.UserTZOffset).EndRecord();
    w.FixedText(SafeText(c.UserTZLabel), 3).EndRecord();
    return Save(appDir, "config2.dat", w, error);
}

// ---------------------------------------------------------------- config3.dat

SettingsFileStatus ReadConfig3(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    // Same scheme as ReadConfig2: one failed item or range check discards everything parsed so
    // far.
    return ReadGroup(SettingsFilePath(appDir, "config3.dat"), s.Config3, s.Damaged.Config3,
                     s.StatusOf(SettingsFile::Config3), reporter, [](Reads& r, Config3Settings& c) {
                         c.WPacExtent = r.Extent();
                         // Labels stand every N x 6 hours; 0 would divide by zero.
                         c.LabelEvery = r.Int(1, 20);
                         // The list order is the file order. WriteConfig3 repeats the same ten
                         // names, so adding or moving a flag means editing both lists.
                         for (int16_t* f : {&c.LabelAdvyNum, &c.LabelDate, &c.LabelTime, &c.LabelMaxWind,
                                            &c.LabelCategory, &c.LabelPressure, &c.LabelDayOfWeek, &c.LabelFcstPoints,
                                            &c.LabelBold, &c.LabelPastAdvys})
                             *f = r.Flag();
                         c.RangeCenterLat = r.Real();
                         c.RangeCenterLon = r.Real();
                         // Zero is accepted here, unlike for LabelEvery, so code that steps by
                         // this value has to allow for it.
                         c.RangeMarkStep = r.Int(0, 10000);
                         c.RangeMileType = r.Int(0, 2);
                         c.AcrobatReaderPath = r.Text();
                         c.LabelInKnots = r.Flag();
                         c.SPacExtent = r.Extent();
                     });
}

bool WriteConfig3(const QString& appDir, const ProgramSettings& s, QString* error)
{
    const Config3Settings& c = s.Config3;
    // Returning true here means nothing needed saving, so the caller sees the same result as after
    // a real write.
    if (KeepDamaged(s, SettingsFile::Config3, s.Damaged.Config3, c))
        return true;
    ItemWriter w;
    Extent(w, c.WPacExtent);
    w.Number(c.LabelEvery).EndRecord();
    // One flag per record, in the order of the pointer list in ReadConfig3.
    for (int16_t f : {c.LabelAdvyNum, c.LabelDate, c.LabelTime, c.LabelMaxWind, c.LabelCategory, c.LabelPressure,
                      c.LabelDayOfWeek, c.LabelFcstPoints, c.LabelBold, c.LabelPastAdvys})
        w.Flag(f).EndRecord();
    w.Number(c.RangeCenterLat).EndRecord();
    w.Number(c.RangeCenterLon).EndRecord();
    w.Number(c.RangeMarkStep).EndRecord();
    w.Number(c.RangeMileType).EndRecord();
    w.Text(SafeText(c.AcrobatReaderPath)).EndRecord();
    w.Flag(c.LabelInKnots).EndRecord();
    Extent(w, c.SPacExtent);
    return Save(appDir, "config3.dat", w, error);
}

// --------------------------------------------------------------- timeline.dat

SettingsFileStatus ReadTimeline(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "timeline.dat"), s.Timeline, s.Damaged.Timeline,
                     s.StatusOf(SettingsFile::Timeline), reporter, [](Reads& r, TimelineSettings& t) {
                         // The announced count decides how many three-item entries follow; content
                         // after them is not looked at.
                         const int n = r.Count();
                         // The group being filled is a copy of the current one, so without this
                         // the entries would be appended to the existing list.
                         t.Items.clear();
                         // The Ok() test ends the loop at the first failed item. A file that
                         // announces 10000 entries but holds two stops at the third instead of
                         // adding thousands of empty ones; the partial list is then thrown away by
                         // ReadGroup.
                         for (int i = 0; i < n && r.Ok(); ++i) {
                             TimelineItemRec item;
                             item.Landmark = r.Text();
                             item.Offset = r.Int();
                             item.Action = r.Text();
                             t.Items.push_back(item);
                         }
                     });
}

bool WriteTimeline(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::Timeline, s.Damaged.Timeline, s.Timeline))
        return true;
    ItemWriter w;
    // The number of entries goes first, since ReadTimeline has no end marker to look for.
    w.Number(static_cast<double>(s.Timeline.Items.size())).EndRecord();
    for (const TimelineItemRec& item : s.Timeline.Items) {
        w.Text(SafeText(item.Landmark)).EndRecord();
        w.Number(item.Offset).EndRecord();
        w.Text(SafeText(item.Action)).EndRecord();
    }
    return Save(appDir, "timeline.dat", w, error);
}

// --------------------------------------------------------------- dnldprof.dat

namespace {
// Single definition of the item order in dnldprof.dat, shared by reader and writer so that they
// cannot drift apart. The pointers lead into p, which must outlive the array. Spare fields keep
// their place, because removing one would shift the flags after it.
std::array<int16_t*, 20> ProfileFields(DownloadProfileRec& p)
{
    return {&p.AtlanticData, &p.AtlanticFA,   &p.AtlanticPub, &p.EastPacData, &p.EastPacFA,
            &p.EastPacPub,   &p.CentPacData,  &p.CentPacFA,   &p.CentPacPub,  &p.WestPacData,
            &p.WestPacFA,    &p.Spare12,      &p.Outlook,     &p.RainFcst,    &p.ETISFile,
            &p.RiverFlood,   &p.SouthPacData, &p.SouthPacFA,  &p.Spare19,     &p.Spare20};
}
}  // namespace

SettingsFileStatus ReadDownloadProfile(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "dnldprof.dat"), s.DownloadProfile, s.Damaged.DownloadProfile,
                     s.StatusOf(SettingsFile::DownloadProfile), reporter, [](Reads& r, DownloadProfileRec& p) {
                         // All twenty flags must be present; a shorter file counts as damaged and
                         // the current profile stays.
                         for (int16_t* f : ProfileFields(p))
                             *f = r.Flag();
                     });
}

bool WriteDownloadProfile(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::DownloadProfile, s.Damaged.DownloadProfile, s.DownloadProfile))
        return true;
    // ProfileFields needs a modifiable record to point into, while s is const, so the fields are
    // taken from a local copy.
    DownloadProfileRec p = s.DownloadProfile;
    ItemWriter w;
    for (int16_t* f : ProfileFields(p))
        w.Flag(*f).EndRecord();
    return Save(appDir, "dnldprof.dat", w, error);
}

// --------------------------------------------------------------- windtag2.dat

SettingsFileStatus ReadWindTags(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "windtag2.dat"), s.WindTags, s.Damaged.WindTags,
                     s.StatusOf(SettingsFile::WindTags), reporter, [](Reads& r, WindTagSettings& t) {
                         // Any count up to 32767 is accepted, but only the first kMaxWindTags tags
                         // are read. A longer list is therefore cut short and not treated as
                         // damage, and the rest of the file is ignored.
                         const int n = std::min(r.Count(std::numeric_limits<int16_t>::max()), kMaxWindTags);
                         t.Tags.clear();
                         for (int i = 0; i < n && r.Ok(); ++i) {
                             WindTagRec tag;
                             tag.Lat = r.Real();
                             tag.Lon = r.Real();
                             t.Tags.push_back(tag);
                         }
                     });
}

bool WriteWindTags(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::WindTags, s.Damaged.WindTags, s.WindTags))
        return true;
    // Count and loop use the same capped number. Writing the full size with a capped loop would
    // announce tags that are not there, and the next read would fail.
    const size_t n = std::min<size_t>(s.WindTags.Tags.size(), kMaxWindTags);
    ItemWriter w;
    w.Number(static_cast<double>(n)).EndRecord();
    for (size_t i = 0; i < n; ++i)
        w.Number(s.WindTags.Tags[i].Lat).Number(s.WindTags.Tags[i].Lon).EndRecord();
    return Save(appDir, "windtag2.dat", w, error);
}

// --------------------------------------------------------------- selcnty2.dat

SettingsFileStatus ReadCountySelection(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    // Kept in a variable because the path is needed twice: for opening the file and inside the
    // message for a missing one.
    const QString path = SettingsFilePath(appDir, "selcnty2.dat");
    return ReadGroup(
        path, s.CountySelection, s.Damaged.CountySelection, s.StatusOf(SettingsFile::CountySelection), reporter,
        [](Reads& r, CountySelectionSettings& c) {
            // Allows up to 32767 indices, more than the default limit of Count.
            const int n = r.Count(std::numeric_limits<int16_t>::max());
            c.LocalCountyIdx.clear();
            // Indices are kept as read; one outside the county table is
            // skipped when the flags are set (ValidLocalCountyIndices).
            for (int i = 0; i < n && r.Ok(); ++i)
                c.LocalCountyIdx.push_back(r.Long());
            // These six follow the index list directly, so a wrong count would make them read from
            // the wrong place. They accept the full 16-bit range here; whether a row or index
            // exists has to be checked where it is used.
            c.EvacSelectRow = r.Int();
            c.EvacOptionsRow = r.Int();
            c.LastStateIdx = r.Int();
            c.LastCountyIdx = r.Int();
            c.SelectedEvacLoc = r.Int();
            c.AlertEvacLoc = r.Int();
        },
        true, QStringLiteral("The file ") + path + QStringLiteral(" could not be found or loaded"));
}

// Returns the usable indices in ascending order without duplicates and leaves the stored selection
// untouched. With a countyCount of 67, the list 5, -1, 2, 5, 70 becomes 2, 5. A count of zero
// gives an empty result.
std::vector<int> ValidLocalCountyIndices(const CountySelectionSettings& sel, int countyCount)
{
    std::vector<int> out;
    for (int idx : sel.LocalCountyIdx)
        if (idx >= 0 && idx < countyCount)
            out.push_back(idx);
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool WriteCountySelection(const QString& appDir, const ProgramSettings& s, QString* error)
{
    const CountySelectionSettings& c = s.CountySelection;
    if (KeepDamaged(s, SettingsFile::CountySelection, s.Damaged.CountySelection, c))
        return true;
    ItemWriter w;
    w.Number(static_cast<double>(c.LocalCountyIdx.size())).EndRecord();
    // The stored list is written as it stands, including indices that ValidLocalCountyIndices
    // would skip, so a read followed by a write does not shorten the selection.
    for (int idx : c.LocalCountyIdx)
        w.Number(idx).EndRecord();
    for (int16_t v :
         {c.EvacSelectRow, c.EvacOptionsRow, c.LastStateIdx, c.LastCountyIdx, c.SelectedEvacLoc, c.AlertEvacLoc})
        w.Number(v).EndRecord();
    return Save(appDir, "selcnty2.dat", w, error);
}

// ------------------------------------------------------------ ftpcfg2/3/4.dat

SettingsFileStatus ReadFtpConfig2(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(
        SettingsFilePath(appDir, "ftpcfg2.dat"), s.Ftp, s.Damaged.Ftp, s.StatusOf(SettingsFile::Ftp2), reporter,
        [](Reads& r, FtpSettings& f) {
            // Lines are assigned by position. The key in front of a value is not compared with the
            // expected one, so swapped lines would land in the wrong fields.
            f.MainSiteHost = KeyLineValue(r.Line());
            f.FirewallIP = KeyLineValue(r.Line());
            // The word may stand anywhere in the line and in any letter case. Yes is stored as -1
            // and everything else as 0, so tests should compare with 0 and not with 1.
            f.BehindFirewall = r.Line().toUpper().contains(QLatin1String("YES")) ? -1 : 0;
            // The line must still be consumed, or the directories below would each be taken from
            // the line before their own.
            r.Line();  // the password line carries the e-mail address of config2.dat
            for (QString* dir : {&f.RemoteAtlDataDir, &f.RemoteAtlTextDir, &f.RemoteRainDir, &f.RemoteEPacDataDir,
                                 &f.RemoteEPacTextDir, &f.RemoteCPacDataDir, &f.RemoteCPacTextDir})
                *dir = KeyLineValue(r.Line());
        });
}

bool WriteFtpConfig2(const QString& appDir, const ProgramSettings& s, QString* error)
{
    const FtpSettings& f = s.Ftp;
    // Shut-down fills an empty host with the distribution host by itself;
    // that alone is no change of a damaged file.
    if (s.Damaged.Ftp) {
        // Works on a copy in which a host that was blank at the time of the damaged read is put
        // back to that blank value. Other fields still count: a changed remote directory, for
        // example, leads to a write.
        FtpSettings unfilled = f;
        if (s.Damaged.Ftp->MainSiteHost.trimmed().isEmpty())
            unfilled.MainSiteHost = s.Damaged.Ftp->MainSiteHost;
        if (KeepDamaged(s, SettingsFile::Ftp2, s.Damaged.Ftp, unfilled))
            return true;
    }
    ItemWriter w;
    // These lines must keep the order in which ReadFtpConfig2 takes them, one value to a line.
    w.PrintText(QStringLiteral("Host: ") + SafeLine(f.MainSiteHost));
    w.PrintText(QStringLiteral("Firewall Address: ") + SafeLine(f.FirewallIP));
    // The wording matters to the reader, which looks for YES in this line; the NO variant must not
    // contain those letters in sequence.
    w.PrintText(f.BehindFirewall != 0 ? QStringLiteral("Use Firewall: YES") : QStringLiteral("Use Firewall: NO"));
    // Comes from the Config2 group and not from Ftp, so Config2 should hold its current values
    // before this file is written.
    w.PrintText(QStringLiteral("Password: ") + SafeLine(s.Config2.EMailAddress));
    const std::pair<const char*, const QString*> dirs[] = {
        {"Remote Data Dir: ", &f.RemoteAtlDataDir},       {"Remote Text Dir: ", &f.RemoteAtlTextDir},
        {"Remote Rain Dir: ", &f.RemoteRainDir},          {"Remote EPac Data Dir: ", &f.RemoteEPacDataDir},
        {"Remote EPac Text Dir: ", &f.RemoteEPacTextDir}, {"Remote CPac Data Dir: ", &f.RemoteCPacDataDir},
        {"Remote CPac Text Dir: ", &f.RemoteCPacTextDir}};
    for (const auto& [key, value] : dirs)
        w.PrintText(QString::fromLatin1(key) + SafeLine(*value));
    return Save(appDir, "ftpcfg2.dat", w, error);
}

SettingsFileStatus ReadFtpConfig3(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    std::optional<FtpAltSettings> noSnapshot;  // never written, so nothing to keep
    return ReadGroup(SettingsFilePath(appDir, "ftpcfg3.dat"), s.FtpAlt, noSnapshot, s.StatusOf(SettingsFile::Ftp3),
                     reporter, [](Reads& r, FtpAltSettings& f) {
                         // Eighteen lines, one per field, in exactly this order. New fields belong
                         // at the position their line has in the file, and a file with fewer lines
                         // is damaged as a whole.
                         for (QString* v : {&f.RemoteWPacDataDir, &f.RemoteWPacTextDir, &f.AltSiteHost,
                                            &f.AltRemoteAtlDataDir, &f.AltRemoteAtlTextDir, &f.AltRemoteRainDir,
                                            &f.AltRemoteEPacDataDir, &f.AltRemoteEPacTextDir, &f.AltRemoteCPacDataDir,
                                            &f.AltRemoteCPacTextDir, &f.AltRemoteWPacDataDir, &f.AltRemoteWPacTextDir,
                                            &f.RemoteETISDir, &f.AltRemoteETISDir, &f.RemoteSPacDataDir,
                                            &f.RemoteSPacTextDir, &f.AltRemoteSPacDataDir, &f.AltRemoteSPacTextDir})
                             *v = KeyLineValue(r.Line());
                     });
}

SettingsFileStatus ReadFtpConfig4(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "ftpcfg4.dat"), s.FtpFirewall, s.Damaged.FtpFirewall,
                     s.StatusOf(SettingsFile::Ftp4), reporter, [](Reads& r, FtpFirewallSettings& f) {
                         f.FirewallLogon = r.Line();
                         // The file holds 1 for yes, while the program stores -1. Any other 16-bit
                         // number becomes 0 without being treated as damage.
                         f.DisablePASV = r.Int() == 1 ? -1 : 0;
                     });
}

bool WriteFtpConfig4(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::Ftp4, s.Damaged.FtpFirewall, s.FtpFirewall))
        return true;
    ItemWriter w;
    w.PrintText(SafeLine(s.FtpFirewall.FirewallLogon));
    // Turns the stored value back into the 1 or 0 of the file: -1 is written as 1, which
    // ReadFtpConfig4 maps to -1 again.
    w.PrintNumber(s.FtpFirewall.DisablePASV != 0 ? 1 : 0);
    return Save(appDir, "ftpcfg4.dat", w, error);
}

// --------------------------------------------------------------- defdirs2.dat

SettingsFileStatus ReadDefaultDirs(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "defdirs2.dat"), s.DefaultDirs, s.Damaged.DefaultDirs,
                     s.StatusOf(SettingsFile::DefaultDirs), reporter, [&](Reads& r, DefaultDirSettings& d) {
                         // Trimming makes a line of blanks count as empty, so the default below
                         // applies to it too.
                         d.ImageDir = r.Line().trimmed();
                         d.ImageFormatIndex = r.Int(0, 10);
                         d.GISLastDir = r.Line().trimmed();
                         // After a failure the empty texts are only neutral values, and ReadGroup
                         // discards the copy, so there is no point in filling in defaults.
                         if (!r.Ok())
                             return;
                         // Defaults are filled in only for a file that was read. When it is
                         // missing or damaged, the directories already in the group stay in force.
                         if (d.ImageDir.isEmpty())
                             d.ImageDir = ResolveAppPath(appDir, QStringLiteral("images"));
                         if (d.GISLastDir.isEmpty())
                             d.GISLastDir = ResolveAppPath(appDir, QStringLiteral("GIS"));
                         // Index 0 is accepted from the file but replaced by 1, so a loaded group
                         // holds an index from 1 to 10.
                         if (d.ImageFormatIndex == 0)
                             d.ImageFormatIndex = 1;
                     });
}

bool WriteDefaultDirs(const QString& appDir, const ProgramSettings& s, QString* error)
{
    const DefaultDirSettings& d = s.DefaultDirs;
    if (KeepDamaged(s, SettingsFile::DefaultDirs, s.Damaged.DefaultDirs, d))
        return true;
    ItemWriter w;
    w.PrintText(SafeLine(d.ImageDir));
    w.PrintNumber(d.ImageFormatIndex);
    w.PrintText(SafeLine(d.GISLastDir));
    return Save(appDir, "defdirs2.dat", w, error);
}

// ---------------------------------------------------------------- colcfg2.dat

uint32_t ColorOfSlot(const ColorSettings& colors, int slot)
{
    // Guards the table access below; a slot outside the table yields 0 instead of reading past the
    // array.
    if (slot < 0 || slot >= kColorSlotCount)
        return 0;
    // The table holds three consecutive blocks of kColorSlotCount values, one block per colour
    // component. The parts of a slot therefore lie kColorSlotCount apart and not next to each
    // other.
    const auto& t = colors.ColorTable;
    return LegacyRGB(t[slot], t[slot + kColorSlotCount], t[slot + 2 * kColorSlotCount], true);
}

SettingsFileStatus ReadColors(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "colcfg2.dat"), s.Colors, s.Damaged.Colors,
                     s.StatusOf(SettingsFile::Colors), reporter, [](Reads& r, ColorSettings& c) {
                         // The whole table sits on one line of nine characters per slot, three for
                         // each component. Slot 2, component 1 starts at 9 * 2 + 3 * 1 = 21,
                         // counted from 0, and goes to table index 2 + kColorSlotCount.
                         const QString line = r.Line();
                         if (!r.Ok())
                             return;
                         for (int k = 0; k < kColorSlotCount; ++k) {
                             for (int comp = 0; comp < 3; ++comp) {
                                 // A group the line does not reach, or not a number, gives 0.
                                 const double v = LegacyVal(line.mid(9 * k + 3 * comp, 3));
                                 // One component out of range rejects the whole line, so the
                                 // colours are not left half old and half new.
                                 if (v < 0 || v > 255) {
                                     r.Fail();
                                     return;
                                 }
                                 c.ColorTable[k + comp * kColorSlotCount] = static_cast<int16_t>(v);
                             }
                         }
                         // SlotColor is derived from the table and is not stored in the file. Code
                         // that changes ColorTable has to refresh it in the same way.
                         for (int k = 0; k < kColorSlotCount; ++k)
                             c.SlotColor[k] = ColorOfSlot(c, k);
                     });
}

bool WriteColors(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::Colors, s.Damaged.Colors, s.Colors))
        return true;
    QString line;
    // Each component must take exactly three digits, because ReadColors cuts the line by position.
    // The value 7 becomes 007, and the clamp turns 300 into 255, which keeps the field from
    // growing or carrying a sign.
    for (int k = 0; k < kColorSlotCount; ++k)
        for (int comp = 0; comp < 3; ++comp)
            line += QStringLiteral("%1").arg(std::clamp<int>(s.Colors.ColorTable[k + comp * kColorSlotCount], 0, 255),
                                             3, 10, QChar('0'));
    ItemWriter w;
    w.PrintText(line);
    return Save(appDir, "colcfg2.dat", w, error);
}

// --------------------------------------------------------------- shelprnt.dat

namespace {
// Fixes the line order of shelprnt.dat for both reader and writer. As with ProfileFields, the
// pointers are valid only while p exists.
std::array<QString*, 7> ShelterFields(ShelterPrintSettings& p)
{
    return {&p.ShelterWatchName, &p.ShelterCompletedBy, &p.ShelterPhone, &p.ShelterReportNum,
            &p.ShelterCell,      &p.ShelterFax,         &p.ShelterRadio};
}
}  // namespace

SettingsFileStatus ReadShelterPrint(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    return ReadGroup(SettingsFilePath(appDir, "shelprnt.dat"), s.ShelterPrint, s.Damaged.ShelterPrint,
                     s.StatusOf(SettingsFile::ShelterPrint), reporter, [](Reads& r, ShelterPrintSettings& p) {
                         // Lines are kept exactly as Reads returns them, blanks included, and an
                         // empty line is a valid value.
                         for (QString* f : ShelterFields(p))
                             *f = r.Line();
                     });
}

bool WriteShelterPrint(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::ShelterPrint, s.Damaged.ShelterPrint, s.ShelterPrint))
        return true;
    // A modifiable copy for ShelterFields, as s is const here.
    ShelterPrintSettings p = s.ShelterPrint;
    ItemWriter w;
    for (QString* f : ShelterFields(p))
        w.PrintText(SafeLine(*f));
    return Save(appDir, "shelprnt.dat", w, error);
}

// --------------------------------------------------------------- ovlylist.dat

namespace {
// Reads up to eight entries; stops at the first entry whose file name is
// blank and returns its number (1..8), or 0 when all eight were read.
int ReadOverlayEntries(Reads& r, std::array<OverlayListRec, kOverlayListCount + 1>& list)
{
    // Slot 0 of the list stays unused, which is why the arrays have one element more than
    // kOverlayListCount.
    for (int j = 1; j <= kOverlayListCount; ++j) {
        OverlayListRec e;
        e.FileName = FixedWidth(r.Text(), kOverlayFileNameWidth);
        e.Basin = r.Int(0, 5);
        e.State = r.Int(0, 2);
        e.Title = FixedWidth(r.Text(), kOverlayTitleWidth);
        e.Selected = r.Flag();
        // Zero is also returned after a failed item, so the caller must check r.Ok() before taking
        // 0 as a complete list.
        if (!r.Ok())
            return 0;
        // The blank entry has been read in full but is not stored. With a result of 3, entries 1
        // and 2 are filled and the slots from 3 on keep what the caller put there.
        if (e.FileName.trimmed().isEmpty())
            return j;
        list[j] = e;
    }
    return 0;
}
}  // namespace

SettingsFileStatus ReadOverlayList(const QString& appDir, ProgramSettings& s, Reporter& reporter)
{
    // Both live outside the parse function because they are needed after ReadGroup has returned,
    // when the group itself was left unchanged by a blank entry.
    std::array<OverlayListRec, kOverlayListCount + 1> fromDat{};
    int stop = 0;
    const SettingsFileStatus st =
        ReadGroup(SettingsFilePath(appDir, "ovlylist.dat"), s.Overlays, s.Damaged.Overlays,
                  s.StatusOf(SettingsFile::OverlayList), reporter, [&](Reads& r, OverlayListSettings& o) {
                      stop = ReadOverlayEntries(r, fromDat);
                      // A list with a blank entry is not committed here, yet the file still counts
                      // as Loaded. The code below then decides where the list comes from.
                      if (r.Ok() && stop == 0) {
                          o.OverlayList = fromDat;
                          o.OverlayListBackup = fromDat;
                      }
                  });
    // Leaves for a missing or damaged file, whose group must stay untouched, and for a complete
    // list, which is already in place. Beyond this point stop is between 1 and kOverlayListCount.
    if (st != SettingsFileStatus::Loaded || stop == 0)
        return st;
    // A blank entry in ovlylist.dat: the list comes from ovlylist.bak, which
    // ends at its own first blank entry; the backup is set only when it gave
    // all eight. When ovlylist.bak cannot be read (it is reported), the
    // entries read before the blank one stay the list.
    const QString bakPath = SettingsFilePath(appDir, "ovlylist.bak");
    // The nested Reads below refers to this reader, so it has to stay alive until the entries have
    // been taken.
    std::optional<ItemReader> in = QFileInfo(bakPath).isFile() ? ItemReader::FromFile(bakPath) : std::nullopt;
    std::array<OverlayListRec, kOverlayListCount + 1> fromBak{};
    bool bakOk = in.has_value();
    int bakStop = 0;
    if (bakOk) {
        Reads r(*in);
        bakStop = ReadOverlayEntries(r, fromBak);
        // Needed in addition to bakStop, which is 0 both for a complete list and for a failed
        // read.
        bakOk = r.Ok();
    }
    if (!bakOk) {
        ReportSettingsFile(reporter, bakPath);
        s.Overlays.OverlayList = fromDat;
        // The status remains that of ovlylist.dat, so trouble with the backup file does not make
        // KeepDamaged hold back a later write.
        return st;
    }
    // Entries after a blank one stay at their initial values, because fromBak began empty; nothing
    // from ovlylist.dat is mixed in.
    s.Overlays.OverlayList = fromBak;
    if (bakStop == 0)
        s.Overlays.OverlayListBackup = fromBak;
    return st;
}

bool WriteOverlayList(const QString& appDir, const ProgramSettings& s, QString* error)
{
    if (KeepDamaged(s, SettingsFile::OverlayList, s.Damaged.Overlays, s.Overlays))
        return true;
    ItemWriter w;
    for (int j = 1; j <= kOverlayListCount; ++j) {
        // The file is written from OverlayListBackup and not from OverlayList, so an edit made
        // only to OverlayList does not reach the disk.
        const OverlayListRec& e = s.Overlays.OverlayListBackup[j];
        w.FixedText(SafeText(e.FileName), kOverlayFileNameWidth).EndRecord();
        w.Number(e.Basin).EndRecord();
        w.Number(e.State).EndRecord();
        w.FixedText(SafeText(e.Title), kOverlayTitleWidth).EndRecord();
        w.Flag(e.Selected).EndRecord();
    }
    return Save(appDir, "ovlylist.dat", w, error);
}

// ------------------------------------------------------------ tide anomalies

QString TideAnomalyFileName(const QString& stateCode)
{
    // The trimmed code is put straight in front of the suffix, so "FL " gives FLtidean.cfg.
    return stateCode.trimmed() + QStringLiteral("tidean.cfg");
}

bool WriteTideAnomalyFile(const QString& path, const std::vector<std::pair<float, float>>& anomalies, QString* error)
{
    // No count is stored, so ReadTideAnomalyFile has to be told how many pairs to expect. The
    // order of the pairs is the only link to their locations.
    ItemWriter w;
    for (const auto& [anomaly, change] : anomalies) {
        w.Number(anomaly).EndRecord();
        w.Number(change).EndRecord();
    }
    return SaveNamed(path, w, error);
}

std::optional<std::vector<std::pair<float, float>>> ReadTideAnomalyFile(const QString& path, int locationCount)
{
    // Failures are not shown to the user here. An empty optional is the whole answer, and the
    // caller decides what to do with it.
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in || locationCount < 0)
        return std::nullopt;
    Reads r(*in);
    std::vector<std::pair<float, float>> out;
    // Fewer pairs than locationCount make the whole result empty, while additional ones are
    // ignored. A count of 0 gives an empty vector, which differs from the empty optional of a
    // failure.
    for (int i = 0; i < locationCount && r.Ok(); ++i) {
        // Two named reads keep the order fixed. As arguments of one call they could be evaluated
        // in either order, and the values of a pair could be swapped.
        const float a = r.Real();
        const float c = r.Real();
        out.emplace_back(a, c);
    }
    if (!r.Ok())
        return std::nullopt;
    return out;
}

bool WriteAnomDefs(const QString& path, const std::array<int16_t, 3>& picks, QString* error)
{
    // The three picks are stored by position, one per record, as ReadAnomDefs expects them.
    ItemWriter w;
    for (int16_t v : picks)
        w.Number(v).EndRecord();
    return SaveNamed(path, w, error);
}

std::optional<std::array<int16_t, 3>> ReadAnomDefs(const QString& path)
{
    std::optional<ItemReader> in = ItemReader::FromFile(path);
    if (!in)
        return std::nullopt;
    Reads r(*in);
    // Inside braces C++ evaluates the initialisers from left to right, so the three reads follow
    // the file order. All three must succeed; their values are not checked beyond fitting in 16
    // bits.
    std::array<int16_t, 3> out{r.Int(), r.Int(), r.Int()};
    if (!r.Ok())
        return std::nullopt;
    return out;
}
