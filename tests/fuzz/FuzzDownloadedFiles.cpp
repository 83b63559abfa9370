// Every file the download fetches and the program reads: the status report,
// the version announcement, storm files, the rainfall forecast, the flood
// outlook, the river stages, the traffic forecast and the wind decay
// envelopes; each also with edge numbers in its numeric fields.

#include "FuzzSupport.h"
#include "download/FetchedFileCheck.h"
#include "download/StatusReport.h"
#include "download/VersionCheck.h"
#include "hydro/FloodOutlook.h"
#include "hydro/QPFFile.h"
#include "hydro/RiverStageFile.h"
#include "traffic/ETISTrafficFile.h"
#include "whatif/WindEnvelopeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        (void)ReadStatusReport(fuzz::WriteInput(QStringLiteral("status.txt"), bytes));
        (void)ParseAnnouncedVersion(DecodeWindows1252(bytes.left(200)));
        (void)FetchedFileFault(QStringLiteral("K_2005.STM"), bytes);
        (void)ParseQPFLines(fuzz::Lines(bytes));
        (void)ParseFloodOutlook(bytes);
        (void)ParseRiverStageFile(bytes);
        (void)ParseETISTrafficFile(bytes);
        (void)ParseWindEnvelopeFile(bytes);
    });
    return 0;
}
