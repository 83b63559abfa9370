/*
 * Passes an error of a track computation on to the shared module message, adding the storm name
 * and advisory number captured when the context was made.
 */
#include "track/TrackErrorContext.h"

#include "core/AdvyRec.h"
#include "core/ModuleError.h"
#include "core/Reporter.h"

void TrackErrorContext::Report(int errNumber, const QString& description, const QString& procedureLine) const
{
    // Without a reporter the error is dropped silently.
    if (reporter != nullptr)
        ReportModuleError(*reporter, errNumber, description, procedureLine, stormName, advyNumber);
}

TrackErrorContext MakeTrackErrorContext(Reporter& reporter, const AdvyRec& advy)
{
    return TrackErrorContext{&reporter, advy.StormName, advy.AdvyNumber};
}
