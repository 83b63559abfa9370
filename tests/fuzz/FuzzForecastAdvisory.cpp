// The NHC/CPHC forecast/advisory reader and what follows it up to the storm
// line: radius completion, file name, encoding; also with edge numbers
// (1e308, -0, nan, inf, 99999999999, ...) in place of the text's numbers.

#include "FuzzSupport.h"
#include "core/Reporter.h"
#include "decoding/AdvisoryDecoder.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "decoding/StormLineEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        RecordingReporter reporter(true);
        std::optional<DecodedAdvisory> a =
            ParseForecastAdvisoryLines(fuzz::Lines(bytes), QStringLiteral("fa.txt"), reporter);
        if (!a)
            return;
        CompleteRadii(a->R64, a->R50, a->R34);
        DecodedLineValues v;
        v.Kind = 1;
        v.AdvyNumber = a->AdvyNumber();
        v.StormType = AdvisoryStormType(*a);
        v.Month = a->Month;
        v.Day = a->Day;
        v.Hour = a->Hour;
        v.Pressure = a->Pressure;
        v.Wind = a->Wind;
        v.Lat = a->Lat;
        v.Lon = a->Lon;
        v.R64 = a->R64;
        v.R50 = a->R50;
        v.R34 = a->R34;
        v.HasProbs = a->ProbsFound;
        v.Probs = a->Probs;
        v.MoveDir = a->MoveDir;
        v.MoveSpeed = a->MoveSpeed;
        QString what;
        (void)EncodeDecodedLine(v, &what);
        (void)AdvisoryStormFileName(*a);
    });
    return 0;
}
