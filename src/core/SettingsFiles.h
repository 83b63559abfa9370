#pragma once
// Readers and writers of the settings files of the program folder, one pair
// per file. Each reader parses the whole file into a temporary and replaces
// its group of ProgramSettings only when the file was read to its end; a
// missing or damaged file shows
//   "The file <path> could not be loaded- one will be created"
// (exclamation icon), keeps the values in memory and records the file's
// status. Counts, codes and indexes are range-checked: a bad one makes the
// file damaged.
//
// Each writer replaces its file whole (write aside, then rename) and returns
// false with the reason in *error when it cannot. A file found damaged at
// start-up whose values are still the ones it was left with (the defaults)
// is not written over: the user's file survives for repair, and the writer
// returns true. What shut-down stores by itself does not count as a change:
// in config2.dat the exit extent, the basin and recent file 1's advisory and
// storm name; in ftpcfg2.dat a host filled in where the file left it empty.
//
// File names are those of the program folder (config2.dat, ...), resolved
// case-insensitively inside appDir.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "core/Settings.h"

class Reporter;

// Full path of a settings file of the program folder.
QString SettingsFilePath(const QString& appDir, const QString& fileName);

// --- Read by start-up, in this order -------------------------------------
// config2.dat. Lines 15 and 16 (custom zone) are read only for zone 11.
SettingsFileStatus ReadConfig2(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadConfig3(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadTimeline(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadDownloadProfile(const QString& appDir, ProgramSettings& s, Reporter& reporter);
// windtag2.dat: a count above 100 is taken as 100; the pairs behind are not read.
SettingsFileStatus ReadWindTags(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadFtpConfig2(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadFtpConfig3(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadFtpConfig4(const QString& appDir, ProgramSettings& s, Reporter& reporter);
// defdirs2.dat: folders trimmed; empty ones become appDir/images and
// appDir/GIS; image format index 0 becomes 1.
SettingsFileStatus ReadDefaultDirs(const QString& appDir, ProgramSettings& s, Reporter& reporter);
// colcfg2.dat: ColorTable and all eleven colour variables (palette flag set).
SettingsFileStatus ReadColors(const QString& appDir, ProgramSettings& s, Reporter& reporter);
SettingsFileStatus ReadShelterPrint(const QString& appDir, ProgramSettings& s, Reporter& reporter);
// ovlylist.dat, with ovlylist.bak when an entry of the first has a blank file
// name. OverlayListBackup is set only when eight entries came from one file.
SettingsFileStatus ReadOverlayList(const QString& appDir, ProgramSettings& s, Reporter& reporter);

// --- Read by the county configuration loader of the base map -------------
// selcnty2.dat after the county table: keeps the listed indices as they are
// (see ValidLocalCountyIndices) and the six rows. A missing file gives the
// county loader's message, "The file <path> could not be found or loaded"; a
// damaged one the message of the other settings files.
SettingsFileStatus ReadCountySelection(const QString& appDir, ProgramSettings& s, Reporter& reporter);
// The listed indices that lie inside a county table of countyCount counties,
// ascending, each once: the counties to flag as local.
std::vector<int> ValidLocalCountyIndices(const CountySelectionSettings& sel, int countyCount);

// --- Written by shut-down ------------------------------------------------
bool WriteConfig2(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteConfig3(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteWindTags(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
// selcnty2.dat from CountySelection (the caller first puts the indices of the
// counties flagged local into LocalCountyIdx).
bool WriteCountySelection(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
// ftpcfg2.dat; the e-mail address of config2 goes on its password line.
bool WriteFtpConfig2(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteFtpConfig4(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteColors(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteDefaultDirs(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteShelterPrint(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteTimeline(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
bool WriteDownloadProfile(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);
// ovlylist.dat from OverlayListBackup.
bool WriteOverlayList(const QString& appDir, const ProgramSettings& s, QString* error = nullptr);

// --- Tide anomaly files (values owned by the tide subsystem) -------------
// "<state code>tidean.cfg": per tide location of the state, the pre-storm
// anomaly (feet) and its change per day, one value a line.
QString TideAnomalyFileName(const QString& stateCode);
bool WriteTideAnomalyFile(const QString& path, const std::vector<std::pair<float, float>>& anomalies,
                          QString* error = nullptr);
// nullopt when the file is missing or holds fewer than locationCount pairs.
std::optional<std::vector<std::pair<float, float>>> ReadTideAnomalyFile(const QString& path, int locationCount);
// anomdefs.cfg: the tide window's state, county and location list indices.
bool WriteAnomDefs(const QString& path, const std::array<int16_t, 3>& picks, QString* error = nullptr);
std::optional<std::array<int16_t, 3>> ReadAnomDefs(const QString& path);

// The colour variable of a colour slot from ColorTable, palette flag set.
uint32_t ColorOfSlot(const ColorSettings& colors, int slot);
