#pragma once
// The module error message of the general procedures:
//   "Error # <n>  <description>"
//   "was generated in <Procedure> routine"
//   "..active storm/advisory was <name> # <advisory>"

#include <QString>

class Reporter;

QString FormatModuleError(int errNumber, const QString& description, const QString& procedureLine,
                          const QString& stormName, int advyNumber);

// Shows the message above through the reporter.
void ReportModuleError(Reporter& reporter, int errNumber, const QString& description,
                       const QString& procedureLine, const QString& stormName, int advyNumber);
