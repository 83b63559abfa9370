#pragma once
// What the fuzz harnesses share: the input as text lines or as a file of a
// given name in a private program folder, for the readers that take a path.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/LegacyText.h"

namespace fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QStringList Lines(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& l : SplitLines(bytes))
        out.append(DecodeWindows1252(l));
    return out;
}

// A program folder of the process's own, removed at exit.
inline const QString& Folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// Writes bytes as relative (e.g. "evacdata/x.ctt") inside Folder(); the path.
inline QString WriteInput(const QString& relative, const QByteArray& bytes)
{
    const QString path = Folder() + '/' + relative;
    const QString dir = path.left(path.lastIndexOf('/'));
    QDir().mkpath(dir);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

}  // namespace fuzz
