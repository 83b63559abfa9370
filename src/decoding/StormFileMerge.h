#pragma once
// Putting one encoded advisory line into its storm file without disturbing
// the others: a re-decoded advisory replaces its earlier line, a late one goes
// into its place in number order, a new one goes at the end. A replaced line
// keeps its watch/warning entries when the new line has none (positions
// 174-217 blank: a decoded text never carries them) and its strike
// probabilities when the new line has none (111 "not received", 112-173
// blank). The file is rewritten whole (written aside, then renamed over the
// old one), so a failure at any point leaves the file as it was.

#include <optional>

#include <QByteArray>
#include <QString>

enum class NameLineRule {
    Keep,     // an existing file's name line is written back unchanged
    Replace,  // the name line becomes the given storm name (western-Pacific warnings)
};

// path: the storm file (created when missing; its folder must exist).
// stormName: the name line of a new file (blanks added or cut to 12
// characters). line: the advisory line; its position 1 is the kind and 2 the
// number. False, with the reason in *error, when the file cannot be read or
// written, an existing file has no name line, or the merge would give more
// than 150 advisory lines.
bool MergeDecodedLine(const QString& path, const QString& stormName, const QByteArray& line, NameLineRule rule,
                      QString* error = nullptr);
// The whole file MergeDecodedLine would write, without writing it: nullopt,
// with the reason, where MergeDecodedLine would refuse before writing. What
// can refuse a decode is known this way before the user is asked anything.
std::optional<QByteArray> MergedStormFileBytes(const QString& path, const QString& stormName, const QByteArray& line,
                                               NameLineRule rule, QString* error = nullptr);

// The name line as a storm file holds it: the storm name blank-padded or cut
// to 12 characters.
QByteArray StormNameLine(const QString& stormName);

// The storm name that a storm file's first line holds, as the storm-file
// reader takes it (leading blanks skipped, up to a comma, quotes removed,
// trailing blanks dropped). nullopt when the file cannot be read or has no
// name line.
std::optional<QString> StormNameOfFile(const QString& path);
