#pragma once
// NOAA tide gage fixtures: a gage list and data lines built byte by byte.

#include <array>
#include <cmath>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace noaatest {

struct Gage {
    QString Id;  // 7 characters
    QString State;
    QString Name;
    float Lat = 0, Lon = 0;
    float Amp1 = 0, Epoch1 = 0, Speed1 = 0;  // constituent 1; the others 0
};

// A noaatide.cfg: count, then per gage id, state, name line, lat, lon and 37
// constituent lines (amplitude 1-5, epoch 7-11, speed 13-23).
inline QStringList GageFileLines(const std::vector<Gage>& gages)
{
    QStringList l;
    l << QString::number(gages.size());
    for (const Gage& g : gages) {
        l << QStringLiteral("\"%1\",\"%2\"").arg(g.Id, g.State) << g.Name;
        l << QStringLiteral("%1,%2").arg(g.Lat).arg(g.Lon);
        for (int c = 1; c <= 37; ++c) {
            const bool one = c == 1;
            l << QString::asprintf("%5.2f %5.1f %11.7f", one ? g.Amp1 : 0.0, one ? g.Epoch1 : 0.0,
                                   one ? g.Speed1 : 0.0);
        }
    }
    return l;
}

// A level group: sign, whole feet + 32, hundredths + 32; -99.99 is the
// missing mark (codes 131).
inline QByteArray LevelGroup(float v)
{
    QByteArray b(3, ' ');
    if (v <= -99.98f) {
        b[0] = '-';
        b[1] = static_cast<char>(131);
        b[2] = static_cast<char>(131);
        return b;
    }
    const int cents = static_cast<int>(std::lround(std::fabs(v) * 100));
    b[0] = v < 0 ? '-' : ' ';
    b[1] = static_cast<char>(32 + cents / 100);
    b[2] = static_cast<char>(32 + cents % 100);
    return b;
}

// One data line of 414 bytes: id, start "MM/DD/YYYY HH", 49 observed and 49
// predicted levels, two auxiliary series.
inline QByteArray DataLine(const QString& id, const QString& start, const std::array<float, 49>& obs,
                           const std::array<float, 49>& pred)
{
    QByteArray b = id.leftJustified(7, ' ', true).toLatin1() + ' ' + start.toLatin1() + ' ';
    for (float v : obs)
        b += LevelGroup(v);
    for (float v : pred)
        b += LevelGroup(v);
    for (int h = 0; h < 49; ++h)
        b += static_cast<char>(32 + h);
    for (int h = 0; h < 49; ++h)
        b += static_cast<char>(33);
    return b;
}

inline std::array<float, 49> Series(float first, float step)
{
    std::array<float, 49> a{};
    for (int h = 0; h < 49; ++h)
        a[h] = first + step * h;
    return a;
}

}  // namespace noaatest
