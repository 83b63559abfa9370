/*
 * Builds the error text from its parts and shows it as a critical message. Formatting is separate
 * from reporting, so the text can be had without a Reporter.
 */
#include "core/ModuleError.h"

#include "core/Reporter.h"

QString FormatModuleError(int errNumber, const QString& description, const QString& procedureLine,
                          const QString& stormName, int advyNumber)
{
    return QStringLiteral("Error # %1  %2\n%3\n..active storm/advisory was %4 # %5")
        .arg(errNumber)
        .arg(description, procedureLine, stormName.trimmed())
        .arg(advyNumber);
}

void ReportModuleError(Reporter& reporter, int errNumber, const QString& description,
                       const QString& procedureLine, const QString& stormName, int advyNumber)
{
    reporter.Message(FormatModuleError(errNumber, description, procedureLine, stormName, advyNumber),
                     MsgIcon::Critical);
}
