#pragma once
// The newest downloaded text of a kind: among the files of a folder that
// match a name pattern, the one whose time stamp lies nearest to the present
// moment in whole hours (the later one on a tie).

#include <QDateTime>
#include <QString>

class Reporter;

// folder: the folder to search (with or without a trailing separator;
// resolved case-insensitively). pattern: a wildcard pattern such as "*.pub"
// or "*.*", matched without regard to letter case. year: the time stamp's
// year a file must have, 0 for any year. now: the present local time (the
// caller passes QDateTime::currentDateTime()). Names containing ".EXE" or
// ".ZIP" (any case) are never chosen. Result: the bare file name, or empty
// when no file qualifies. An unreadable folder or a file vanishing while it
// is looked at shows "There was an error in the FindLatestFile Routine" and
// returns what had been chosen until then.
QString FindLatestFile(const QString& folder, const QString& pattern, int year, const QDateTime& now,
                       Reporter& reporter);
