#pragma once
// The one way the program replaces a file: the bytes go to a hidden copy
// beside the file, every write, the data sync and the close are checked, and
// only then is the copy renamed over the file. On any failure the old file
// stays as it was and the copy is removed.
//
// The copy is named ".NAME.~marovane-XXXXXX" (XXXXXX six letters or digits),
// a form nothing but this writer makes: a copy left by a program killed
// before the rename can be told from every file a user might have named, and
// is the only thing the start-up clean-up removes (WriteLeftovers.h).

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// Writes bytes to a copy beside path and renames it over path only when all
// of it reached the disk (write, fdatasync and close each succeeded). A path
// that is a symbolic link replaces the file it points to; the new file keeps
// the permission bits of the old one. False, with the old file untouched and
// no copy left, when the folder is missing or not writable, the old file is
// read-only, the disk is full, or any write, sync, close or the rename fails;
// the reason in plain words (the system's text, such as "No space left on
// device") goes to *error when given.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Replaces a set of files that belong together (a shapefile's .shp, .shx and
// .dbf): every file's copy is written whole first, and only when all are
// are they renamed over the files, so a failure while writing leaves the
// whole old set as it was. The old files are kept aside (a second name, or
// moved where the disk has no links) before the first rename, so a rename
// failing after others went through puts the old set back whole: never some
// files new and some old. False, with the path that failed in *failedPath
// and the reason in *error (and, should an old file not go back, where it
// is).
bool WriteFileSetWhole(const std::vector<std::pair<QString, QByteArray>>& files, QString* failedPath,
                       QString* error = nullptr);

// The name of the write-aside copy of fileName (a name without folder) with
// the six characters unique (letters or digits).
QString WriteAsideName(const QString& fileName, const QString& unique);

// True when name (without folder) has the write-aside copy's form; *target
// receives the name of the file it was meant to replace.
bool IsWriteAsideName(const QString& name, QString* target = nullptr);

// "The file PATH could not be written: WHY", as the messages give it.
QString FileNotWrittenText(const QString& path, const QString& why);
