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
// cannot be started, askRetry is asked with PrinterErrorText(): true goes
// on with the next step, false discards the rest of the job. Returns false
// when the job was discarded or could not start; abortJob (when given) is
// called before the painter ends a discarded job, so that the device drops
// what it has (QPrinter::abort).
bool PaintPrintJob(const ReportPrinter& job, QPagedPaintDevice& device, const QImage& picture,
                   const std::function<bool(const QString&)>& askRetry, const std::function<void()>& abortJob = {});

// The same pages on an open painter whose device has the given resolution
// in dots per inch (a QImage render of one page).
void PaintPrintedPage(QPainter& painter, const PrintedPage& page, double dpiX, double dpiY, const QImage& picture,
                      int colorMode);
