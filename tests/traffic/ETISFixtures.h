#pragma once
// Small ETIS files for the tests, written in the layouts the readers take:
// a road network of a few segments around the Gulf coast, its shields and a
// traffic forecast, each as text lines (joined with CR LF).

#include <ostream>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/TestSupport.h"

namespace etistest {

struct Seg {
    int Number;
    QString Name;
    QString Dir;
    QString State;
    std::vector<std::pair<double, double>> Points;  // lat, lon (west positive)
    int ServiceVolume = 4000;
    int Official = 1;
};

inline QString SegLines(const Seg& s)
{
    QString l = QStringLiteral("%1,\"ID%2\",\"%3\",\"%4\",65,\"Interstate\",0,%5,\"x\",\"%6\",\"a\",\"b\",%7,%8\r\n")
                    .arg(s.Number)
                    .arg(s.Number, 4, 10, QLatin1Char('0'))
                    .arg(s.Name, s.Dir)
                    .arg(s.ServiceVolume)
                    .arg(s.State)
                    .arg(s.Official)
                    .arg(s.Points.size());
    for (const auto& p : s.Points)
        l += QStringLiteral("%1,%2\r\n").arg(p.first).arg(p.second);
    return l;
}

inline QByteArray Network(const std::vector<Seg>& segs, int statedPoints = -1)
{
    int total = 0;
    for (const Seg& s : segs)
        total += static_cast<int>(s.Points.size());
    QString t = QStringLiteral("%1,%2\r\n").arg(segs.size()).arg(statedPoints < 0 ? total : statedPoints);
    for (const Seg& s : segs)
        t += SegLines(s);
    return t.toLatin1();
}

// Four segments: I 10 east through Louisiana, US 90 west, I 10 in
// Mississippi, I 65 north in Alabama.
inline std::vector<Seg> GulfSegs()
{
    return {
        {1, "I 10", "E", "LA", {{30.0, 91.0}, {30.0, 90.0}, {30.2, 89.6}}},
        {2, "US 90", "W", "LA", {{29.8, 90.5}, {29.9, 89.8}}},
        {3, "I 10", "E", "MS", {{30.4, 89.2}, {30.4, 88.5}}},
        {4, "I 65", "N", "AL", {{30.7, 88.1}, {31.5, 87.8}}},
    };
}

inline QByteArray Shields()
{
    return QByteArray("2\r\n0,\"I\",\"10\",30.1,90.5\r\n0,\"US\",\"90\",29.9,90.1\r\n");
}

// A forecast: header, then the six sections as given (label and count lines included).
struct Forecast {
    QString Date = QStringLiteral("9/14/2004");
    QString Time = QStringLiteral("1500");
    QString Size = QStringLiteral("0");
    QStringList Flows = {"\"LA\",\"MS\",0,12500", "\"LA\",\"TX\",1,800"};
    QStringList Reversals = {"\"LA\",\"I 10 contraflow east of Baton Rouge\",\"9/14/2004\",\"1200\""};
    QStringList Closures = {"\"MS\",\"  US 49 at Wiggins\",\"x\",\"y\",\"9/14/2004\",\"0900\""};
    QStringList Counties = {"\"LA\",\"Orleans\",3,\"Mandatory\",\"9/14/2004\",\"0800\""};
    QStringList Stations = {"2,900,35,15000"};
    QStringList Segs = {"0,3,1500,#FALSE#", "1,20,700,#FALSE#", "2,300,0,#TRUE#"};

    QByteArray Bytes() const
    {
        QString t = QStringLiteral("\"%1\",\"%2\",%3\r\n").arg(Date, Time, Size);
        auto section = [&t](const char* label, const QStringList& recs) {
            t += QStringLiteral("\"%1\",%2\r\n").arg(QLatin1String(label)).arg(recs.size());
            for (const QString& r : recs)
                t += r + QStringLiteral("\r\n");
        };
        section("STATE TO STATE", Flows);
        section("REVERSALS", Reversals);
        section("CLOSURES", Closures);
        section("EVAC COUNTIES", Counties);
        section("COUNT STATIONS", Stations);
        section("SEGMENTS", Segs);
        return t.toLatin1();
    }
};

// Writes the three files into app's etis folder (an empty text skips the file).
inline void WriteETIS(const testsupport::TempAppDir& app, const QByteArray& table, const QByteArray& logo,
                      const QByteArray& trf)
{
    QDir(app.Path()).mkpath(QStringLiteral("etis"));
    if (!table.isEmpty())
        testsupport::WriteAll(app.File(QStringLiteral("etis/etistabl.dat")), table);
    if (!logo.isEmpty())
        testsupport::WriteAll(app.File(QStringLiteral("etis/etislogo.dat")), logo);
    if (!trf.isEmpty())
        testsupport::WriteAll(app.File(QStringLiteral("etis/latest.trf")), trf);
}

}  // namespace etistest

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
