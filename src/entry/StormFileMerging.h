#pragma once
// Merging a tropical depression's storm file into the file of the named
// storm it became: the depression's advisories numbered below the named
// file's first advisory go in front of the named file's own. The named file is
// rewritten whole, and only when both files were read and the result is a
// complete storm file; the depression file is never changed.

#include <QString>
#include <QStringList>

class Reporter;

// The depression files (names matching "Z*.stm", any letter case) of a
// storm-file folder, sorted; "No T.D. Files..." alone when there is none.
QStringList DepressionFileEntries(const QString& dataDir);
// The other storm files ("*.stm" not beginning with "Z"), sorted; empty when
// only depression files exist, "No Files..." alone when the folder holds no
// storm file at all.
QStringList NamedFileEntries(const QString& dataDir);

// "Trop.Depression #05 -2004" for "Z05_2004.STM"; empty for a text beginning with "No".
QString DepressionFileLabel(const QString& entry);
// "Storm A for 2004" for "A_2004.STM".
QString NamedFileLabel(const QString& entry);

// dataDir: the basin's storm-file folder (ends in '/'); depressionFile and
// namedFile: plain file names in it (blanks around them ignored). Failures
// are shown through the reporter with the exclamation icon and leave the
// named file as it was; true when the named file was rewritten.
bool MergeStormFiles(const QString& dataDir, const QString& depressionFile, const QString& namedFile,
                     Reporter& reporter);
