#pragma once
// Program-folder text files: Windows-1252 bytes with CR LF line ends.
// Reading accepts LF and CR LF; writing always uses CR LF and goes through
// WriteFileWhole (write aside, then rename).

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/WholeFileWrite.h"

QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside Windows-1252 become '?'.
QByteArray EncodeWindows1252(const QString& text);

// Splits bytes into lines at CR LF, LF or a lone CR. A final line end does
// not make an empty last line.
QList<QByteArray> SplitLines(const QByteArray& bytes);

// Reads the whole file; nullopt when it cannot be opened.
std::optional<QByteArray> ReadFileBytes(const QString& path);
std::optional<QStringList> ReadLegacyTextLines(const QString& path);

// The bytes of lines as the program folder keeps text: each line encoded in
// Windows-1252 and ended with CR LF.
QByteArray LegacyTextLinesBytes(const QStringList& lines);

// Each line is encoded and ended with CR LF; written as WriteFileWhole does.
bool WriteLegacyTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
