#pragma once
// Reader of NHC/CPHC forecast/advisory texts (the first half of
// DecodeNHCAdvisory): finds the header, reads every field the storm file
// needs and validates the result.
//
// Texts of every season since 1999 are read: the issue line in either form
// ("0900Z MON AUG 29 2005" and, since 2006, "0900 UTC MON AUG 29 2005"), the
// forecast point at +60 h of the texts since 2020 (placed by its valid time
// and left out, the storm file has no place for it), radii under any point,
// and the headlines "POTENTIAL TROPICAL CYCLONE", "REMNANTS OF" and
// "POST-TROPICAL CYCLONE".

#include <optional>

#include <QString>
#include <QStringList>

#include "decoding/DecodedAdvisory.h"

class Reporter;

// The 63 site names searched for in a strike-probability text, index 1..63
// (element 0 is empty); the index is that of ProbSites and of the storm-file
// line. Key 23 is "MIAMI FL" followed by five blanks so that the issuing-office
// line does not match it.
const std::array<QString, kProbSiteCount + 1>& ProbSiteKeys();

// At most this many lines of the (filtered) text are read.
inline constexpr int kMaxAdvisoryTextLines = 399;

// faPath: the forecast/advisory text. probPath: the strike-probability text or
// empty; set to empty when the forecast/advisory carries its own
// probabilities. The result is a complete, validated advisory; otherwise
// nullopt, with *shownMessage holding the message already given to the user
// (empty for the silent ends: no header line, "MISSING/" after the header).
std::optional<DecodedAdvisory> ReadForecastAdvisory(const QString& faPath, QString& probPath, Reporter& reporter,
                                                    QString* shownMessage = nullptr);

// The same on lines already read (the forecast/advisory text followed by the
// probability text, filtered as the reader does). errorPath names the text
// in messages.
std::optional<DecodedAdvisory> ParseForecastAdvisoryLines(const QStringList& lines, const QString& errorPath,
                                                          Reporter& reporter, QString* shownMessage = nullptr);
