// The evacuation data: clearance-time tables (.ctt) and facility files
// (.fac), also with edge numbers in their numeric fields.

#include "FuzzSupport.h"
#include "evacuation/EvacDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        (void)ReadClearanceTimeFile(fuzz::WriteInput(QStringLiteral("evacdata/FL086.ctt"), bytes));
        (void)ReadFacilityFile(fuzz::WriteInput(QStringLiteral("evacdata/input.fac"), bytes));
    });
    return 0;
}
