#pragma once
// Small rainfall forecast files in the HPC layout for the tests: a header
// with its DTG line, up to three day sections and square contours.

#include <QString>
#include <QStringList>

namespace qpftest {

// Six-digit point text of a position (tenths of a degree; the longitude's
// hundreds dropped as the files write them).
inline QString Pt(double lat, double lon)
{
    const int la = static_cast<int>(lat * 10 + 0.5);
    int lo = static_cast<int>(lon * 10 + 0.5);
    if (lo >= 1000)
        lo -= 1000;
    return QStringLiteral("%1%2").arg(la, 3, 10, QLatin1Char('0')).arg(lo, 3, 10, QLatin1Char('0'));
}

// A closed square contour line: amount word, then four corners around
// (lat, lon) with half-size h degrees.
inline QString Square(const QString& amount, double lat, double lon, double h)
{
    return amount + QStringLiteral(" ") + Pt(lat + h, lon + h) + QStringLiteral(" ") + Pt(lat + h, lon - h) +
           QStringLiteral(" ") + Pt(lat - h, lon - h) + QStringLiteral(" ") + Pt(lat - h, lon + h);
}

inline QString DayLine(int day)
{
    return QStringLiteral("QPF%1 QP VT 12Z 08/%2/05").arg(day).arg(28 + day);
}

// Header with an issue time of 2005-08-28 12 UTC.
inline QStringList Header()
{
    return {QStringLiteral("FOUS HPC QUANTITATIVE PRECIPITATION FORECAST"), QStringLiteral("DTG 2005-08-28 12Z"),
            QString()};
}

// Three days: day 1 a 0.25 and a 0.50 square over the Mississippi coast,
// day 2 a 1.00 square, day 3 a 2.00 square, each 1 degree across.
inline QStringList ThreeDays()
{
    QStringList l = Header();
    l << DayLine(1) << Square(QStringLiteral("0.25"), 30.5, 89.0, 1.0)
      << Square(QStringLiteral("0.50"), 30.5, 89.0, 0.5);
    l << DayLine(2) << Square(QStringLiteral("1.00"), 31.5, 88.0, 0.5);
    l << DayLine(3) << Square(QStringLiteral("2.00"), 32.5, 87.0, 0.5);
    return l;
}

inline QByteArray Bytes(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

}  // namespace qpftest
