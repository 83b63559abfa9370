#include "output/ui/ReportPrinting.h"

#include <optional>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableWidget>
#include <QTemporaryFile>

#include "basemap/MapColor.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "output/DisplayPicturePage.h"
#include "output/GreyPrintPicture.h"
#include "output/OutputState.h"
#include "output/PrintJobPainter.h"
#include "output/PrinterChoice.h"
#include "plot/WarningList.h"
#include "state/ProgramState.h"

namespace {

// The hourglass for the whole call, whichever way it ends.
class WaitCursor {
public:
    WaitCursor()
    {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The printer's page as the layouts see it; a printer that reports no page
// gets a Letter page with half-inch margins so that a layout never divides
// by nothing.
ReportPrinter PageOf(QPrinter& printer)
{
    double w = DeviceScaleWidthTwips(printer);
    double h = DeviceScaleHeightTwips(printer);
    if (w <= 0 || h <= 0) {
        w = 7.5 * 1440;
        h = 10 * 1440;
    }
    return ReportPrinter(w, h);
}

// One job per call: the copy count of the printer dialog is honoured by
// calling once per copy, so the device itself makes one copy.
bool Paint(const ReportPrinter& job, QPrinter& printer, const QImage& picture, const PrintHooks& hooks)
{
    printer.setColorMode(job.ColorMode == -1 ? QPrinter::Color : QPrinter::GrayScale);
    const std::function<bool(const QString&)> ask =
        hooks.AskRetry ? hooks.AskRetry : [](const QString& t) { return AskRetryWithMessageBox(nullptr, t); };
    return PaintPrintJob(job, printer, picture, ask, [&printer] { printer.abort(); });
}

}  // namespace

ReportGrid ReadReportGrid(const QTableWidget& grid, const QString& title)
{
    ReportGrid g;
    g.Title = title;
    const int cols = grid.columnCount();
    QStringList header;
    for (int c = 0; c < cols; ++c) {
        const QTableWidgetItem* h = grid.horizontalHeaderItem(c);
        header << (h ? h->text() : QString());
        g.ColWidth.push_back(grid.columnWidth(c));
    }
    g.Cells.push_back(header);
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) {
            const QTableWidgetItem* it = grid.item(r, c);
            row << (it ? it->text() : QString());
        }
        g.Cells.push_back(row);
    }
    g.Width = grid.width();
    // Row and RowSel: the current row and the other end of the selected
    // block that holds it (rows 1-based, as the report counts them).
    const int cur = grid.currentRow();
    g.Row = cur < 0 ? 0 : cur + 1;
    g.RowSel = g.Row;
    for (const QTableWidgetSelectionRange& s : grid.selectedRanges()) {
        if (cur >= s.topRow() && cur <= s.bottomRow()) {
            g.RowSel = (cur == s.topRow() ? s.bottomRow() : s.topRow()) + 1;
            break;
        }
    }
    return g;
}

ReportContext ReportContextOf(const ProgramState& ps)
{
    ReportContext c;
    c.PrintRequest = ps.mainwindow.PrintRequest;
    c.PrintScope = ps.output.PrintScope;
    c.AdvyIssueTimeText = ps.mainwindow.AdvyIssueTimeText;
    c.AltTrackActive = ps.whatif.AltTrackActive;
    c.AltTrackKind = ps.whatif.AltTrackKind;
    c.AltTrackPlace = AltTrackPlace(ps.map, ps.track.SelectedCountyIdx);
    return c;
}

StormMapPageInputs MapPageInputsOf(const ProgramState& ps, const QImage& picture)
{
    StormMapPageInputs in;
    in.DisplayMode = ps.mainwindow.DisplayMode;
    in.BriefingMode = ps.plot.BriefingMode;
    in.PrintInColor = ps.output.PrintInColor;
    in.AltTrackActive = ps.whatif.AltTrackActive;
    in.AltTrackKind = ps.whatif.AltTrackKind;
    in.AltTrackPlace = AltTrackPlace(ps.map, ps.track.SelectedCountyIdx);
    in.AdvyIssueTimeText = ps.mainwindow.AdvyIssueTimeText;
    if (picture.width() > 0 && picture.height() > 0)
        in.MapAspect = static_cast<double>(picture.height()) / picture.width();
    return in;
}

GreyPrintColours GreyPrintColoursOf(const ProgramState& ps)
{
    const WarnColors warn = WarnKindColors();
    const auto& colourSlots = ps.core.Settings.Colors.SlotColor;
    GreyPrintColours c;
    c.HurricaneWarning = warn.HurricaneWarning;
    c.HurricaneWatch = warn.HurricaneWatch;
    c.TSWarning = warn.TSWarning;
    c.TSWatch = warn.TSWatch;
    c.Wind34 = colourSlots[Wind34Slot];
    c.Wind50 = colourSlots[Wind50Slot];
    c.Wind64 = colourSlots[Wind64Slot];
    return c;
}

bool PrintGridReport(ProgramState& ps, const PrintHooks& hooks, QPrinter& printer, Reporter& reporter)
{
    WaitCursor wait;
    const OutputState& out = ps.output;
    if (out.PrintScope == 3) {
        if (out.PrintToPrinter != -1)
            return false;  // the dialog saves the map image itself
        QImage picture;
        if (out.PrintInColor != -1) {
            // The wind rings are thin smooth lines: drawn in their greys they
            // print whole, where greyed afterwards only their middles would.
            GreyPrintColours classes = GreyPrintColoursOf(ps);
            auto& colourSlots = ps.core.Settings.Colors.SlotColor;
            const auto kept = colourSlots;
            const ColorSlot rings[3] = {Wind34Slot, Wind50Slot, Wind64Slot};
            uint32_t* ringClasses[3] = {&classes.Wind34, &classes.Wind50, &classes.Wind64};
            for (int k = 0; k < 3; ++k) {
                const uint32_t rgb = ToQColor(colourSlots[rings[k]]).rgb() & 0xFFFFFF;
                if (rgb != 0 && rgb != 0xFFFFFF)  // the B+W page keeps its black rings
                    colourSlots[rings[k]] = GreyPrintLegacy(kGreyPrintLevels[static_cast<size_t>(4 + k)]);
                *ringClasses[k] = 0;
            }
            picture = hooks.MapPicture ? hooks.MapPicture() : QImage();
            colourSlots = kept;
            picture = GreyPrintPicture(picture, classes);
        } else {
            picture = hooks.MapPicture ? hooks.MapPicture() : QImage();
        }
        // A map wider than high goes on a landscape page, where it is
        // largest; the printer's own orientation comes back for the next job.
        const QPageLayout::Orientation was = printer.pageLayout().orientation();
        printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        ReportPrinter job = PageOf(printer);
        LayOutStormMapPage(job, MapPageInputsOf(ps, picture));
        const bool printed = Paint(job, printer, picture, hooks);
        printer.setPageOrientation(was);
        return printed;
    }
    if (out.PrintScope != 1 && out.PrintScope != 2)
        return false;
    // A list asked for that no window answers (closed meanwhile, or a list
    // this build does not print) would end the dialog with nothing printed
    // and nothing said.
    const std::optional<ReportGrid> grid =
        ReportSpecOf(ps.mainwindow.PrintRequest).Valid && hooks.OpenListGrid ? hooks.OpenListGrid() : std::nullopt;
    if (!grid) {
        reporter.Message(NoListToPrintText(), MsgIcon::Exclamation);
        return false;
    }
    ReportContext ctx = ReportContextOf(ps);
    if (hooks.CompleteContext)
        hooks.CompleteContext(ctx);
    if (out.PrintToPrinter == -1) {
        ReportPrinter job = PageOf(printer);
        return LayOutGridReport(job, *grid, ctx) && Paint(job, printer, QImage(), hooks);
    }
    return WriteListTextFile(out.PrintFilePath, *grid, ctx, reporter);
}

bool PrintDisplayPicture(const QImage& picture, int16_t printInColor, const PrintHooks& hooks, QPrinter& printer)
{
    WaitCursor wait;
    ReportPrinter job = PageOf(printer);
    LayOutDisplayPicturePage(job, printInColor);
    return Paint(job, printer, picture, hooks);
}

QString NoPrinterText()
{
    return QStringLiteral("No printer is installed.") + QLatin1Char('\r') +
           QStringLiteral("Choose \"PDF File ...\" under \"Print to\" to make a PDF file of it instead.");
}

QString NoListToPrintText()
{
    return QStringLiteral("The list to print is not open, so nothing was printed.") + QLatin1Char('\r') +
           QStringLiteral("Open the list again and print it, or choose \"Storm Map\" to print the map.");
}

QString PdfSavePath(const QString& chosen)
{
    QString name = chosen;
    while (!name.isEmpty() && name.front() == ' ')
        name.remove(0, 1);
    if (name.isEmpty() || name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".pdf");
}

QString CurrentPrinterName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

void SetDefaultPrinter(const OutputState& out, QPrinter& printer)
{
    if (out.DefaultPrinterName.isEmpty())
        return;
    if (PrinterSwitchNeeded(CurrentPrinterName(printer), QPrinterInfo::availablePrinterNames(), out.DefaultPrinterName))
        printer.setPrinterName(out.DefaultPrinterName);
}

bool AskRetryWithMessageBox(QWidget* parent, const QString& text)
{
    QString shown = text;
    shown.replace('\r', '\n');
    return QMessageBox::warning(parent, QString(), shown, QMessageBox::Retry | QMessageBox::Cancel,
                                QMessageBox::Retry) == QMessageBox::Retry;
}

SaveFileChoice ChooseSaveFileWithDialog(QWidget* parent, const SaveFileRequest& request)
{
    const QStringList parts = request.Filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + ')';
    // The dialog opens in the folder, or in the nearest folder above it that
    // exists: given a folder that does not exist, it would propose the
    // folder's own name ("images") as the file's.
    QString folder = request.Folder;
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        folder = up == QFileInfo(folder).absoluteFilePath() ? QString() : up;
    }
    QFileDialog dlg(parent, request.Title, folder);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(filters);
    const int index = std::clamp(request.FilterIndex, 1, std::max<int>(1, static_cast<int>(filters.size())));
    if (!filters.isEmpty())
        dlg.selectNameFilter(filters[index - 1]);
    if (!request.FileName.isEmpty())
        dlg.selectFile(request.FileName);
    SaveFileChoice c;
    c.FilterIndex = index;
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        c.Path = dlg.selectedFiles().first();
        c.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        if (c.FilterIndex < 1)
            c.FilterIndex = index;
    }
    return c;
}

bool PrinterSetupWithDialog(QWidget* parent, QPrinter& printer)
{
    // The dialog lists the installed printers and, as the last entry, a PDF
    // file: on a machine with no printer that entry is what it offers.
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dlg.exec() == QDialog::Accepted;
}

QString ListTextPath(const QString& chosen)
{
    QString name = chosen;
    while (!name.isEmpty() && name.front() == ' ')
        name.remove(0, 1);
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const int dot = name.indexOf('.', slash + 1);
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".txt");
}

QString SaveNameFrom(const QString& words)
{
    QString name;
    for (const QChar c : words) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
        else if (!name.isEmpty() && !name.endsWith(QLatin1Char('_')))
            name += QLatin1Char('_');
    }
    name.truncate(40);
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    return name;
}

QString StormAdvisorySaveName(const ProgramState& state)
{
    const CoreState& c = state.core;
    if (c.AdvyCount <= 0 || c.ActiveAdvy < 1 || c.ActiveAdvy > c.AdvyCount)
        return QString();
    const AdvyRec& a = c.AdvyRecs[c.ActiveAdvy];
    return SaveNameFrom(a.StormName.trimmed() + QLatin1Char(' ') + QString::number(a.AdvyNumber));
}
