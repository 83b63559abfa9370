/*
 * Finds out whether the downloaded outlook announces a program version different from the running
 * one, and words the message about it. CheckOutlookVersion reads the file, FindVersionAnnouncement
 * picks out the version and date as text, and ParseAnnouncedVersion turns the version into three
 * numbers for the comparison. The texts are kept as written for VersionDetailsMessage.
 */
#include "download/VersionCheck.h"

#include "core/LegacyText.h"
#include "core/NumberText.h"

ProgramVersion RunningProgramVersion()
{
    // The about box shows the same numbers.
    return ProgramVersion{0, 1, 0};
}

namespace {

QString ValueAfterArrow(const QString& trimmedLine)
{
    // The dashes of "-->" stand before the first ">", so "VERSION-->4.1.0" gives "4.1.0". Blanks
    // right after the arrow are kept.
    const int gt = trimmedLine.indexOf(QLatin1Char('>'));
    return gt < 0 ? QString() : trimmedLine.mid(gt + 1);
}

QString NumberText(double v)
{
    // The 'g' format drops trailing zeros, so 3.0 is written "3" and 3.1 stays "3.1".
    return QString::number(v, 'g', 15);
}

}  // namespace

VersionAnnouncement FindVersionAnnouncement(const QStringList& lines)
{
    VersionAnnouncement a;
    const QString arrow = QStringLiteral("-->");
    for (const QString& raw : lines) {
        QString line = raw;
        if (line.toUpper().contains(QLatin1String("VERSION")) && line.contains(arrow)) {
            line = line.trimmed();
            a.Version = ValueAfterArrow(line);
        }
        // Not an else branch: one line holding both words fills both fields.
        if (line.toUpper().contains(QLatin1String("DATED")) && line.contains(arrow)) {
            line = line.trimmed();
            a.Date = ValueAfterArrow(line);
        }
        if (!a.Version.isEmpty() && !a.Date.isEmpty())
            break;
    }
    return a;
}

std::optional<ProgramVersion> ParseAnnouncedVersion(const QString& version)
{
    const int first = version.indexOf(QLatin1Char('.'));
    if (first < 0)
        return std::nullopt;
    const int second = version.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0)
        return std::nullopt;
    ProgramVersion v;
    v.Major = LegacyVal(version.left(first));
    v.Minor = LegacyVal(version.mid(first + 1, second - first - 1));
    v.Revision = LegacyVal(version.mid(second + 1));
    return v;
}

std::optional<VersionCheckResult> CheckOutlookVersion(const QString& outlookPath, const ProgramVersion& running)
{
    auto lines = ReadLegacyTextLines(outlookPath);
    if (!lines)
        return std::nullopt;
    VersionCheckResult r;
    r.Announced = FindVersionAnnouncement(*lines);
    // An outlook without a version line leaves an empty string, which has no dots, so this one
    // test covers that case too.
    auto v = ParseAnnouncedVersion(r.Announced.Version);
    if (!v)
        return std::nullopt;
    // The numbers are compared, not the text, so "4.01.0" equals "4.1.0".
    r.LaterVersionFound = !(*v == running);
    return r;
}

QString UpgradePageAddress()
{
    return QStringLiteral("http://www.nhc.noaa.gov/marovane/_private/upgrades");
}

QString SupportMailAddress()
{
    return QStringLiteral("marovane@nhc.noaa.gov");
}

QString VersionDetailsMessage(const ProgramVersion& running, const VersionAnnouncement& announced)
{
    const QChar cr(13);
    const QString mine = NumberText(running.Major) + QLatin1Char('.') + NumberText(running.Minor) + QLatin1Char('.') +
                         NumberText(running.Revision);
    QStringList lines{
        QStringLiteral("Your version of Marovane is Version ") + mine,
        QString(),
        QStringLiteral("A later version of Marovane - ") + announced.Version + QStringLiteral("  Dated ") +
            announced.Date,
        QStringLiteral("is available...  on the Marovane website"),
        QStringLiteral("at    ") + UpgradePageAddress() + QStringLiteral("   "),
        QString(),
        QStringLiteral("You will need current username and password when prompted..."),
        QStringLiteral("If you do not have these, please e-mail ") + SupportMailAddress() +
            QStringLiteral(" to request them."),
        QString(),
        QStringLiteral("Check the README.txt file in the /upgrades folder for download"),
        QStringLiteral("and setup instructions"),
    };
    return lines.join(cr);
}
