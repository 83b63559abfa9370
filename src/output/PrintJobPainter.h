#pragma once
// Puts the pages a ReportPrinter recorded on a paged device: a printer, a
// PDF writer. Texts are set in Liberation Sans (Arial's metrics), positions
// converted from twips by the device's resolution.

#include <functional>

#include <QImage>
#include <QString>

#include "output/ReportPrinter.h"

class QPagedPaintDevice;
class QPainter;

// "There was an error communicating with the printer.." + CR + "Check for
// off-line, paper out, etc. and Retry or Cancel".
QString PrinterErrorText();

// The printable width and height of a device's page in twips.
double DeviceScaleWidthTwips(const QPagedPaintDevice& device);
double DeviceScaleHeightTwips(const QPagedPaintDevice& device);

// Paints every recorded page on the device, starting a new device page
// between them. picture is what PaintPicture ops show (converted to grey
// when the job is monochrome). When the device cannot be opened or a page
// cannot be started, askRetry is asked with PrinterErrorText(): true (Retry)
// tries that same step again, false (Cancel) discards the rest of the job.
// Returns false when the job was discarded or could not start; abortJob
// (when given) is called before the painter ends a discarded job, so that
// the device drops what it has (QPrinter::abort).
// The steps of a print job, as PaintPrintJob runs them on a device.
struct PrintJobSteps {
    std::function<bool()> Begin;         // open the device; false on failure
    std::function<bool()> NewPage;       // start the next page; false on failure
    std::function<void(int)> PaintPage;  // paint page 0..n-1
    std::function<void()> Abort;         // drop a discarded job (may be empty)
    std::function<bool()> End;           // finish; false on failure
};
// Runs them for pageCount pages: a failed Begin or NewPage asks askRetry
// with PrinterErrorText() and is tried again while it answers true. A job
// cancelled before Begin succeeded is not ended; one cancelled at NewPage is
// aborted and ended. Returns true when every page was painted and End succeeded.
bool RunPrintJobSteps(int pageCount, const PrintJobSteps& steps, const std::function<bool(const QString&)>& askRetry);

bool PaintPrintJob(const ReportPrinter& job, QPagedPaintDevice& device, const QImage& picture,
                   const std::function<bool(const QString&)>& askRetry, const std::function<void()>& abortJob = {});

// The same pages on an open painter whose device has the given resolution
// in dots per inch (a QImage render of one page).
void PaintPrintedPage(QPainter& painter, const PrintedPage& page, double dpiX, double dpiY, const QImage& picture,
                      int colorMode);
