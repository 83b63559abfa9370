#pragma once
// Reader of JTWC northwest-Pacific tropical cyclone warnings (the first half
// of DecodeJTWCWarning): checks the area, reads the headline, captures the
// warning-position and forecast sections, reads every field the storm file
// needs and validates.
//
// Month and year come from the warning itself (its date-time group, such as
// "010300Z SEP 05" or "010300ZSEP2005", with the day of the remarks line), never
// from the computer's clock. A longitude is read with the hemisphere letter
// that follows it; speeds are the number before "KT"/"KTS" however the line is
// spaced. The 64-kt radii of the warnings that give them ("RADIUS OF 064 KT")
// are kept; older warnings give 100-kt radii, from which the store derives them.

#include <optional>

#include <QString>
#include <QStringList>

#include "decoding/DecodedWarning.h"

class Reporter;

// At most this many lines of the warning are read.
inline constexpr int kMaxWarningTextLines = 399;

// path: the warning text. The result is a complete, validated warning;
// otherwise nullopt, with *shownMessage the message already given (empty for
// the silent ends: an empty text, no headline).
std::optional<DecodedWarning> ReadJTWCWarning(const QString& path, Reporter& reporter, QString* shownMessage = nullptr);

// The same on lines already read; errorPath names the text in messages.
std::optional<DecodedWarning> ParseJTWCWarningLines(const QStringList& lines, const QString& errorPath,
                                                    Reporter& reporter, QString* shownMessage = nullptr);
