// Print jobs into a PDF file: whichever way the file was chosen (the print
// dialog's "Print to File", Print Setup, a save dialog), the old file stays
// until the new one is whole, a job that fails or is cut short leaves it as it
// was and says so, and no copy is left beside it.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/ui/PrintDestination.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_core_ui_print";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

QByteArray Bytes(const QString& path)
{
    return ReadFileBytes(path).value_or(QByteArray());
}

// The write-aside copies left in a folder.
QStringList CopiesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("~marovane-"));
}

// One page on printer: a line of text, then what more adds while the
// device is open.
bool PaintOnePage(QPrinter& printer, const std::function<void(QPainter&)>& more = {})
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.drawText(100, 100, QStringLiteral("KATRINA Advisory 26"));
    if (more)
        more(p);
    return p.end();
}

class PrintDestination : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
        old.close();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }

    QApplication& app = App();  // before the printer
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("briefing.pdf"));
    const QByteArray oldBytes = QByteArrayLiteral("%PDF-1.4 the briefing printed at the last advisory\n%%EOF\n");
    QPrinter printer{QPrinter::HighResolution};
    RecordingReporter reporter;
};

}  // namespace

// The pages go to a copy while the job runs (the old file unchanged even
// after the device has begun), then the whole new PDF takes its place.
TEST_F(PrintDestination, APdfFilePrinterKeepsTheOldFileUntilTheNewOneIsWhole)
{
    QByteArray duringJob;
    QString paintedInto;
    const bool printed = PrintOnPrinter(
        printer,
        [&](QPrinter& device) {
            return PaintOnePage(device, [&](QPainter&) {
                duringJob = Bytes(path);
                paintedInto = device.outputFileName();
            });
        },
        reporter);
    EXPECT_TRUE(printed);
    EXPECT_EQ(duringJob, oldBytes);
    EXPECT_NE(paintedInto, path);
    const QByteArray now = Bytes(path);
    EXPECT_TRUE(now.startsWith("%PDF-"));
    EXPECT_TRUE(now.trimmed().endsWith("%%EOF"));
    EXPECT_NE(now, oldBytes);
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(CopiesIn(dir.path()), QStringList());
}

// Jobs that must leave the old file as it was: cancelled (the job says it
// did not print), cut short as a full disk leaves it (the PDF printer still
// reports success), and a folder that is not there.
TEST_F(PrintDestination, AFailedOrCutShortJobLeavesTheOldFileAndSaysWhy)
{
    struct Case {
        const char* what;
        std::function<bool(QPrinter&)> job;
        const char* message;  // nullptr: no message (the job told its own)
    };
    const Case cases[] = {
        {"cancelled", [](QPrinter&) { return false; }, nullptr},
        {"cut short",
         [](QPrinter& device) {
             if (!PaintOnePage(device))
                 return false;
             QFile f(device.outputFileName());
             const qint64 size = f.size();
             return f.resize(size / 2);
         },
         "the printed pages were cut short (is the disk full?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        EXPECT_FALSE(PrintOnPrinter(printer, c.job, reporter));
        EXPECT_EQ(Bytes(path), oldBytes);
        if (c.message) {
            ASSERT_EQ(reporter.messages.size(), 1);
            EXPECT_EQ(reporter.messages[0],
                      QStringLiteral("There was an error writing file ") + path + " - " + c.message);
        } else {
            EXPECT_TRUE(reporter.messages.isEmpty());
        }
        EXPECT_EQ(CopiesIn(dir.path()), QStringList());
    }

    reporter.messages.clear();
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/briefing.pdf"));
    printer.setOutputFileName(nowhere);
    EXPECT_FALSE(PrintOnPrinter(
        printer, [](QPrinter& device) { return PaintOnePage(device); }, reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              QStringLiteral("There was an error writing file ") + nowhere + " - " + std::strerror(ENOENT));
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A folder where the copy beside the file cannot be made (a read-only
// disk, here a small memory file system mounted read-only): the message
// gives the reason after the file, and the old file stays. Needs the right
// to mount (root); skipped without it.
TEST(PrintDestinationOnAReadOnlyDisk, TheReasonFollowsTheFile)
{
    App();
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QByteArray at = QFile::encodeName(disk);
    if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    const QString path = disk + QStringLiteral("/map.pdf");
    const QByteArray oldBytes = QByteArrayLiteral("%PDF-1.4 the map printed at the last advisory\n%%EOF\n");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(oldBytes), oldBytes.size());
    }
    ASSERT_EQ(::mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0) << std::strerror(errno);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    RecordingReporter reporter;
    EXPECT_FALSE(PrintOnPrinter(
        printer, [](QPrinter& device) { return PaintOnePage(device); }, reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_EQ(reporter.messages[0],
              QStringLiteral("There was an error writing file ") + path + " - " + std::strerror(EROFS));
    EXPECT_EQ(Bytes(path), oldBytes);
    EXPECT_EQ(CopiesIn(disk), QStringList());
}

// A printer that is no PDF file (an installed printer, or a PDF printer
// without a file) is handed to the job as it is.
TEST_F(PrintDestination, AnyOtherPrinterTakesTheJobItself)
{
    QPrinter noFile(QPrinter::HighResolution);
    noFile.setOutputFormat(QPrinter::PdfFormat);
    noFile.setOutputFileName(QString());
    const QPrinter* given = nullptr;
    EXPECT_TRUE(PrintOnPrinter(
        noFile,
        [&](QPrinter& device) {
            given = &device;
            return true;
        },
        reporter));
    EXPECT_EQ(given, &noFile);
    EXPECT_FALSE(PrinterReady(noFile));
    EXPECT_TRUE(PrinterReady(printer));
    EXPECT_EQ(Bytes(path), oldBytes);
}

// A real full disk: a small memory file system holding the old PDF, nearly
// filled, and a job too large for what is left. Qt's PDF printer reports
// such a job as printed; the old file must stay and the user be told. Needs
// the right to mount (root); skipped without it.
TEST(PrintDestinationOnAFullDisk, TheOldPdfStaysAndTheUserIsTold)
{
    App();
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};

    const QString path = disk + QStringLiteral("/briefing.pdf");
    const QByteArray oldBytes = QByteArrayLiteral("%PDF-1.4 the briefing printed at the last advisory\n%%EOF\n");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(oldBytes), oldBytes.size());
    }
    {
        // All but about 16 KiB taken.
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        filler.resize(std::max<qint64>(0, filler.size() - 16 * 1024));
    }
    // Noise does not compress: the picture alone is far larger than 16 KiB.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    RecordingReporter reporter;
    const bool printed = PrintOnPrinter(
        printer,
        [&](QPrinter& device) {
            return PaintOnePage(device, [&](QPainter& p) { p.drawImage(QRect(0, 0, 4000, 4000), noise); });
        },
        reporter);
    EXPECT_FALSE(printed);
    EXPECT_EQ(Bytes(path), oldBytes);
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("There was an error writing file ") + path + " - "))
        << reporter.messages[0].toStdString();
    EXPECT_EQ(CopiesIn(disk), QStringList());
}
