#pragma once
// Small tide configurations written into a temporary program folder: a year
// table, state tide files with stations of chosen constituents, anomaly files.

#include <vector>

#include <QString>
#include <QStringList>

#include "support/TestSupport.h"

namespace tidetest {

struct Constituent {
    int Index = 1;  // 1..37
    float Amplitude = 0;
    float Epoch = 0;
    float Speed = 0;
};

// A constituent line of a state tide file: name in columns 1-28, amplitude
// 29-34, epoch 36-40, speed 42-52.
inline QString StateConstituentLine(float amp, float epoch, float speed)
{
    return QStringLiteral("%1").arg(QStringLiteral("CONST"), -28) +
           QString::asprintf("%6.3f %5.1f %11.7f", amp, epoch, speed);
}

struct Station {
    QString Name;
    std::vector<Constituent> Constituents;  // others are 0
};

struct Location {
    QString County;
    QString Location;
    float FloodLevel = 5;
    int Station = 1;  // within its file
    int TimeOffset = 0;
};

inline QStringList StateFileLines(const QString& state, const std::vector<Station>& stations,
                                  const std::vector<Location>& locs)
{
    QStringList l;
    l << QStringLiteral("%1,%2,\"%3\"").arg(stations.size()).arg(locs.size()).arg(state);
    for (const Station& s : stations) {
        l << s.Name;
        for (int c = 1; c <= 37; ++c) {
            Constituent k{c, 0, 0, 0};
            for (const Constituent& x : s.Constituents)
                if (x.Index == c)
                    k = x;
            l << StateConstituentLine(k.Amplitude, k.Epoch, k.Speed);
        }
    }
    for (const Location& x : locs)
        l << QStringLiteral("\"%1\",\"%2\",%3,%4,%5,1.5,7,2.5,3.5,4.5")
                 .arg(x.County, x.Location)
                 .arg(x.FloodLevel)
                 .arg(x.Station)
                 .arg(x.TimeOffset);
    return l;
}

// yearepoc.cfg of count years from first, every value v(c, y) = f(c, y).
template <typename F>
QStringList YearEpochLines(int first, int count, F f)
{
    QStringList l;
    l << QStringLiteral("%1,%2").arg(first).arg(count);
    for (int c = 1; c <= 37; ++c)
        for (int y = 1; y <= count; ++y)
            l << QString::number(f(c, y));
    return l;
}

inline QStringList ZeroYearEpochLines(int first = 2000, int count = 30)
{
    return YearEpochLines(first, count, [](int, int) { return 0.0; });
}

inline void WriteLines(const QString& path, const QStringList& lines)
{
    testsupport::WriteAll(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

}  // namespace tidetest
