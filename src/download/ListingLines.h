#pragma once
// The fixed-column lines of the download windows' lists: the feedback log,
// the remote listing of the download panel with the newest advisory copy of
// each storm, and the local folder list. The lists use a fixed-pitch font so
// that the columns line up.
//
// Storm files carry their year in characters 3..6 of the name (one letter,
// "_", four-digit year, ".stm"); the server keeps each advisory's copy of a
// storm file under the same name with the advisory number as a
// three-character extension ("A_2005.026").

#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

// Adds text to a feedback log of at most 101 lines: when the log holds more
// than 100 lines its first line goes (one per call); a text without CR LF
// gets one; every part ended by CR LF becomes a line, a rest after the last
// CR LF is dropped.
void AddTextToLogList(QStringList& log, const QString& text);

// The panel line of one server listing line: columns 1-13 the file name
// (the text after the last blank or "/"), padded or cut to 13; columns 14-32
// the 19 characters before the name that end with its blank (size, date and
// time as the server gives them), right-trimmed and right-aligned in 19. A
// line without a blank gives an empty line.
QString RemoteDirItem(const QString& listingLine);

// The name a server listing line gives: the text after its last blank, line
// ends dropped; the whole line when it has no blank. The panel offers a line
// only when this is a plain file name (no folder part, not "." or ".."), as
// RemoteDirItem keeps only what follows a "/".
QString ListingLineName(const QString& listingLine);

// The byte count a server listing line gives for its file: the number
// right before the month of a Unix listing ("-rw-r--r-- 1 ftp ftp 10724
// Aug 28 15:04 H_2017.026") or the third item of a DOS listing ("08-28-17
// 03:04PM 10724 H_2017.026"); nullopt for a folder, a link or a line of
// another form.
std::optional<int64_t> ListingLineSize(const QString& listingLine);

// Keeps, per first letter A..Z, only the line of the newest numbered copy
// (the last one listed whose extension reads as a number above 0): its
// extension becomes ext and "  =" with the old extension is appended.
// Lines whose extension is not a number stay unmarked.
void MarkLatestRemoteFiles(QStringList& lines, const QString& ext);

// Top line that brings the current year's storm files into view: the index
// of the last line whose characters 3..6 are year and whose first non-blank
// character is not "Z", less 9, not below 0; 0 when none matches.
int YearScrollTop(const QStringList& lines, int year);

// The local list of a folder: for each normal file, its name in upper case
// padded or cut to 13, its size right-aligned in 6 (the last six digits of a
// larger size), a blank, "mm/dd/yy", a blank and the time in the system's
// short time format; sorted. A missing folder gives an empty list. The
// copies of cut-off writes ("NAME.XXXXXX" beside NAME) are removed first.
QStringList LocalDirLines(const QString& folder);

// What the download panel makes of a selected remote line: the local file
// name (its first 13 characters, blanks trimmed) and the remote name (the
// same, with the three characters after its first "." replaced by the last
// three of the line when the line carries the "=" mark of the newest copy).
struct PanelFileNames {
    QString LocalName;
    QString RemoteName;
};
PanelFileNames PanelNamesOfLine(const QString& line);
