#include "core/WholeFileWrite.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

constexpr char kAsideMark[] = ".~marovane-";

QString SystemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QString RandomSix()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
    return s;
}

// The file a write to path replaces: the end of a chain of symbolic links,
// so that the link stays a link.
QString FinalTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        // A dangling link: the file it names is made.
        return info.symLinkTarget();
    }
    return path;
}

// Closes and removes the copy unless it was handed over by the rename.
class AsideCopy {
public:
    ~AsideCopy()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    int fd_ = -1;
    QByteArray path_;
};

}  // namespace

QString WriteAsideName(const QString& fileName, const QString& unique)
{
    return QLatin1Char('.') + fileName + QLatin1String(kAsideMark) + unique;
}

bool IsWriteAsideName(const QString& name, QString* target)
{
    static const QRegularExpression form(QStringLiteral("^\\.(.+)") + QRegularExpression::escape(kAsideMark) +
                                         QStringLiteral("[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = form.match(name);
    if (!m.hasMatch())
        return false;
    if (target)
        *target = m.captured(1);
    return true;
}

QString FileNotWrittenText(const QString& path, const QString& why)
{
    return QStringLiteral("The file ") + QDir::toNativeSeparators(path) + QStringLiteral(" could not be written: ") +
           why;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return failed(QStringLiteral("no file name"));
    const QString target = FinalTarget(path);
    const QFileInfo info(target);
    const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return failed(QStringLiteral("a folder of that name is in the way"));
    // A read-only file stays read-only, although the folder would allow a
    // rename over it.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return failed(SystemText(errno));

    AsideCopy copy;
    for (int attempt = 0; attempt < 100 && copy.fd_ < 0; ++attempt) {
        const QByteArray aside = folder + '/' + QFile::encodeName(WriteAsideName(info.fileName(), RandomSix()));
        const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            copy.fd_ = fd;
            copy.path_ = aside;
        } else if (errno != EEXIST) {
            return failed(SystemText(errno));
        }
    }
    if (copy.fd_ < 0)
        return failed(SystemText(EEXIST));
    if (exists && ::fchmod(copy.fd_, old.st_mode & 07777) != 0)
        return failed(SystemText(errno));

    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(copy.fd_, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(SystemText(errno));
        }
        if (n == 0)
            return failed(SystemText(ENOSPC));
        p += n;
        left -= n;
    }
    // A disk that is full or failing may report it only here, and a rename
    // before the data are on the disk could leave an empty file after a
    // power cut.
    // A file system that cannot sync at all (EINVAL, ENOTSUP) has not lost
    // anything by saying so; every other answer is a failure of the write.
    if (::fdatasync(copy.fd_) != 0 && errno != EINVAL && errno != ENOTSUP)
        return failed(SystemText(errno));
    const int fd = copy.fd_;
    copy.fd_ = -1;
    if (::close(fd) != 0)
        return failed(SystemText(errno));
    if (::rename(copy.path_.constData(), targetName.constData()) != 0)
        return failed(SystemText(errno));
    copy.path_.clear();
    // The rename itself reaches the disk with the folder's sync. The new file
    // is in place by now, whatever this says; a folder that cannot be synced
    // (some network disks) is no failure of the write.
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
