// Every settings file and reference table of the program folder read from
// the same input, and from copies of it with edge numbers (1e308, -0, nan,
// inf, 99999999999, ...) in its numeric fields.

#include "FuzzSupport.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        static const char* const names[] = {
            "config2.dat", "config3.dat",  "timeline.dat", "dnldprof.dat", "windtag2.dat", "ftpcfg2.dat", "ftpcfg3.dat",
            "ftpcfg4.dat", "defdirs2.dat", "colcfg2.dat",  "shelprnt.dat", "ovlylist.dat", "selcnty2.dat"};
        for (const char* n : names)
            fuzz::WriteInput(QLatin1String(n), bytes);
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
        const QString path = fuzz::WriteInput(QStringLiteral("input.dat"), bytes);
        ReferenceTables tables;
        LoadProbSites(path, tables, r);
        LoadWarnPoints(path, tables, r);
        (void)ReadTideAnomalyFile(path, 12);
        (void)ReadAnomDefs(path);
    });
    return 0;
}
