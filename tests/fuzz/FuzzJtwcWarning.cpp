// The JTWC northwest-Pacific warning reader and the warning's storm line,
// also with edge numbers in place of the text's numbers.

#include "FuzzSupport.h"
#include "core/Reporter.h"
#include "decoding/JtwcWarningReader.h"
#include "decoding/StormLineEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        RecordingReporter reporter(true);
        std::optional<DecodedWarning> w = ParseJTWCWarningLines(fuzz::Lines(bytes), QStringLiteral("w.txt"), reporter);
        if (!w)
            return;
        CompleteRadii(w->R64, w->R50, w->R34);
        DecodedLineValues v;
        v.Kind = 1;
        v.AdvyNumber = w->WarnNumber();
        v.Month = w->Month;
        v.Day = w->Day;
        v.Hour = w->Hour;
        v.Pressure = 1000;
        v.Wind = w->Wind;
        v.Lat = w->Lat;
        v.Lon = w->Lon;
        v.R64 = w->R64;
        v.R50 = w->R50;
        v.R34 = w->R34;
        v.MoveDir = w->MoveDir;
        v.MoveSpeed = w->MoveSpeed;
        (void)EncodeDecodedLine(v);
    });
    return 0;
}
