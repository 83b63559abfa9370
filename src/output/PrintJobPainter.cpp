/*
 * Replays the recorded pages of a print job on a paged device. PaintPrintJob wraps the painter and
 * the device into steps, and RunPrintJobSteps decides their order, the retries and what happens on
 * cancel without knowing the device. PaintPrintedPage draws one page from positions in twips,
 * scaled by the resolution it is given, so it works on any open painter.
 */
#include "output/PrintJobPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

QString PrinterErrorText()
{
    return QStringLiteral(
        "There was an error communicating with the printer..\r"
        "Check for off-line, paper out, etc. and Retry or Cancel");
}

double DeviceScaleWidthTwips(const QPagedPaintDevice& device)
{
    // There are 1440 twips to the inch: 2550 pixels at 300 dpi give 12240. A device reporting no
    // resolution gives 0 instead of a division by zero.
    return device.logicalDpiX() > 0 ? device.width() * 1440.0 / device.logicalDpiX() : 0.0;
}

double DeviceScaleHeightTwips(const QPagedPaintDevice& device)
{
    return device.logicalDpiY() > 0 ? device.height() * 1440.0 / device.logicalDpiY() : 0.0;
}

void PaintPrintedPage(QPainter& painter, const PrintedPage& page, double dpiX, double dpiY, const QImage& picture,
                      int colorMode)
{
    const double sx = dpiX / 1440.0;
    const double sy = dpiY / 1440.0;
    // The grey copy is made once for the page and leaves the caller's picture as it was.
    QImage shown = picture;
    if (colorMode != -1 && !shown.isNull())
        shown = shown.convertToFormat(QImage::Format_Grayscale8);
    painter.save();
    // Width 0 is a cosmetic pen, so lines are one device pixel wide at any resolution.
    painter.setPen(QPen(Qt::black, 0));
    for (const PrintOp& op : page.ops) {
        switch (op.kind) {
            case PrintOp::Text: {
                if (op.text.isEmpty())
                    break;
                // Ten points at 300 dpi come to 41.7, rounded to 42 pixels; the minimum of 1 is
                // there because a pixel size must be positive.
                QFont f(QStringLiteral("Liberation Sans"));
                // The size in device pixels, so that the painter's own
                // resolution does not scale it a second time.
                f.setPixelSize(std::max(1, static_cast<int>(op.font.SizePt * dpiY / 72.0 + 0.5)));
                f.setBold(op.font.Bold);
                painter.setFont(f);
                // drawText places the baseline, while op.Y is the top of the text, so the ascent
                // measured for this device is added.
                const QFontMetricsF fm(f, painter.device());
                painter.drawText(QPointF(op.X * sx, op.Y * sy + fm.ascent()), op.text);
                break;
            }
            case PrintOp::Line:
                painter.drawLine(QPointF(op.X * sx, op.Y * sy), QPointF(op.X2 * sx, op.Y2 * sy));
                break;
            // X2 and Y2 are the width and height here, not an end point as they are for a line.
            case PrintOp::Picture:
                if (!shown.isNull())
                    painter.drawImage(QRectF(op.X * sx, op.Y * sy, op.X2 * sx, op.Y2 * sy), shown);
                break;
        }
    }
    painter.restore();
}

bool RunPrintJobSteps(int pageCount, const PrintJobSteps& steps, const std::function<bool(const QString&)>& askRetry)
{
    // Retry means the step that failed is tried again, as often as the
    // user asks; Cancel drops the rest of the job.
    auto retried = [&](const std::function<bool()>& step) {
        // Without an askRetry function a failed step counts as cancelled.
        while (!step()) {
            if (!askRetry || !askRetry(PrinterErrorText()))
                return false;
        }
        return true;
    };
    if (!retried(steps.Begin))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        // Begin already provides the first page, so a new one is started only from the second on.
        if (i > 0 && !retried(steps.NewPage)) {
            if (steps.Abort)
                steps.Abort();
            // Runs after Abort, and its result is ignored because the job has failed already.
            steps.End();
            return false;
        }
        steps.PaintPage(i);
    }
    return steps.End();
}

bool PaintPrintJob(const ReportPrinter& job, QPagedPaintDevice& device, const QImage& picture,
                   const std::function<bool(const QString&)>& askRetry, const std::function<void()>& abortJob)
{
    QPainter painter;
    const auto& pages = job.Pages();
    PrintJobSteps steps;
    // An already active painter counts as success, so begin isn't called on it twice.
    steps.Begin = [&] { return painter.isActive() || painter.begin(&device); };
    steps.NewPage = [&] { return device.newPage(); };
    steps.PaintPage = [&](int i) {
        PaintPrintedPage(painter, pages[static_cast<size_t>(i)], device.logicalDpiX(), device.logicalDpiY(), picture,
                         job.ColorMode);
    };
    steps.Abort = abortJob;
    steps.End = [&] { return painter.end(); };
    return RunPrintJobSteps(static_cast<int>(pages.size()), steps, askRetry);
}
