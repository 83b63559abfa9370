/*
 * Bounds a fetch after the fact: Fetch brings the whole file to localPath, and its size on disk
 * then decides whether it stays.
 */
#include "download/FtpTransfer.h"

#include <QFile>
#include <QFileInfo>

bool FtpTransfer::FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes,
                              const ProgressFn& progress, QString* error, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (!Fetch(remotePath, localPath, progress, error))
        return false;
    const qint64 size = QFileInfo(localPath).size();
    // A bound of 0 or less switches the check off; a file of exactly maxBytes passes.
    if (maxBytes > 0 && size > maxBytes) {
        QFile::remove(localPath);
        if (tooLarge)
            *tooLarge = true;
        if (error)
            *error =
                QStringLiteral("%1 bytes came, more than the %2 a file of its kind can hold").arg(size).arg(maxBytes);
        return false;
    }
    return true;
}
