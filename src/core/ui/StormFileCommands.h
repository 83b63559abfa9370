#pragma once
// The File menu's storm files: Load Storm File and the tool column's storm
// file button (its right button opens the dialog with the overlay choice
// set), the five recent files, ReLoad Original Storm File, and the storm
// loader that every command writing or fetching a storm file shows it
// through. What a load means to the other subsystems (the overlay panel's
// ticks, the bar graph's flags, the envelope region) they add through the
// host's storm-load hooks. The main window keeps one of these among its
// command modules.

#include <QString>

#include "core/ui/CommandModule.h"

class Reporter;
struct CoreState;

class StormFileCommands : public CommandModule {
public:
    // host, core and reporter are borrowed and must outlive this object;
    // onAction and onButton connect the menu items and the button by name.
    StormFileCommands(ProgramHost& host, CoreState& core, Reporter& reporter,
                      const ProgramHost::ActionConnector& onAction, const ProgramHost::ButtonConnector& onButton);
    ~StormFileCommands() override;

    // Reads the storm file at path (an alternate track goes back into its
    // advisory first) with the subsystems' hooks around the loader;
    // overlayPlot: loaded as an overlay, recentFile: from the recent-file
    // list. False when the loader refused the file (it reported why).
    bool LoadStorm(const QString& path, bool overlayPlot = false, bool recentFile = false);
    // The storm-file dialog over the window; asOverlay sets its overlay choice.
    void OpenDialog(bool asOverlay);
    // Recent file index 0..4 (the menu's order); an empty entry does nothing.
    void OpenRecentFile(int index);

    // The storm file the start-up loaded: ReLoad Original Storm File reads
    // it again (empty: none was loaded).
    void SetStartupStorm(const QString& path) { startupStormPath_ = path; }
    const QString& StartupStormPath() const { return startupStormPath_; }

private:
    class DialogHost;
    // The dialog, with the alternate track ended before it opens and the
    // official track drawn when the dialog drew nothing.
    void ShowDialog(bool asOverlay);

    ProgramHost& host_;
    CoreState& core_;
    Reporter& reporter_;
    QString startupStormPath_;
};
