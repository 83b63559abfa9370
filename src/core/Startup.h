#pragma once
// Start-up initialisation and shut-down of the program core.
//
// StartupInit sets every default, reads every settings file and reference
// table of the program folder and applies the basin of the storm file used
// last; each file fails on its own with its message and start-up goes on.
// EndProgram writes every settings file back, each replaced whole; the first
// file that cannot be written stops the writing with one message, and the
// caller keeps the program running.
//
// What belongs to other subsystems (menus, map extent, overlays, tides, river
// gages) is reached through StartupHooks; every hook may be left empty. The
// system's default printer is not read here: printing reads it at the first
// print or printer setup, as looking it up loads the print system.

#include <functional>
#include <optional>

#include <QString>

struct CoreState;
class Reporter;

struct StartupHooks {
    // Removes the copies cut-off writes left in the program folder
    // (RemoveWriteLeftoversOfProgramFolder when unset); it returns once they
    // are gone.
    std::function<void()> RemoveWriteLeftovers;
    std::function<void()> HideOverlayMenu;
    // The display, map and tool defaults of the main window and the plot.
    std::function<void()> SetDisplayDefaults;
    // Re-apply the current map extent (mode 0) and sync the menus.
    std::function<void()> ReapplyExtentAndMenus;
    std::function<void()> ReloadSavedOverlays;
    // Reads problocs.dat and warnloc2.dat into core.Tables with their
    // messages (LoadReferenceTables on the program folder when unset).
    std::function<void()> LoadReferenceTables;
    // The tide configuration of the program folder's tide file (its full path).
    std::function<void(const QString& tideFile)> LoadTidalConfig;
    std::function<void()> LoadRiverGageConfig;
};

// Values start-up sets that no settings file holds.
struct StartupValues {
    QString LastStormPath;             // the storm file to load (data folder of recent file 1's basin + its name)
    int16_t TidesAvailable = 0;        // -1 when a tide file of a state ("fl.tid") is in the program folder
    int16_t RiskProfileAvailable = 0;  // -1 when evacdata holds a "*.rsk" file
    int16_t OverlayListStorms = -1;    // the overlay list shows stored storms
};

StartupValues StartupInit(CoreState& core, Reporter& reporter, const StartupHooks& hooks = {});

struct ShutdownHooks {
    // Store the map extent shown now and whatever else is saved as "last used".
    std::function<void()> StoreExitState;
    // Put the local county flags into the county-selection settings.
    std::function<void()> StoreCountySelection;
    // Tide anomaly files and anomdefs.cfg; false with the reason when one failed.
    std::function<bool(QString* error)> WriteTideFiles;
    // selcnty2.dat in place of the plain writer: the base map knows whether
    // the county table and the file were read, and leaves the file alone
    // when not. False with the reason when the write failed.
    std::function<bool(QString* error)> WriteCountySelection;
};

// The host written to ftpcfg2.dat when no main site is set.
inline constexpr const char* kDefaultDistributionHost = "ftp.nhc.noaa.gov";

// The three-line message of a failed shut-down write.
QString EndProgramFailureMessage();

// Writes every settings file. True when all were written (the caller then
// ends the program); false after the message was shown.
bool EndProgram(CoreState& core, const StartupValues& values, Reporter& reporter, const ShutdownHooks& hooks = {});
