/*
 * Builds the two kinds of river gage input as text and writes them into a test's temporary program
 * folder. Gage blocks are joined into a configuration file, while stage records are flattened into
 * comma-separated lines below a record count. The builders keep no state, so a test can change the
 * lines or records before passing them to a writer. The caller owns the folder and must keep it
 * alive while the files are read.
 */
#pragma once
// Small river gage fixtures: configuration files (*.rvr) and stage files
// (latest.riv) written into a temporary program folder, CR LF as shipped.

#include <QDir>
#include <QString>
#include <QStringList>

#include "support/TestSupport.h"

namespace rivertest {

// The last line gets its CR LF too. Characters outside Latin-1 are lost in the conversion.
inline QByteArray CrLf(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A gage block: Buffalo Bayou at Houston style values.
inline QStringList GageBlock(const QString& id, double lat = 29.76, double lon = 95.37, double fs = 20,
                             const QString& cats = QStringLiteral("CATS 12 25 30"))
{
    QStringList b{QStringLiteral("NWSID ") + id,
                  QStringLiteral("LOC Buffalo Bayou at Houston ") + id,
                  QStringLiteral("LATS %1 %2").arg(lat).arg(lon),
                  QStringLiteral("FS %1").arg(fs),
                  QStringLiteral("MSL 10.5"),
                  QStringLiteral("FCSTS ROUTINE")};
    // An empty cats leaves the CATS line out altogether, which gives a gage without flood
    // categories.
    if (!cats.isEmpty())
        b << cats;
    return b;
}

// headerCount is written as given and not checked against the number of blocks, so a test can make
// the two disagree.
inline QStringList ConfigFile(int headerCount, const std::vector<QStringList>& blocks)
{
    QStringList l{QStringLiteral("%1,Texas gages").arg(headerCount)};
    for (const QStringList& b : blocks)
        l << b;
    l << QStringLiteral("END");
    return l;
}

inline void WriteConfig(const testsupport::TempAppDir& app, const QString& name, const QStringList& lines)
{
    testsupport::WriteAll(app.File(name), CrLf(lines));
}

// One stage record of 71 items: observed stages (latest first, 37 values,
// missing ones 0), forecasts (21 values), rainfall groups.
struct StageRec {
    QString id;
    QString time = QStringLiteral("08/29/14");
    std::vector<double> observed{};  // padded with 0 to 37
    int fcstStart = 0;
    std::vector<double> forecast{};  // padded with 0 to 21
    // Unlike the stages, the rain groups are written at whatever length they have. Four values
    // each keep the record at 71 items: 2 + 37 + 1 + 21 + 1 + 4 + 1 + 4.
    std::vector<double> rain1{0, 0, 0, 0};
    std::vector<double> rain2{0, 0, 0, 0};
};

inline QString StageText(const std::vector<StageRec>& recs)
{
    QStringList items{QString::number(recs.size())};
    QStringList out{items.join(QLatin1Char(','))};
    for (const StageRec& r : recs) {
        QStringList it{QLatin1Char('"') + r.id + QLatin1Char('"'), QLatin1Char('"') + r.time + QLatin1Char('"')};
        // Short lists are filled with 0 and values past the 37th are dropped, so the items that
        // follow keep their positions.
        for (size_t k = 0; k < 37; ++k)
            it << QString::number(k < r.observed.size() ? r.observed[k] : 0.0);
        it << QString::number(r.fcstStart);
        for (size_t k = 0; k < 21; ++k)
            it << QString::number(k < r.forecast.size() ? r.forecast[k] : 0.0);
        it << QStringLiteral("0");
        for (double v : r.rain1)
            it << QString::number(v);
        it << QStringLiteral("6");
        for (double v : r.rain2)
            it << QString::number(v);
        out << it.join(QLatin1Char(','));
    }
    return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

inline QString WriteStages(const testsupport::TempAppDir& app, const std::vector<StageRec>& recs)
{
    // The rain folder has to exist before the file can be written; mkpath also succeeds when it is
    // already there.
    QDir(app.Path()).mkpath(QStringLiteral("rain"));
    const QString path = app.File(QStringLiteral("rain/latest.riv"));
    testsupport::WriteAll(path, StageText(recs).toLatin1());
    return path;
}

}  // namespace rivertest
