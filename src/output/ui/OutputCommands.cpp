#include "output/ui/OutputCommands.h"

#include <QApplication>
#include <QEvent>

#include "mainwindow/ui/MainForm.h"
#include "state/ProgramState.h"

#ifdef MAROVANE_HAVE_OUTPUT_WINDOWS
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include "basemap/MapCanvas.h"
#include "core/Reporter.h"
#include "core/ui/ResultGrid.h"
#include "mainwindow/ui/MapView.h"
#include "mainwindow/ui/PlotServices.h"
#include "output/GisExporter.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/PrintRiskProfForm.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/RasterViewForm.h"
#include "output/ui/ReportPrinting.h"
#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackCommands.h"
#ifdef MAROVANE_HAVE_PLOT
#include "plot/HourlyComputation.h"
#include "plot/PlotView.h"
#include "plot/StandInLayers.h"
#include "plot/StormLayers.h"
#include "plot/StormPlotter.h"
#endif
#ifdef MAROVANE_HAVE_WHATIF
#include "whatif/ErrorConeLayers.h"
#include "whatif/ui/ErrorSwathForm.h"
#include "whatif/ui/WhatIfCommands.h"
#endif
#ifdef MAROVANE_HAVE_EVAC_WINDOWS
#include "evacuation/ui/AlertForm.h"
#include "evacuation/ui/EvacCommands.h"
#include "evacuation/ui/EvacGrid.h"
#include "evacuation/ui/EvacSingleLocForm.h"
#include "evacuation/ui/EvacTimingForm.h"
#include "evacuation/ui/EvacWindows.h"
#include "evacuation/ui/FacEvacTimingForm.h"
#endif
#ifdef MAROVANE_HAVE_HYDRO
#include "hydro/ui/FloodEffectsForm.h"
#include "hydro/ui/HydroCommands.h"
#include "hydro/ui/QPFEffectsForm.h"
#endif
#ifdef MAROVANE_HAVE_TRAFFIC
#include "traffic/ui/ETISTableForm.h"
#include "traffic/ui/TrafficCommands.h"
#endif
#ifdef MAROVANE_HAVE_SHELTERS
#include <QLabel>

#include "shelters/ui/ShelterListForm.h"
#endif

struct OutputCommands::Impl {
    Impl(MainForm& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    MainForm& form;
    ProgramState& state;
    Reporter& reporter;
    // The program's printer, made at the first print or printer setup:
    // making it (and reading the system's default printer) loads the print
    // system's plug-in, which start-up has no need of.
    std::unique_ptr<QPrinter> printer;
    QPrinter& Printer()
    {
        if (!printer) {
            // The system's default printer is read once; the program prints
            // on it until the user picks another in a printer dialog.
            state.output.StartupPrinterName = QPrinterInfo::defaultPrinterName();
            state.output.MapPrinterName = state.output.StartupPrinterName;
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        }
        return *printer;
    }
    PrintHooks hooks;
    GisExporter gis{state.output, reporter};
    // The raster viewer's special map shown last, kept over the program run.
    RasterViewState raster;
    RasterViewHooks rasterHooks;

#ifdef MAROVANE_HAVE_SHELTERS
    // The shelter list shows over the shelter editor, both owned by the main
    // window; the one on the screen is the list to print.
    ShelterListForm* OpenShelterList() const
    {
        for (ShelterListForm* w : form.findChildren<ShelterListForm*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
#endif

    // What the open list's window adds to the report: the shelter list's
    // legend stands where the other lists name their advisory.
    void CompleteContext(ReportContext& ctx) const
    {
#ifdef MAROVANE_HAVE_SHELTERS
        if (ctx.PrintRequest == ShelterListForm::kPrintCode) {
            if (ShelterListForm* w = OpenShelterList(); w && w->Legend())
                ctx.LegendCaption = w->Legend()->text();
        }
#else
        (void)ctx;
#endif
    }

    // The list window of the print code as it stands; nullopt when it is not open.
    std::optional<ReportGrid> OpenListGrid() const
    {
        const int code = state.mainwindow.PrintRequest;
#ifdef MAROVANE_HAVE_SHELTERS
        if (code == ShelterListForm::kPrintCode) {
            ShelterListForm* w = OpenShelterList();
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
#endif
        if (code == 1 || code == 2 || code == 8 || code == 19) {
            DockedResultForm* w = form.TrackWindows() ? form.TrackWindows()->OpenWindow() : nullptr;
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
#ifdef MAROVANE_HAVE_WHATIF
        if (code == 6 || code == 7) {
            ErrorSwathForm* w = form.WhatIfCommands() ? form.WhatIfCommands()->ConeList() : nullptr;
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
#endif
#ifdef MAROVANE_HAVE_HYDRO
        if (code == 11) {
            QPFEffectsForm* w = form.HydroCommands() ? form.HydroCommands()->RainList() : nullptr;
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
        if (code == 20) {
            FloodEffectsForm* w = form.HydroCommands() ? form.HydroCommands()->FloodList() : nullptr;
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
#endif
#ifdef MAROVANE_HAVE_TRAFFIC
        if (code >= 13 && code <= 18) {
            ETISTableForm* w = form.TrafficCommands() ? form.TrafficCommands()->OpenTable() : nullptr;
            if (w && w->Grid())
                return ReadReportGrid(*w->Grid(), w->windowTitle());
            return std::nullopt;
        }
#endif
#ifdef MAROVANE_HAVE_EVAC_WINDOWS
        EvacWindows* ew = form.EvacCommands() ? form.EvacCommands()->Windows() : nullptr;
        if (!ew)
            return std::nullopt;
        EvacListWindow* w = nullptr;
        if (code == 4)
            w = ew->TimingList();
        else if (code == 5)
            w = ew->SingleLocation();
        else if (code == 10)
            w = ew->FacilityTiming();
        if (w && w->Grid())
            return ReadReportGrid(*w->Grid(), w->windowTitle());
#endif
        // The other lists are not part of this build.
        return std::nullopt;
    }

    GisFieldInputs GisFields() const
    {
        GisFieldInputs in;
        in.StormName = state.core.Settings.Config2.RecentFiles[1].StormName.trimmed();
        const DisplayFlags& f = state.mainwindow.Flags;
        in.StormPlotsHidden = f.StormPlotsHidden;
        in.DisplayMode = state.mainwindow.DisplayMode;
        in.DisplayHour = std::clamp<int>(state.mainwindow.DisplayHour, 0, kTrackHours - 1);
        in.MaxWindAtHour = state.track.HourlyMaxWind[static_cast<size_t>(in.DisplayHour)];
        in.ErrorEllipseMode = f.ErrorEllipseMode;
        in.ErrorPlusWinds = f.ErrorPlusWinds;
        in.RainDayShown = f.RainDayShown;
        in.FloodOutlookShown = f.FloodOutlookShown;
        // The layers that write exports in this build: the storm layers
        // (track fields, wind ranges, wind swath), with the what-if analyses
        // the average-error cone and ellipse and the wind decay envelope,
        // and with the rain and river tools the rainfall day and the flood
        // outlook.
#ifdef MAROVANE_HAVE_WHATIF
        in.ConeLayers = true;
        in.EnvelopeLayers = true;
#endif
        in.MEOWBasin = state.whatif.Envelopes.MEOWBasin;
        in.MEOWMaxWind = state.whatif.Envelopes.MEOWMaxWind;
        in.MEOWFwdSpeed = state.whatif.Envelopes.MEOWFwdSpeed;
#ifdef MAROVANE_HAVE_HYDRO
        in.RainAndFloodLayers = true;
#else
        in.RainAndFloodLayers = false;
#endif
        return in;
    }

    // The map drawn once, off the screen, with the export pending: the
    // layer of the chosen field hands its shapes to the writers of the
    // main window's storm plot (it holds this export as its GIS writer).
    void RunExportRedraw()
    {
        // The combined, yearly and historical displays do not draw the
        // storm track, the cone or the envelope they offer: the export draws
        // the map once in the display that does, so the field is written now.
        const int16_t shown = state.mainwindow.DisplayMode;
        const int kind = state.output.GISExportKind;
        int16_t drawing = shown;
        if (shown >= 7 && shown <= 9) {
            if (kind >= 1 && kind <= 3)
                drawing = 1;
            else if (kind == 6)
                drawing = 6;
            else if (kind == 7)
                drawing = 4;
        }
        state.mainwindow.DisplayMode = drawing;
        (void)MapPicture();
        state.mainwindow.DisplayMode = shown;
        // An export that no drawing of this map takes up would wait unseen
        // for some later display: it is dropped, and said so.
        if (!state.output.GISExportPath.isEmpty()) {
            gis.CancelPending();
            reporter.Message(QStringLiteral("Nothing of the chosen field is drawn on this map, so nothing was "
                                            "exported.") +
                                 QLatin1Char('\r') + QStringLiteral("Show the display that draws it and export again."),
                             MsgIcon::Information);
        }
    }

    // The map as it is drawn on the screen, drawn again at the canvas's size.
    QImage MapPicture() const
    {
        const QSize size = form.Map()->size().expandedTo(QSize(1, 1));
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        form.Services().Paint(p, size, state);
        return img;
    }
};

OutputCommands::OutputCommands(MainForm& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                               const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    Impl& d = *d_;
    d.hooks.OpenListGrid = [&d] { return d.OpenListGrid(); };
    d.hooks.CompleteContext = [&d](ReportContext& ctx) { d.CompleteContext(ctx); };
    d.hooks.MapPicture = [&d] { return d.MapPicture(); };
    d.hooks.RedrawMap = [&form] {
        form.SetMapBoundaries(0);
        form.DropKeptPicture();
        form.PlotStormOnMap();
    };
    d.hooks.AskRetry = [&form](const QString& text) { return AskRetryWithMessageBox(&form, text); };

    onAction(QStringLiteral("mainmenuFile_Print"), [this] { OpenPrintDialog(); });
    form.Neighbours().ShowRasterViewForm = [this] { OpenRasterViewer(); };
    onAction(QStringLiteral("mainmenuFile_GISExport"), [this] { OpenGisExportDialog(); });
    // Every drawing of the map hands a pending export its field.
    form.Services().SetGisWriter(&d.gis);
}

bool OutputCommands::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}

void OutputCommands::OpenDisplayPictureDialog(int graph, const std::function<QImage()>& picture)
{
    Impl& d = *d_;
    d.state.output.GraphToPrint = static_cast<int16_t>(graph);
    PrintRiskProfForm dlg(d.state, d.Printer(), d.reporter, picture, d.hooks, &d.form);
    dlg.exec();
}

void OutputCommands::OpenGisExportDialog()
{
    Impl& d = *d_;
    d.form.AnimateTimer()->stop();
    d.state.mainwindow.AnimateRunning = false;
    GISFileForm::Hooks hooks;
    hooks.ChooseSaveFile = d.hooks.ChooseSaveFile;
    MainForm* form = &d.form;
    ProgramState* state = &d.state;
    hooks.ShowLatestAdvisory = [form, state] {
        state->core.ActiveAdvy = state->core.AdvyCount;
        form->DoStandardPlot();
    };
    {
        GISFileForm dlg(d.state, d.gis, d.reporter, d.GisFields(), hooks, &d.form);
        dlg.exec();
    }
    if (d.state.output.GISExportPath.isEmpty())
        return;
    d.RunExportRedraw();
    d.form.PlotStormOnMap();
}

GisExporter* OutputCommands::Gis() const
{
    return &d_->gis;
}

OutputCommands::~OutputCommands()
{
    d_->form.Services().SetGisWriter(nullptr);
}

void OutputCommands::OpenPrintDialog()
{
    Impl& d = *d_;
    d.form.AnimateTimer()->stop();
    d.state.mainwindow.AnimateRunning = false;
    PrintSelectForm dlg(d.state, d.Printer(), d.reporter, d.hooks, &d.form);
    dlg.exec();
}

void OutputCommands::CloseResultWindows() {}

void OutputCommands::OpenRasterViewer()
{
    Impl& d = *d_;
    // The menu command shows the hourglass while the viewer lists the maps
    // folder and loads the map shown last; once built, the viewer is ready
    // and the normal pointer comes back.
    RasterViewForm dlg(d.raster, d.state.core.AppDir, d.state.map.Counties, d.Printer(), d.reporter, d.rasterHooks,
                       &d.form);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    const QRect main = d.form.frameGeometry();
    const int left = d.state.mainwindow.ListWindowLeft * d.form.logicalDpiX() / 1440;
    const int top = main.bottom() - dlg.frameGeometry().height() - 30 * d.form.logicalDpiY() / 1440;
    dlg.move(main.left() + left, std::max(main.top(), top));
    dlg.exec();
}

RasterViewHooks* OutputCommands::RasterHooks() const
{
    return &d_->rasterHooks;
}

QPrinter* OutputCommands::Printer() const
{
    return &d_->Printer();
}

bool OutputCommands::PrinterMade() const
{
    return d_->printer != nullptr;
}

PrintHooks* OutputCommands::Hooks() const
{
    return &d_->hooks;
}

#else

struct OutputCommands::Impl {};

OutputCommands::OutputCommands(MainForm&, ProgramState&, Reporter&, const ActionConnector&, const ButtonConnector&)
    : d_(std::make_unique<Impl>())
{
}

OutputCommands::~OutputCommands() = default;

bool OutputCommands::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}
void OutputCommands::OpenPrintDialog() {}
void OutputCommands::OpenRasterViewer() {}
RasterViewHooks* OutputCommands::RasterHooks() const
{
    return nullptr;
}
void OutputCommands::OpenGisExportDialog() {}
void OutputCommands::OpenDisplayPictureDialog(int, const std::function<QImage()>&) {}
void OutputCommands::CloseResultWindows() {}
GisExporter* OutputCommands::Gis() const
{
    return nullptr;
}
QPrinter* OutputCommands::Printer() const
{
    return nullptr;
}
bool OutputCommands::PrinterMade() const
{
    return false;
}
PrintHooks* OutputCommands::Hooks() const
{
    return nullptr;
}

#endif
