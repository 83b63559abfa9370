#pragma once
// Readable failure output for shelter texts and records.

#include <ostream>

#include <QString>

#include "shelters/ShelterRec.h"

// NUL characters show as '~' so that empty fields stay visible.
inline void PrintTo(const QString& s, std::ostream* os)
{
    QString t = s;
    t.replace(QChar(0), QLatin1Char('~'));
    *os << '"' << t.toStdString() << '"';
}

inline void PrintTo(const ShelterRec& r, std::ostream* os)
{
    for (const ShelterFieldDef& f : ShelterFields()) {
        *os << f.WrittenKey;
        PrintTo(r.*f.Member, os);
        *os << ' ';
    }
}
