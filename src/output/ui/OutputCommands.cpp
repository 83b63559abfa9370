#include "output/ui/OutputCommands.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/Reporter.h"
#include "core/ui/ListDock.h"
#include "core/ui/ResultGrid.h"
#include "output/GisExporter.h"
#include "output/ui/GISFileForm.h"
#include "output/ui/PrintRiskProfForm.h"
#include "output/ui/PrintSelectForm.h"
#include "output/ui/RasterViewForm.h"
#include "output/ui/ReportPrinting.h"
#include "state/ProgramState.h"
#ifdef MAROVANE_HAVE_SHELTERS
#include <QLabel>

#include "shelters/ui/ShelterListForm.h"
#endif

struct OutputCommands::Impl {
    Impl(ProgramHost& f, ProgramState& s, Reporter& r) : form(f), state(s), reporter(r) {}
    ProgramHost& form;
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
        for (ShelterListForm* w : form.Window()->findChildren<ShelterListForm*>())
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
        // The other lists belong to their subsystems; one not part of this
        // build has none.
        for (const std::unique_ptr<CommandModule>& m : form.Modules())
            if (const std::optional<PrintableList> list = m->ListForPrint(code))
                return list->Grid ? ReadReportGrid(*list->Grid, list->Title) : std::optional<ReportGrid>();
        return std::nullopt;
    }

    GisFieldInputs GisFields() const
    {
        GisFieldInputs in;
        in.StormName = state.core.Settings.Config2.RecentFiles[1].StormName.trimmed();
        in.StormPlotsHidden = state.plot.StormPlotsHidden;
        in.DisplayMode = state.mainwindow.DisplayMode;
        in.DisplayHour = std::clamp<int>(state.mainwindow.DisplayHour, 0, kTrackHours - 1);
        in.MaxWindAtHour = state.track.HourlyMaxWind[static_cast<size_t>(in.DisplayHour)];
        in.ErrorEllipseMode = state.whatif.ErrorEllipseMode;
        in.ErrorPlusWinds = state.whatif.ErrorPlusWinds;
        in.RainDayShown = state.hydro.RainDayShown;
        in.FloodOutlookShown = state.hydro.FloodOutlookShown;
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
        const QSize size = form.MapWidget()->size().expandedTo(QSize(1, 1));
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        form.PaintMap(p, size);
        return img;
    }
};

OutputCommands::OutputCommands(ProgramHost& form, ProgramState& state, Reporter& reporter,
                               const ActionConnector& onAction, const ButtonConnector& onButton)
    : d_(std::make_unique<Impl>(form, state, reporter))
{
    (void)onButton;
    Impl& d = *d_;
    d.hooks.OpenListGrid = [&d] { return d.OpenListGrid(); };
    d.hooks.CompleteContext = [&d](ReportContext& ctx) { d.CompleteContext(ctx); };
    d.hooks.MapPicture = [&d] { return d.MapPicture(); };
    d.hooks.RedrawMap = [&form, &state] {
        form.SetMapBoundaries(0);
        state.map.BaseMapCached = 0;
        form.PlotStormOnMap();
    };
    d.hooks.AskRetry = [&form](const QString& text) { return AskRetryWithMessageBox(form.Window(), text); };

    onAction(QStringLiteral("mainmenuFile_Print"), [this] { OpenPrintDialog(); });
    form.Neighbours().ShowRasterViewForm = [this] { OpenRasterViewer(); };
    {
        // The menu item opens the viewer through the entry above (another
        // viewer may stand in for it); the viewer sets the pointer back when
        // it has loaded.
        ProgramHost::NeighbourServices* n = &form.Neighbours();
        onAction(QStringLiteral("mainmenu_Utilities_RasterGraphics"), [n] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (n->ShowRasterViewForm)
                n->ShowRasterViewForm();
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        });
        form.SetAvailableWhen(QStringLiteral("mainmenu_Utilities_RasterGraphics"),
                              [n] { return static_cast<bool>(n->ShowRasterViewForm); });
    }
    // The other tools print on this printer and through these dialogs.
    form.Neighbours().Printer = [this] { return Printer(); };
    form.Neighbours().OpenPrintDialog = [this] { OpenPrintDialog(); };
    form.Neighbours().OpenDisplayPictureDialog = [this](int graph, std::function<QImage()> picture) {
        OpenDisplayPictureDialog(graph, picture);
    };
    form.Neighbours().PrinterSetup = [this](QWidget* owner) { PrinterSetupWithDialog(owner, *Printer()); };
    form.Neighbours().PrintListGridReport = [this](const QTableWidget& grid, const QString& title,
                                                   const QString& sortCaption) {
        PrintHooks hooks = *Hooks();
        hooks.OpenListGrid = [&grid, title] { return std::optional<ReportGrid>(ReadReportGrid(grid, title)); };
        hooks.CompleteContext = [sortCaption](ReportContext& ctx) { ctx.SortCaption = sortCaption; };
        PrintOnPrinter(
            *Printer(), [&](QPrinter& p) { return PrintGridReport(d_->state, hooks, p, d_->reporter); }, d_->reporter);
    };
    onAction(QStringLiteral("mainmenuFile_GISExport"), [this] { OpenGisExportDialog(); });
    // Every drawing of the map hands a pending export its field.
    form.SetGisWriter(&d.gis);
}

bool OutputCommands::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}

void OutputCommands::OpenDisplayPictureDialog(int graph, const std::function<QImage()>& picture)
{
    Impl& d = *d_;
    d.state.output.GraphToPrint = static_cast<int16_t>(graph);
    PrintRiskProfForm dlg(d.state, d.Printer(), d.reporter, picture, d.hooks, d.form.Window());
    dlg.exec();
}

void OutputCommands::OpenGisExportDialog()
{
    Impl& d = *d_;
    d.form.AnimateTimer()->stop();
    d.state.mainwindow.AnimateRunning = false;
    GISFileForm::Hooks hooks;
    hooks.ChooseSaveFile = d.hooks.ChooseSaveFile;
    ProgramHost* form = &d.form;
    ProgramState* state = &d.state;
    hooks.ShowLatestAdvisory = [form, state] {
        state->core.ActiveAdvy = state->core.AdvyCount;
        form->DoStandardPlot();
    };
    {
        GISFileForm dlg(d.state, d.gis, d.reporter, d.GisFields(), hooks, d.form.Window());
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
    d_->form.SetGisWriter(nullptr);
}

void OutputCommands::OpenPrintDialog()
{
    Impl& d = *d_;
    d.form.AnimateTimer()->stop();
    d.state.mainwindow.AnimateRunning = false;
    PrintSelectForm dlg(d.state, d.Printer(), d.reporter, d.hooks, d.form.Window());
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
                       d.form.Window());
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    const QRect main = d.form.Window()->frameGeometry();
    const int left = d.state.mainwindow.ListWindowLeft * d.form.Window()->logicalDpiX() / 1440;
    const int top = main.bottom() - dlg.frameGeometry().height() - 30 * d.form.Window()->logicalDpiY() / 1440;
    dlg.move(main.left() + left, std::max(main.top(), top));
    // Wide enough for the title with the map it opened on, from where it stands.
    WidenToTitle(&dlg);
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
