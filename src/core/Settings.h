#pragma once
// Every value the settings files of the program folder store, grouped by
// file. Core owns them (CoreState::Settings); the other subsystems read and
// change their values here, and the readers and writers of SettingsFiles.h
// move them to and from the files.
//
// Fixed-width texts are held at their width (blank-padded) as the files keep
// them. Flags are -1 true, 0 false. Latitudes degrees north-positive,
// longitudes degrees west-positive 0..360.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

// One extent: north latitude, west longitude, south latitude, east longitude.
struct MapExtent {
    float TopLat = 0.0f;
    float LeftLon = 0.0f;
    float BottomLat = 0.0f;
    float RightLon = 0.0f;
    bool operator==(const MapExtent&) const = default;
};

inline constexpr int kRecentFileCount = 5;
inline constexpr int kRecentFileNameWidth = 19;
inline constexpr int kStormNameWidth = 12;

struct RecentFileRec {
    QString FileName = QString(19, ' ');   // bare name without folder, blank-padded
    int16_t Advy = 0;                      // advisory count when last opened (entry 1: displayed index at exit)
    QString StormName = QString(12, ' ');  // blank-padded
    int16_t Basin = 0;                     // 1..5; chooses the data folder of the file
    bool operator==(const RecentFileRec&) const = default;
};

inline constexpr int kOverlayListCount = 8;
inline constexpr int kOverlayTitleWidth = 20;
inline constexpr int kOverlayFileNameWidth = 12;

struct OverlayListRec {
    QString Title = QString(20, ' ');     // blank-padded
    QString FileName = QString(12, ' ');  // in the data folder of Basin, blank-padded
    int16_t Basin = 0;                    // 1..5
    int16_t State = 0;                    // 2 current storm, 1 drawn as overlay, 0 not selected
    int16_t Selected = 0;                 // flag: selected in the overlay list box
    bool operator==(const OverlayListRec&) const = default;
};

// config2.dat
struct Config2Settings {
    int16_t InitialMapOption = 1;  // 0 full, 1 local, 2 zoom to storm, 3 last exit, 4 zoom close
    int16_t TimeZoneCode = 2;      // 1..11
    MapExtent AtlExtent{55, 100, 0, 20};
    MapExtent LocalExtent{35, 85, 15, 65};
    // The extent shown at the last exit. The base map applies it at start-up;
    // shut-down stores the displayed extent here before writing.
    MapExtent ExitExtent{50, 70, 40, 50};
    // Entries 1..5; entry 0 unused.
    std::array<RecentFileRec, kRecentFileCount + 1> RecentFiles{};
    QString EMailAddress;  // sent as the anonymous FTP password
    QString TextEditorPath;
    QString InundationGISPath;
    // Basin stored at the last exit. Start-up copies it into CoreState::ActiveBasin
    // (then replaces it by recent file 1's basin); shut-down copies it back.
    int16_t ActiveBasin = 1;
    MapExtent PacExtent{55, 160, 0, 80};
    int16_t UserTZOffset = 0;               // hours from UTC of the custom zone 11
    QString UserTZLabel = QString(3, ' ');  // blank-padded
    bool operator==(const Config2Settings&) const = default;
};

// config3.dat
struct Config3Settings {
    MapExtent WPacExtent{55, 255, 0, 175};
    int16_t LabelEvery = 4;  // labels every N x 6 hours
    int16_t LabelAdvyNum = -1;
    int16_t LabelDate = -1;
    int16_t LabelTime = -1;
    int16_t LabelMaxWind = 0;
    int16_t LabelCategory = 0;
    int16_t LabelPressure = 0;
    int16_t LabelDayOfWeek = 0;
    int16_t LabelFcstPoints = -1;
    int16_t LabelBold = 0;
    int16_t LabelPastAdvys = 0;
    float RangeCenterLat = 0.0f;
    float RangeCenterLon = 0.0f;
    int16_t RangeMarkStep = 0;
    int16_t RangeMileType = 0;  // 1 statute miles, 2 nautical miles
    QString AcrobatReaderPath;
    int16_t LabelInKnots = 0;  // 0: miles per hour
    MapExtent SPacExtent{0, 225, -55, 145};
    bool operator==(const Config3Settings&) const = default;
};

// timeline.dat
struct TimelineItemRec {
    QString Landmark;
    int16_t Offset = 0;  // hours
    QString Action;
    bool operator==(const TimelineItemRec&) const = default;
};
struct TimelineSettings {
    std::vector<TimelineItemRec> Items;  // TimelineItemCount = Items.size()
    bool operator==(const TimelineSettings&) const = default;
};

// dnldprof.dat: the 20 flags in file order.
struct DownloadProfileRec {
    int16_t AtlanticData = -1;
    int16_t AtlanticFA = -1;
    int16_t AtlanticPub = -1;
    int16_t EastPacData = 0;
    int16_t EastPacFA = 0;
    int16_t EastPacPub = 0;
    int16_t CentPacData = 0;
    int16_t CentPacFA = 0;
    int16_t CentPacPub = 0;
    int16_t WestPacData = 0;
    int16_t WestPacFA = 0;
    int16_t Spare12 = 0;  // kept as read
    int16_t Outlook = -1;
    int16_t RainFcst = -1;
    int16_t ETISFile = 0;
    int16_t RiverFlood = 0;
    int16_t SouthPacData = 0;
    int16_t SouthPacFA = 0;
    int16_t Spare19 = 0;
    int16_t Spare20 = 0;
    bool operator==(const DownloadProfileRec&) const = default;
};

// windtag2.dat
inline constexpr int kMaxWindTags = 100;
struct WindTagRec {
    float Lat = 0.0f;
    float Lon = 0.0f;
    bool operator==(const WindTagRec&) const = default;
};
struct WindTagSettings {
    std::vector<WindTagRec> Tags;  // WindTagCount = Tags.size(), at most 100
    bool operator==(const WindTagSettings&) const = default;
};

// selcnty2.dat. The county table belongs to the base map: its loader sets
// IsLocal for every index of LocalCountyIdx inside 0..CountyCount-1 (see
// ValidLocalCountyIndices), and shut-down refills LocalCountyIdx from the
// flagged counties before the file is written. The evacuation subsystem
// clears AlertEnabled when AlertEvacLoc is below 0.
struct CountySelectionSettings {
    std::vector<int> LocalCountyIdx;  // 0-based county indices as listed
    int16_t EvacSelectRow = 0;
    int16_t EvacOptionsRow = 0;
    int16_t LastStateIdx = 0;
    int16_t LastCountyIdx = 0;
    int16_t SelectedEvacLoc = 0;
    int16_t AlertEvacLoc = -1;  // below 0: no alert location (none until one is chosen)
    bool operator==(const CountySelectionSettings&) const = default;
};

// ftpcfg2.dat (main site) and ftpcfg3.dat (read only: West and South Pacific
// folders, alternate site, ETIS).
struct FtpSettings {
    QString MainSiteHost;
    QString FirewallIP;
    int16_t BehindFirewall = 0;
    QString RemoteAtlDataDir, RemoteAtlTextDir, RemoteRainDir;
    QString RemoteEPacDataDir, RemoteEPacTextDir, RemoteCPacDataDir, RemoteCPacTextDir;
    bool operator==(const FtpSettings&) const = default;
};
struct FtpAltSettings {
    QString RemoteWPacDataDir, RemoteWPacTextDir;
    QString AltSiteHost;
    QString AltRemoteAtlDataDir, AltRemoteAtlTextDir, AltRemoteRainDir;
    QString AltRemoteEPacDataDir, AltRemoteEPacTextDir, AltRemoteCPacDataDir, AltRemoteCPacTextDir;
    QString AltRemoteWPacDataDir, AltRemoteWPacTextDir;
    QString RemoteETISDir, AltRemoteETISDir;
    QString RemoteSPacDataDir, RemoteSPacTextDir, AltRemoteSPacDataDir, AltRemoteSPacTextDir;
    bool operator==(const FtpAltSettings&) const = default;
};
// ftpcfg4.dat
struct FtpFirewallSettings {
    QString FirewallLogon;
    int16_t DisablePASV = 0;
    bool operator==(const FtpFirewallSettings&) const = default;
};

// defdirs2.dat
struct DefaultDirSettings {
    QString ImageDir;              // absolute; AppDir + "/images" when the file left it empty
    int16_t ImageFormatIndex = 1;  // 1..10
    QString GISLastDir;            // absolute; AppDir + "/GIS" when empty
    bool operator==(const DefaultDirSettings&) const = default;
};

// colcfg2.dat: eleven colour slots (land, water, 34/50/64-kt winds, six
// envelope classes).
inline constexpr int kColorSlotCount = 11;
enum ColorSlot {
    LandSlot,
    WaterSlot,
    Wind34Slot,
    Wind50Slot,
    Wind64Slot,
    MEOW35Slot,
    MEOW50Slot,
    MEOW65Slot,
    MEOW80Slot,
    MEOW95Slot,
    MEOW110Slot
};
// The palette-relative flag the colour values carry.
inline constexpr uint32_t kPaletteFlag = 0x2000000;
// red + 256 green + 65536 blue, plus the palette flag when asked.
constexpr uint32_t LegacyRGB(int r, int g, int b, bool paletteFlag)
{
    return static_cast<uint32_t>(r) + 256u * static_cast<uint32_t>(g) + 65536u * static_cast<uint32_t>(b) +
           (paletteFlag ? kPaletteFlag : 0u);
}
struct ColorSettings {
    // Red of slot k at k, green at k + 11, blue at k + 22; 0..255.
    std::array<int16_t, 3 * kColorSlotCount> ColorTable{180, 200, 120, 255, 255, 160, 255, 255, 255, 255, 255,  // red
                                                        255, 200, 120, 255, 0,   160, 255, 200, 160, 120, 60,   // green
                                                        180, 255, 255, 0,   0,   255, 0,   200, 160, 120, 60};  // blue
    // The colour variable of each slot (LandColor .. MEOW110Color). Start-up
    // values; a read colcfg2.dat rebuilds all eleven with the palette flag.
    std::array<uint32_t, kColorSlotCount> SlotColor{
        LegacyRGB(180, 255, 180, true), LegacyRGB(200, 200, 255, true), LegacyRGB(120, 120, 255, true),
        LegacyRGB(255, 255, 0, false),  LegacyRGB(255, 0, 0, false),    LegacyRGB(160, 160, 255, true),
        LegacyRGB(255, 255, 0, false),  LegacyRGB(255, 200, 200, true), LegacyRGB(255, 160, 160, true),
        LegacyRGB(255, 120, 120, true), LegacyRGB(255, 60, 60, true)};
    bool operator==(const ColorSettings&) const = default;
};

// shelprnt.dat: the shelter report header.
struct ShelterPrintSettings {
    QString ShelterWatchName, ShelterCompletedBy, ShelterPhone, ShelterReportNum, ShelterCell, ShelterFax, ShelterRadio;
    bool operator==(const ShelterPrintSettings&) const = default;
};

// ovlylist.dat: entries 1..8 (0 unused). The overlay subsystem keeps
// OverlayList and OverlayListBackup in step; shut-down writes the backup.
struct OverlayListSettings {
    std::array<OverlayListRec, kOverlayListCount + 1> OverlayList{};
    std::array<OverlayListRec, kOverlayListCount + 1> OverlayListBackup{};
    bool operator==(const OverlayListSettings&) const = default;
};

// What became of each settings file at start-up. A file that was there but
// could not be read whole is Damaged: shut-down leaves it on disk as long as
// its values are still the defaults it never held (see SettingsFiles.h).
enum class SettingsFileStatus { NotRead, Loaded, Missing, Damaged };

enum class SettingsFile {
    Config2,
    Config3,
    Timeline,
    DownloadProfile,
    WindTags,
    CountySelection,
    Ftp2,
    Ftp3,
    Ftp4,
    DefaultDirs,
    Colors,
    ShelterPrint,
    OverlayList,
    Count
};

// The values a Damaged file's group held after the failed read (the
// defaults), so that shut-down can tell whether anything has changed since.
struct DamagedSnapshots {
    std::optional<Config2Settings> Config2;
    std::optional<Config3Settings> Config3;
    std::optional<TimelineSettings> Timeline;
    std::optional<DownloadProfileRec> DownloadProfile;
    std::optional<WindTagSettings> WindTags;
    std::optional<CountySelectionSettings> CountySelection;
    std::optional<FtpSettings> Ftp;
    std::optional<FtpFirewallSettings> FtpFirewall;
    std::optional<DefaultDirSettings> DefaultDirs;
    std::optional<ColorSettings> Colors;
    std::optional<ShelterPrintSettings> ShelterPrint;
    std::optional<OverlayListSettings> Overlays;
};

struct ProgramSettings {
    Config2Settings Config2;
    Config3Settings Config3;
    TimelineSettings Timeline;
    DownloadProfileRec DownloadProfile;
    WindTagSettings WindTags;
    CountySelectionSettings CountySelection;
    FtpSettings Ftp;
    FtpAltSettings FtpAlt;
    FtpFirewallSettings FtpFirewall;
    DefaultDirSettings DefaultDirs;
    ColorSettings Colors;
    ShelterPrintSettings ShelterPrint;
    OverlayListSettings Overlays;

    std::array<SettingsFileStatus, static_cast<int>(SettingsFile::Count)> Status{};
    DamagedSnapshots Damaged;
    SettingsFileStatus& StatusOf(SettingsFile f) { return Status[static_cast<int>(f)]; }
    SettingsFileStatus StatusOf(SettingsFile f) const { return Status[static_cast<int>(f)]; }
};
