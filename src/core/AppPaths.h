#pragma once
// Program-folder paths. The original names files as "\data\A_2005.STM" and
// compares upper-cased paths; on Linux the real file may differ in letter
// case. ResolveAppPath finds the real path; upper-cased forms are compare keys only.

#include <QString>

// Joins a program-folder relative name written with '\' or '/' (leading
// separator optional) onto appDir, resolving each component
// case-insensitively against what exists. Components that do not exist keep
// the spelling given, so the result is also the path to create.
QString ResolveAppPath(const QString& appDir, const QString& relative);

// Resolves an absolute or relative path component by component, case-insensitively.
QString ResolveExistingPathCaseInsensitive(const QString& path);

// Key for comparing two paths the way the original did (upper case, '/' separators).
QString PathCompareKey(const QString& path);

// True when fileName is a plain name (no separator, no "..", not empty) so that
// joining it onto a folder stays inside that folder.
bool IsPlainFileName(const QString& fileName);

// True when path, once made absolute and cleaned, lies inside folder.
bool IsInsideFolder(const QString& path, const QString& folder);
