/*
 * Locates the folders the tests read and write, and gives them whole-file access, temporary
 * program folders and the text output of ogrinfo. Each folder comes from an environment variable,
 * with a path compiled into the test program as fallback.
 */
#include "support/TestSupport.h"

#include "support/GisFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace testsupport {

namespace {
QString EnvOr(const char* name, const char* fallback)
{
    // A variable set to an empty text counts as unset.
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}
}  // namespace

QString CorpusDir()
{
    // A configured folder that does not exist is reported as empty, which is what REQUIRE_CORPUS
    // tests.
    const QString d = EnvOr("MAROVANE_CORPUS", MAROVANE_CORPUS_DIR);
    return (!d.isEmpty() && QFileInfo::exists(d)) ? d : QString();
}

QString CorpusFile(const QString& relative)
{
    return CorpusDir() + '/' + relative;
}

QString SourceAppDir()
{
    return EnvOr("MAROVANE_APPDIR_SRC", MAROVANE_APPDIR_SRC_DIR);
}

QString TestOutputDir()
{
    QString d = EnvOr("MAROVANE_TEST_OUT", MAROVANE_TEST_OUT_DIR);
    if (d.isEmpty())
        d = QDir::tempPath() + "/marovane-test-output";
    QDir().mkpath(d);
    return d;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE marks the test failed but lets it run on, here with empty bytes.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

TempAppDir::TempAppDir(bool copyShipped)
{
    if (!copyShipped)
        return;
    const QString src = SourceAppDir();
    QDirIterator it(src, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The path below the source folder is kept, so data/a.dat lands in data of the copy.
        const QString rel = QDir(src).relativeFilePath(f);
        const QString dst = dir_.path() + '/' + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(f, dst);
    }
}

QString TempAppDir::File(const QString& relative) const
{
    return dir_.path() + '/' + relative;
}

std::optional<QString> OgrInfo(const QString& path)
{
    // No result means the tool is not installed or did not finish within 60 seconds. Its exit code
    // is not looked at; error text follows the normal output.
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (ogrinfo.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(ogrinfo, {QStringLiteral("-ro"), QStringLiteral("-al"), path});
    if (!p.waitForFinished(60000))
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput()) + QString::fromLocal8Bit(p.readAllStandardError());
}

}  // namespace testsupport
