#pragma once
// The newest downloaded text of a kind: among the files of a folder that
// match a name pattern, the one whose time stamp lies nearest to the present
// moment in whole hours (on a tie one matching the preferred pattern, then
// the later stamp to the second, then the later name).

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
// returns what had been chosen until then. prefer: a wildcard pattern (any
// case) that wins among files of the same hour, such as the displayed
// storm's own texts among a folder copied all at once; empty: none.
QString FindLatestFile(const QString& folder, const QString& pattern, int year, const QDateTime& now,
                       Reporter& reporter, const QString& prefer = QString());
