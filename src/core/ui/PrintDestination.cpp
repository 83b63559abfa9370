#include "core/ui/PrintDestination.h"

#include <optional>

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/WholeFileWrite.h"

namespace {

// A PDF file ends with its end-of-file marker, perhaps followed by a line
// end: one cut short by a full disk does not.
bool EndsAsPdf(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-"))
        return false;
    const QByteArray tail = bytes.right(16).trimmed();
    return tail.endsWith("%%EOF");
}

}  // namespace

bool PrinterReady(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && printer.isValid();
}

bool PrintToPdfFile(const QString& path, const QPrinter& pageOf, const std::function<bool(QPrinter&)>& print,
                    Reporter& reporter)
{
    const QString writeError = QStringLiteral("There was an error writing file ") + path;
    // The job goes to a file of its own in the same folder; the finished
    // file then replaces path in one step, so a job that fails half-way
    // never leaves a broken PDF where a good one was.
    // Named as the writer's own copies are, so that one left by a kill goes
    // at the next start.
    QTemporaryFile pages(QFileInfo(path).absolutePath() + QLatin1Char('/') +
                         WriteAsideName(QFileInfo(path).fileName(), QStringLiteral("XXXXXX")));
    if (!pages.open()) {
        reporter.Message(writeError + QStringLiteral(" - ") + pages.errorString(), MsgIcon::Exclamation);
        return false;
    }
    pages.close();
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageLayout(pageOf.pageLayout());
        pdf.setColorMode(pageOf.colorMode());
        pdf.setDocName(pageOf.docName().isEmpty() ? QFileInfo(path).completeBaseName() : pageOf.docName());
        pdf.setOutputFileName(pages.fileName());
        if (!print(pdf))
            return false;
    }  // the PDF printer writes its file out as it goes
    const std::optional<QByteArray> done = ReadFileBytes(pages.fileName());
    QString why = QStringLiteral("the printed pages could not be read back");
    if (done && !EndsAsPdf(*done))
        why = QStringLiteral("the printed pages were cut short (is the disk full?)");
    if (!done || !EndsAsPdf(*done) || !WriteFileWhole(path, *done, &why)) {
        reporter.Message(writeError + QStringLiteral(" - ") + why, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPrinter&)>& print, Reporter& reporter)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintToPdfFile(printer.outputFileName(), printer, print, reporter);
    return print(printer);
}
