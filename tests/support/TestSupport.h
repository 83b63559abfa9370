#pragma once
// Shared helpers of the test programs.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Root of the real advisory corpus (shared/corpus); empty when absent.
QString CorpusDir();
// A corpus file by relative path ("advisories/katrina-2005/al122005.fstadv.026.txt").
QString CorpusFile(const QString& relative);
// The source program folder (appdir/ of the checkout).
QString SourceAppDir();
// Where tests leave images and files for a person to look at.
QString TestOutputDir();

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// A temporary program folder; with copyShipped, a copy of appdir/.
class TempAppDir {
public:
    explicit TempAppDir(bool copyShipped = false);
    QString Path() const { return dir_.path(); }
    QString File(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport

// Skips the test when the corpus is not beside the checkout.
#define REQUIRE_CORPUS()                                                   \
    do {                                                                   \
        if (testsupport::CorpusDir().isEmpty())                            \
            GTEST_SKIP() << "advisory corpus not available";               \
    } while (0)
