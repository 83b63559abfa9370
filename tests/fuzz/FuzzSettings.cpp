// Every settings file and reference table of the program folder read from
// the same input, and from copies of it with edge numbers (1e308, -0, nan,
// inf, 99999999999, ...) in its numeric fields.

#include "FuzzSupport.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"

namespace {

// The settings files of the folder are links to one input file: each copy
// of the input is written once, not once for every name.
const QString& InputPath()
{
    static const QString path = [] {
        const QString input = fuzz::WriteInput(QStringLiteral("input.dat"), QByteArray());
        for (const char* n : {"config2.dat", "config3.dat", "timeline.dat", "dnldprof.dat", "windtag2.dat",
                              "ftpcfg2.dat", "ftpcfg3.dat", "ftpcfg4.dat", "defdirs2.dat", "colcfg2.dat",
                              "shelprnt.dat", "ovlylist.dat", "selcnty2.dat"})
            QFile::link(input, fuzz::Folder() + '/' + QLatin1String(n));
        return input;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(
        fuzz::Bytes(data, size),
        [](const QByteArray& bytes) {
            const QString& path = InputPath();
            fuzz::WriteInput(QStringLiteral("input.dat"), bytes);
            const QString& dir = fuzz::Folder();
            RecordingReporter r(true);
            ProgramSettings s;
            ReadConfig2(dir, s, r);
            ReadConfig3(dir, s, r);
            ReadTimeline(dir, s, r);
            ReadDownloadProfile(dir, s, r);
            ReadWindTags(dir, s, r);
            ReadFtpConfig2(dir, s, r);
            ReadFtpConfig3(dir, s, r);
            ReadFtpConfig4(dir, s, r);
            ReadDefaultDirs(dir, s, r);
            ReadColors(dir, s, r);
            ReadShelterPrint(dir, s, r);
            ReadOverlayList(dir, s, r);
            ReadCountySelection(dir, s, r);
            ReferenceTables tables;
            LoadProbSites(path, tables, r);
            LoadWarnPoints(path, tables, r);
            (void)ReadTideAnomalyFile(path, 12);
            (void)ReadAnomDefs(path);
        },
        64 * 1024);
    return 0;
}
