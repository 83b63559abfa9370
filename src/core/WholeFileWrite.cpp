#include "core/WholeFileWrite.h"

#include <cerrno>
#include <cstring>
#include <memory>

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

namespace {

// A file's new bytes written whole to a copy beside it, waiting for the
// rename that puts them in its place.
struct WrittenAside {
    AsideCopy copy;
    QByteArray target;
    QByteArray folder;
};

// Writes bytes to a copy beside path (beside the file a link names), every
// write, the data sync and the close checked. False, with no copy left, on
// any failure, the reason in *error.
bool WriteAside(const QString& path, const QByteArray& bytes, WrittenAside& out, QString* error)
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
    out.target = QFile::encodeName(info.absoluteFilePath());
    out.folder = QFile::encodeName(info.absolutePath());

    struct stat old {};
    const bool exists = ::stat(out.target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return failed(QStringLiteral("a folder of that name is in the way"));
    // A read-only file stays read-only, although the folder would allow a
    // rename over it.
    if (exists && ::access(out.target.constData(), W_OK) != 0)
        return failed(SystemText(errno));

    AsideCopy& copy = out.copy;
    for (int attempt = 0; attempt < 100 && copy.fd_ < 0; ++attempt) {
        const QByteArray aside = out.folder + '/' + QFile::encodeName(WriteAsideName(info.fileName(), RandomSix()));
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
    return true;
}

// Renames the copy over its file.
bool PutInPlace(WrittenAside& w, QString* error)
{
    if (::rename(w.copy.path_.constData(), w.target.constData()) != 0) {
        if (error)
            *error = SystemText(errno);
        return false;
    }
    w.copy.path_.clear();
    // The rename itself reaches the disk with the folder's sync. The new file
    // is in place by now, whatever this says; a folder that cannot be synced
    // (some network disks) is no failure of the write.
    const int dirFd = ::open(w.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    WrittenAside w;
    return WriteAside(path, bytes, w, error) && PutInPlace(w, error);
}

namespace {

// The old file of a set kept aside while the new ones go in: a second name
// for it (a hard link, so the file itself never leaves its place) or, where
// the disk has no links, the file moved aside. The name has the writer's
// copy form, so one left by a kill goes at the next start.
struct KeptOld {
    QByteArray target;
    QByteArray aside;    // empty: there was no old file
    bool moved = false;  // true: the old file is no longer at target
};

bool KeepOld(const WrittenAside& w, KeptOld& k, QString* error)
{
    k.target = w.target;
    struct stat st {};
    if (::lstat(w.target.constData(), &st) != 0)
        return true;  // a new file of the set: nothing to keep
    const QString name = QFileInfo(QFile::decodeName(w.target)).fileName();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray aside = w.folder + '/' + QFile::encodeName(WriteAsideName(name, RandomSix()));
        if (::link(w.target.constData(), aside.constData()) == 0) {
            k.aside = aside;
            return true;
        }
        if (errno == EEXIST)
            continue;
        // No links on this disk (some network and FAT disks): the old file
        // is moved aside instead, and back should anything fail.
        if (::access(aside.constData(), F_OK) != 0 && ::rename(w.target.constData(), aside.constData()) == 0) {
            k.aside = aside;
            k.moved = true;
            return true;
        }
        if (error)
            *error = SystemText(errno);
        return false;
    }
    if (error)
        *error = SystemText(EEXIST);
    return false;
}

}  // namespace

bool WriteFileSetWhole(const std::vector<std::pair<QString, QByteArray>>& files, QString* failedPath, QString* error)
{
    std::vector<std::unique_ptr<WrittenAside>> written;
    for (const auto& [path, bytes] : files) {
        written.push_back(std::make_unique<WrittenAside>());
        if (!WriteAside(path, bytes, *written.back(), error)) {
            if (failedPath)
                *failedPath = path;
            return false;  // every copy goes; no file of the set was touched
        }
    }
    // The old files are kept aside before the first new one goes in, so a
    // rename failing half-way through the set (a folder turned read-only, a
    // disk gone) puts the old set back whole instead of leaving it mixed.
    std::vector<KeptOld> kept(written.size());
    auto putBack = [&](size_t upTo) {
        QString trouble;
        for (size_t j = 0; j < kept.size(); ++j) {
            const KeptOld& k = kept[j];
            const bool replaced = j < upTo;
            if (k.aside.isEmpty()) {
                // A file new to the set goes again.
                if (replaced && ::unlink(k.target.constData()) != 0 && trouble.isEmpty())
                    trouble = SystemText(errno);
                continue;
            }
            if (replaced || k.moved) {
                if (::rename(k.aside.constData(), k.target.constData()) != 0 && trouble.isEmpty())
                    trouble = QFile::decodeName(k.target) + QStringLiteral(" could not be put back (it is at ") +
                              QFile::decodeName(k.aside) + QStringLiteral("): ") + SystemText(errno);
            } else {
                ::unlink(k.aside.constData());
            }
        }
        return trouble;
    };
    for (size_t i = 0; i < written.size(); ++i) {
        if (!KeepOld(*written[i], kept[i], error)) {
            if (failedPath)
                *failedPath = files[i].first;
            putBack(0);
            return false;
        }
    }
    for (size_t i = 0; i < written.size(); ++i) {
        if (!PutInPlace(*written[i], error)) {
            if (failedPath)
                *failedPath = files[i].first;
            const QString trouble = putBack(i);
            if (!trouble.isEmpty() && error)
                *error += QStringLiteral("; ") + trouble;
            return false;
        }
    }
    for (const KeptOld& k : kept)
        if (!k.aside.isEmpty())
            ::unlink(k.aside.constData());
    return true;
}
