#pragma once
// The printing and export commands: Print / Print to File, the GIS export
// and the raster image viewer. The main window keeps one of these among its
// command modules; the other tools print through the printer and dialogs it
// hands the program host (ProgramHost::Neighbours()). It
// owns the program's printer object: the printer every print dialog prints
// on, chosen in the printer dialog; the system's default printer is only
// read, at start-up.

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class GisExporter;
class QImage;
class QPrinter;
class Reporter;
struct PrintHooks;
struct RasterViewHooks;
struct ProgramState;
struct ReportGrid;

class OutputCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    OutputCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                   const ButtonConnector& onButton);
    ~OutputCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;

    // File "Print / Print to File...": the modal print selection dialog.
    void OpenPrintDialog();
    // The print buttons of the graph windows (tide graph 1, risk profile 2,
    // river gage 3, NOAA tide gage 4): the modal display-picture dialog for
    // the picture the window shows at the moment of the command.
    void OpenDisplayPictureDialog(int graph, const std::function<QImage()>& picture);
    // File "Export Field(s) to GIS File...": the field and file dialog; when
    // an export was chosen the map is drawn with the export pending (and,
    // while the shown display does not draw the field, after every later
    // redraw of the map until one does).
    void OpenGisExportDialog();

    // Utilities "Raster Graphics Viewer...": the modal raster image viewer.
    void OpenRasterViewer();

    // The program's printer and the hooks the print dialogs use (tests
    // point the printer at a PDF file and the save dialog at a fixed
    // answer); null in a build without these windows. The printer and the
    // system's default printer name are read at the first call.
    QPrinter* Printer() const;
    // True once the printer was made (by a print, a printer setup or Printer()).
    bool PrinterMade() const;
    PrintHooks* Hooks() const;
    GisExporter* Gis() const;
    // The raster viewer's dialogs (tests answer them); null without the viewer.
    RasterViewHooks* RasterHooks() const;

protected:
    // While an export is pending, every paint of the map runs the export
    // redraw once more: the first display that draws the field writes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
