#pragma once
// ProgramHost: what a subsystem's commands may ask of the program's main
// window. Each subsystem's ui library registers its menu items and tool
// buttons through it and reaches the rest of the program only through it:
// the main window implements it, and what one subsystem offers another (the
// printer, the online checks, the rain and flood loaders, the right-click
// picks) is a slot here that the offering subsystem fills when it is wired
// in. An empty slot means that subsystem is not part of this build; the
// caller then does without it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

#include "state/MenuChecks.h"

class CommandModule;
class GisExportWriter;
struct SetupContext;
struct StormLoadFlags;
struct StormLoadOutcome;
class QAbstractButton;
class QAction;
class QImage;
class QLabel;
class QListWidget;
class QObject;
class QPainter;
class QPrinter;
class QTableWidget;
class QTimer;
class QWidget;

// A result list as the print commands print it: its grid and its caption.
struct PrintableList {
    const QTableWidget* Grid = nullptr;  // null: the list of that print code is not open
    QString Title;
};

// A tool button's copy on a floating tool bar is named as the menu state
// names it: Floating(bar, control).

class ProgramHost {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    virtual ~ProgramHost() = default;

    // The hidden one-file online checks: the river gage tool's stage file
    // and the tide tool's tide file.
    enum class OnlineDataCheck { RiverGage, TideGage };

    // The window the commands' dialogs open over (their parent) and whose
    // cursor shows a map tool's mode.
    virtual QWidget* Window() = 0;
    // Menu items and tool buttons by control name, for the commands that
    // set a caption or a check themselves; null when the build has none.
    virtual QAction* Action(const QString& name) const = 0;
    virtual QAbstractButton* ControlButton(const QString& name) const = 0;
    // The buttons of that name on the floating tool windows now open (a
    // command that presses its fixed button presses these too).
    virtual std::vector<QAbstractButton*> FloatingButtons(const QString& name) const = 0;
    // One more handler on a tool button whose command is the main window's
    // own (the labels button's right button opens the label setup): it runs
    // after that command, while context lives.
    virtual void OnButtonPress(const QString& name, QObject* context, std::function<void(Qt::MouseButton)> handler) = 0;
    // A command that exists only while `available` says so (the tool it
    // calls through Neighbours() may be missing); its menu item or tool
    // button stays disabled otherwise.
    virtual void SetAvailableWhen(const QString& name, std::function<bool()> available) = 0;
    // The map canvas: map clicks are converted with its size, and windows
    // that stand beside the map take its height.
    virtual QWidget* MapWidget() const = 0;
    // The animation runs on this timer; a command that opens a window stops it.
    virtual QTimer* AnimateTimer() const = 0;
    // The animation stops (its timer and its running flag).
    virtual void StopAnimation() = 0;
    // The tool column's overlay list and the title panel's labels (1..7).
    virtual QListWidget* OverlayListBox() const = 0;
    virtual QLabel* AdvisoryTxt(int i) const = 0;

    // The redraw entry points. DoStandardPlot recomputes the shown advisory
    // when it changed and starts it at its first hour; PlotStormOnMap only
    // draws the map again; UpdateMenuChecks recomputes every menu item's and
    // button's state from the program state.
    virtual void DoStandardPlot() = 0;
    virtual void PlotStormOnMap() = 0;
    virtual void UpdateMenuChecks() = 0;
    // The title panel's captions for the shown advisory and hour (every
    // PlotStormOnMap refreshes them too).
    virtual void UpdateMainFormTitle() = 0;
    // The map extent by mode (0 re-fit, 5 local, 6 full basin, 7/8 zoom to
    // the storm, ...) for the canvas as it stands.
    virtual void SetMapBoundaries(int mode) = 0;
    // A graph is about to cover the top `fraction` (0..1) of the map: the
    // storm at the shown hour is moved out from under it.
    virtual void MoveStormOutFromUnderGraph(double fraction) = 0;
    // Steps the shown hour as the stepping buttons do: 1 +1 h, 2 +6 h to a
    // mark, 3 -1 h, 4 -6 h to a mark, 5 one animation tick.
    virtual void MoveStorm(int command) = 0;
    // Draws the whole map as the screen shows it onto painter (size pixels).
    virtual void PaintMap(QPainter& painter, QSize size) = 0;
    // The GIS export the storm layers hand their shapes to while one is
    // pending (borrowed; null for none).
    virtual void SetGisWriter(GisExportWriter* writer) = 0;
    // The geography of a newly chosen basin (the basin is already set).
    virtual void ApplyBasin() = 0;
    virtual void FocusMap() = 0;
    virtual void Beep() = 0;

    // The storm-change notice: every change of storm file or shown advisory
    // ends in StormOrAdvisoryChanged (the alternate track ended, every
    // subsystem's commands told, the listeners run, then the redraw).
    virtual void StormOrAdvisoryChanged() = 0;
    // Run by StormOrAdvisoryChanged before the redraw (a tool whose stored
    // results belong to one storm and advisory forgets them here).
    virtual void AddStormChangeListener(std::function<void()> listener) = 0;
    // Ends a what-if alternate track when one is shown; the commands that
    // replace the storm records or move the shown advisory run it first.
    virtual void LeaveAlternateTrack() = 0;
    // Puts the official positions back through the commands that made the
    // alternate track (the caller clears AltTrackActive).
    virtual void RestoreOriginalTrack() = 0;
    // Every evacuation location's categories go back to the storm's forecast maximum.
    virtual void ResetEvacCategories() = 0;
    // Loads a storm file as the storm-file dialog does; false when refused.
    virtual bool LoadStorm(const QString& path) = 0;
    // The storm records were read anew (the same file and advisory too): the
    // next DoStandardPlot runs StormOrAdvisoryChanged.
    virtual void StormRecordsReplaced() = 0;
    // The storm plot's display mode (1 single track, 2 with overlays, ...).
    virtual void SetDisplayMode(int mode) = 0;
    // The storm plots hidden from the map show again at the next redraw.
    virtual void ShowStormPlots() = 0;
    // True when the hourly arrays of the shown advisory are computed (a
    // dialog that drew nothing leaves them uncomputed).
    virtual bool AdvisoryComputed() const = 0;

    // What a storm-file load asks of the subsystems around the core's
    // loader; each subsystem adds its hooks when it is wired in, and they
    // run in the order the subsystems were.
    struct StormLoadHooks {
        // Before the file is read: the subsystem's load flags (overlayPlot:
        // the file is loaded as an overlay).
        std::vector<std::function<void(const QString& path, bool overlayPlot, StormLoadFlags& flags)>> Before;
        // After the loader, loaded or refused; previousPath is the storm
        // file in use before it.
        std::vector<std::function<void(const QString& path, const QString& previousPath, const StormLoadOutcome& out)>>
            After;
        // No wind-decay envelope region is chosen any more (a new storm, or
        // the storm-file dialog left without a choice).
        std::function<void()> ClearEnvelopeRegion;
    };
    virtual StormLoadHooks& StormLoad() = 0;

    // What General Setup asks of the subsystems: each fills its part of the
    // dialog's context, and after the dialog (also after Cancel) applies
    // what the dialog changed in its state.
    struct SetupHooks {
        std::vector<std::function<void(SetupContext& ctx)>> FillContext;
        std::vector<std::function<void()>> AfterDialog;
    };
    virtual SetupHooks& Setup() = 0;
    // Closes every docked result window of every subsystem.
    virtual void UnloadModelessForms() = 0;

    // The docked-list area: the part of the screen over the map where the
    // result windows open (global pixels), and its top-left corner.
    virtual QRect DockedListArea() const = 0;
    QPoint DockedListPosition() const { return DockedListArea().topLeft(); }
    // Help topic by context id.
    virtual void ShowHelpTopic(int contextId) = 0;

    // Every subsystem's commands, in the order they were wired in (empty
    // while they are being made). Module<T>() is the commands of that type,
    // null when that subsystem is not part of this build.
    virtual const std::vector<std::unique_ptr<CommandModule>>& Modules() const = 0;
    template <class T>
    T* Module() const
    {
        for (const std::unique_ptr<CommandModule>& m : Modules())
            if (T* t = dynamic_cast<T*>(m.get()))
                return t;
        return nullptr;
    }

    // What the tools that pick on the map do with a right click while their
    // mode is on (the order of the modes is the main window's). A tool
    // fills its hooks when it is wired in; an empty hook finds nothing.
    struct RightPickHooks {
        std::function<void(float lon, float lat)> UpdateExerciseTrack;
        std::function<void()> SetHistoricalScanBox;
        std::function<bool(float lon, float lat)> GetRiverGageClicked;
        std::function<bool()> RiverGageFormVisible;
        std::function<void()> RiverGageFormRefresh;
        std::function<void()> ShowRiverGageGraph;
        std::function<bool(float lon, float lat)> GetTideGageClicked;
        std::function<void()> LoadNOAATideData;
        std::function<bool()> NOAATideFormVisible;
        std::function<void()> NOAATideFormRefresh;
        std::function<void()> ShowNOAATideGraph;
        std::function<void(float lon, float lat)> ShowETISRoadSegmentInfo;
        std::function<void(float lon, float lat)> ShowClearanceTimes;
    };
    virtual RightPickHooks& PickHooks() = 0;

    // The loaders and windows of the tools that the main window's own
    // commands and the other tools call (rain and flood display, downloads,
    // manual entry, tides, shelters, exercise wizard, risk profile, raster
    // viewer, printing, online checks). A tool fills its entries when it is
    // wired in; a command whose entry is empty stays disabled or does without.
    struct NeighbourServices {
        std::function<void()> LoadQPFFile;  // sets QPFLoaded; reads the latest file unless AskQPFFile
        std::function<void()> LoadRFOFile;  // sets RFOLoaded
        std::function<void()> LoadRiverGageData;
        std::function<void()> LoadRiversAndLakes;
        // Modal windows: the command waits for them.
        std::function<void()> ShowAutoDownloadForm;  // leaves DownloadRetryOtherSite -1 to be shown again
        std::function<void()> ShowFTPForm;
        std::function<void()> ShowDownloadSetupForm;
        std::function<void()> ShowManualEntryForm;
        std::function<void()> ShowTideForm;
        std::function<void()> ShowShelterForm;
        std::function<void()> ShowRasterViewForm;
        // Modeless windows.
        std::function<void()> ShowExerciseForm1;
        std::function<void()> ShowRiskProfileForm;

        // The program's printer (made at the first call); the print
        // commands fill it.
        std::function<QPrinter*()> Printer;
        // File "Print / Print to File...": the print selection dialog.
        std::function<void()> OpenPrintDialog;
        // The print buttons of the graph windows: the display-picture dialog
        // for the picture the window shows when the command runs.
        std::function<void(int graph, std::function<QImage()> picture)> OpenDisplayPictureDialog;
        // The printer dialog over owner for the program's printer.
        std::function<void(QWidget* owner)> PrinterSetup;
        // A list window's grid printed as the grid report on the program's
        // printer (the caption of the list's sort order added to its page).
        std::function<void(const QTableWidget& grid, const QString& title, const QString& sortCaption)>
            PrintListGridReport;
        // The hidden online check (the download commands fill it): true
        // when the site was reached and the check ran; the caller then
        // stamps its check time. CancelOnlineCheck ends the check under way.
        std::function<bool(OnlineDataCheck check)> RunOnlineCheck;
        std::function<void()> CancelOnlineCheck;
        // The wind decay envelopes, read once at their first use (the what-if
        // commands fill it).
        std::function<void()> EnsureEnvelopes;
        // The evacuation options dialog under a caption (the evacuation
        // commands fill it).
        std::function<void(const QString& caption)> ShowEvacOptions;
        // The evacuation options dialog applied its choices (category,
        // occupancy, response, safety buffer): the windows that answer from
        // them compute afresh (the risk profile commands fill it).
        std::function<void()> EvacOptionsApplied;
        // The tide tools' warning that the tide floods some locations
        // before the 34-kt winds arrive (the tide commands fill it).
        std::function<void()> ShowTidalFloodingWarning;
        // The tool column's overlay list buttons as a click runs them, and
        // the storm now shown kept in the overlay list (the overlay
        // commands fill them).
        std::function<void()> ClickOverlayStormButton;
        std::function<void()> ClickOverlayAdvyButton;
        std::function<void()> SaveCurrentAsOverlay;
        // A fetched text shown in the advisory text viewer without its text
        // buttons, over owner; false when there is no viewer in this build
        // (the advisory text commands fill it).
        std::function<bool(QWidget* owner, const QString& text)> ShowTextInViewer;
        // The traffic forecast fetched last, in its table window (the
        // traffic commands fill it).
        std::function<void()> ShowLatestTrafficForecast;
    };
    virtual NeighbourServices& Neighbours() = 0;
};
