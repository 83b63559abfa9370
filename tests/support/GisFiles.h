#pragma once
// Reading exported GIS files back with GDAL's command-line tools.

#include <optional>

#include <QStandardPaths>
#include <QString>

namespace testsupport {

// GDAL's ogrinfo on a file, every layer listed with its features and fields
// (read-only): its output, or nullopt when ogrinfo is not installed.
std::optional<QString> OgrInfo(const QString& path);

}  // namespace testsupport

// Skips the test when GDAL's ogrinfo (Debian package gdal-bin) is missing.
#define REQUIRE_OGRINFO()                                                                        \
    do {                                                                                         \
        if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty())                 \
            GTEST_SKIP() << "ogrinfo not installed (gdal-bin): the GIS files are not read back"; \
    } while (0)
