#pragma once
// The program version that the tropical weather outlook (outlook.txt) of the
// distribution site announces. The site adds two lines to the outlook: one
// holding "VERSION" (any case) and "-->", one holding "DATED" and "-->"; the
// value of each is the text after the line's first ">" once the line's
// blanks at both ends are removed.

#include <optional>

#include <QString>
#include <QStringList>

struct ProgramVersion {
    double Major = 0;
    double Minor = 0;
    double Revision = 0;  // read as a decimal number: "3.1" stays 3.1
    bool operator==(const ProgramVersion&) const = default;
};

// The version this build runs as.
ProgramVersion RunningProgramVersion();

struct VersionAnnouncement {
    QString Version;  // as written, e.g. "4.1.0"
    QString Date;     // as written, e.g. " June 1"
};

// The first version line and the first date line of the outlook's lines
// (reading stops once both are found).
VersionAnnouncement FindVersionAnnouncement(const QStringList& lines);

// Major, minor and revision of an announced version: the text before the
// first ".", between it and the next, and after that, each read as its
// leading decimal number (0 when there is none). nullopt with fewer than two
// dots.
std::optional<ProgramVersion> ParseAnnouncedVersion(const QString& version);

// Reads outlookPath and says whether it announces a version other than
// running (higher or lower). nullopt when the file is missing, has no
// version line or the version has fewer than two dots: the check then stays
// silent.
struct VersionCheckResult {
    bool LaterVersionFound = false;
    VersionAnnouncement Announced;
};
std::optional<VersionCheckResult> CheckOutlookVersion(const QString& outlookPath, const ProgramVersion& running);

// Where a newer program is published and whom to ask for access.
QString UpgradePageAddress();
QString SupportMailAddress();

// The eleven-line "Details...." message (lines joined by CR).
QString VersionDetailsMessage(const ProgramVersion& running, const VersionAnnouncement& announced);
