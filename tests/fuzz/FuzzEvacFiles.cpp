// The evacuation data: clearance-time tables (.ctt) and facility files (.fac).

#include "FuzzSupport.h"
#include "evacuation/EvacDataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    (void)ReadClearanceTimeFile(fuzz::WriteInput(QStringLiteral("evacdata/FL086.ctt"), bytes));
    (void)ReadFacilityFile(fuzz::WriteInput(QStringLiteral("evacdata/input.fac"), bytes));
    return 0;
}
