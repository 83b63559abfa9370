#pragma once
// What the advisory text viewer shows when it opens, and how it reads a text:
// the newest public advisory of the storm on display (the newest warning text
// in the West and South Pacific), found in the basin's text folder. Qt Core
// only; the window shows the outcome.

#include <optional>

#include <QDateTime>
#include <QString>

class Reporter;

// The storm on display as the viewer sees it.
struct ViewerStorm {
    QString AppDir;     // the program folder (absolute)
    int Basin = 1;      // 1 Atlantic .. 5 South Pacific; other codes count as the Atlantic
    QString StormName;  // of the displayed advisory, as stored (blank-padded)
    int Year = 0;       // the displayed advisory's four-digit year; 0 matches any year
};

// Text folder of a basin ("text", "textepac", "textcpac", "textwpac",
// "textspac" in the program folder, letter case of the real folder), no
// trailing separator.
QString ViewerTextFolder(const QString& appDir, int basin);
// The rain folder ("rain" in the program folder).
QString ViewerRainFolder(const QString& appDir);

// The name prefix of the storm's own texts: the first three characters of
// the trimmed name (its first character when it is shorter than three; none
// for an empty name).
QString ViewerStormPrefix(const QString& stormName);
// The file pattern of the storm's public advisories: the prefix and "*.pub",
// or "*.mar" in basins 4 and 5.
QString ViewerStormPattern(const QString& stormName, int basin);

struct ViewerStartFile {
    QString Path;         // real path of the file found; empty when none was found
    bool Fill = false;    // the file is a text the viewer shows (.pub, .mar or .txt)
    bool OwnText = true;  // false when nothing of the storm's was found and the newest text of any kind is shown
};

// Looks for the storm's newest text of its year; when there is none, says so
// ("No public advisories were found on your system for the storm displayed "
// CR "(" name ") - the latest text downloaded will be displayed") and takes the
// newest file of any name and any year instead, among files of the same hour
// one of the storm's own (prefix + "*", a forecast/advisory of the storm
// shown) first. Without the basin's text folder the message ends
// ") - Directory " folder " cannot be found" instead, and nothing is found.
// now: the present local time.
ViewerStartFile FindViewerStartFile(const ViewerStorm& storm, const QDateTime& now, Reporter& reporter);

// Largest text the viewer reads (bytes); a bigger file is refused as unreadable.
inline constexpr qint64 kMaxViewerTextBytes = 16 * 1024 * 1024;

// The whole file as text (Windows-1252), every line end (CR LF, LF or a lone
// CR) shown as one line break; nullopt when it cannot be read or is too large.
std::optional<QString> ReadViewerText(const QString& path);
