/*
 * Finds the shelter files in the program folder and pairs each with a list text that names its
 * county. The name found on disk is kept beside the text in its own letter case. The reverse step
 * builds a file name from a county's code.
 */
#include "shelters/ShelterFileList.h"

#include <QDir>

#include "core/AppPaths.h"
#include "shelters/ShelterRec.h"

QStringList ShelterFileNames(const QString& appDir)
{
    QStringList out;
    const QDir dir(ResolveAppPath(appDir, QStringLiteral("shelters")));
    if (!dir.exists())
        return out;
    const QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& n : names)
        if (n.endsWith(QLatin1String(".shl"), Qt::CaseInsensitive))
            out << n;
    return out;
}

QString ShelterFileEntryText(const QString& fileName, std::span<const CountyRec> counties)
{
    const QString upper = fileName.toUpper();
    QString text = upper;
    // For "fl086.shl" the code compared is "FL086". Without a matching county the bare upper-case
    // file name remains; of several matches the last one wins.
    for (const CountyRec& c : counties)
        if (c.CountyCode.toUpper() == upper.left(5))
            text =
                upper + QStringLiteral(" - ") + c.CountyCode.left(2) + QStringLiteral(" ") + FitField(c.CountyName, 20);
    return text;
}

std::vector<ShelterFileEntry> ShelterFileEntries(const QString& appDir, std::span<const CountyRec> counties)
{
    std::vector<ShelterFileEntry> out;
    for (const QString& n : ShelterFileNames(appDir))
        out.push_back({ShelterFileEntryText(n, counties), n});
    return out;
}

QString ShelterFileNameOf(const CountyRec& county)
{
    return TrimBlanks(county.CountyCode).left(5) + QStringLiteral(".SHL");
}
