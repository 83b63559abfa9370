#include "download/CurlFtpTransfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <curl/curl.h>

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include "core/WholeFileWrite.h"

namespace {

void GlobalInitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls the write functions from its own C frames: nothing may
// throw out of them. A failed allocation ends the transfer instead (libcurl
// answers a short count with CURLE_WRITE_ERROR) and is told as such.
size_t AppendToBuffer(char* data, size_t size, size_t n, void* user)
{
    try {
        static_cast<QByteArray*>(user)->append(data, static_cast<qsizetype>(size * n));
    } catch (...) {
        return 0;
    }
    return size * n;
}

struct FetchSink {
    QByteArray* data = nullptr;
    const FtpTransfer::ProgressFn* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    int64_t bytes = 0;
    int64_t maxBytes = 0;  // 0: no bound (the cancel watch of the other actions)
    bool tooLarge = false;
    bool outOfMemory = false;
};

size_t AppendToFetch(char* data, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<FetchSink*>(user);
    const int64_t want = static_cast<int64_t>(size * n);
    // A body past the largest file of its kind is none the program could
    // use: it is stopped here, before it takes the memory.
    if (sink->maxBytes > 0 && sink->bytes + want > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    try {
        sink->data->append(data, static_cast<qsizetype>(want));
    } catch (...) {
        sink->outOfMemory = true;
        return 0;
    }
    sink->bytes += want;
    return size * n;
}

// A listing kept to a bound: the lines after the first
// FtpTransfer::kMaxListingLines + 1 are not taken in.
struct ListSink {
    QByteArray body;
    int lines = 0;
    bool cut = false;
    bool outOfMemory = false;
};

size_t AppendToListing(char* data, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<ListSink*>(user);
    const size_t want = size * n;
    size_t take = 0;
    while (take < want) {
        const char* nl = static_cast<const char*>(std::memchr(data + take, '\n', want - take));
        if (!nl) {
            take = want;
            break;
        }
        take = static_cast<size_t>(nl - data) + 1;
        if (++sink->lines > FtpTransfer::kMaxListingLines) {
            sink->cut = true;
            break;
        }
    }
    try {
        sink->body.append(data, static_cast<qsizetype>(take));
    } catch (...) {
        sink->outOfMemory = true;
        return 0;
    }
    // Also a listing of no line ends at all is held to a bound: a line is
    // never longer than a few hundred characters.
    if (!sink->cut && sink->body.size() > qsizetype(FtpTransfer::kMaxListingLines + 1) * 4096)
        sink->cut = true;
    return sink->cut ? 0 : want;
}

size_t Discard(char*, size_t size, size_t n, void*)
{
    return size * n;
}

// libcurl calls this at least once a second while it waits on the server
// (a greeting, a reply, data), so a cancel ends any action within a second.
int ProgressOf(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<FetchSink*>(user);
    if (!sink)
        return 0;
    if (sink->cancel && *sink->cancel)
        return 1;
    if (sink->progress && *sink->progress && !(*sink->progress)(sink->bytes))
        return 1;
    return 0;
}

struct LogSink {
    const std::function<void(const QString&)>* log = nullptr;
};

// Server replies and libcurl's own notes go to the log; what the client
// sends (USER, PASS, ...) never does.
int DebugOf(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN)
        return 0;
    auto* sink = static_cast<LogSink*>(user);
    if (!sink || !sink->log || !*sink->log)
        return 0;
    const QString text = QString::fromLatin1(data, static_cast<qsizetype>(size)).trimmed();
    if (!text.isEmpty() && !text.startsWith(QLatin1String("PASS"), Qt::CaseInsensitive))
        (*sink->log)(text);
    return 0;
}

QString CancelledText()
{
    return QStringLiteral("transfer cancelled");
}

QString CurlErrorText(CURLcode code, const char* buf)
{
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return CancelledText();
    const QString detail = QString::fromLatin1(buf).trimmed();
    return detail.isEmpty() ? QString::fromLatin1(curl_easy_strerror(code)) : detail;
}

}  // namespace

struct CurlFtpTransfer::Impl {
    CURL* curl = nullptr;
    char errorBuf[CURL_ERROR_SIZE] = {};
    // The cancel watch of every action but a fetch, and of the log-off the
    // handle's clean-up sends: it lives as long as the handle.
    FetchSink watch;
};

CurlFtpTransfer::CurlFtpTransfer() : d_(std::make_unique<Impl>())
{
    GlobalInitOnce();
    d_->watch.cancel = &cancel_;
}

CurlFtpTransfer::~CurlFtpTransfer()
{
    Disconnect();
}

QString CurlFtpTransfer::UrlOf(const QString& host, const QString& remotePath)
{
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$"));
    const QString h = host.trimmed();
    if (h.isEmpty() || !plainHost.match(h).hasMatch())
        return QString();
    QString path = remotePath;
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    QStringList encoded;
    for (const QString& p : path.split(QLatin1Char('/')))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(p)));
    // The remote folders are full paths on the server: "%2F" starts at its
    // root rather than at the logon folder.
    return QStringLiteral("ftp://") + h + QStringLiteral("/%2F") + encoded.join(QLatin1Char('/'));
}

namespace {

void SetCommon(CURL* c, const FtpLogon& logon, char* errorBuf, LogSink* logSink, FetchSink* watch)
{
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuf);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curl_easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
    // libcurl keeps its own copies of string options.
    const QByteArray user = logon.UserName.toUtf8();
    const QByteArray pass = logon.Password.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, CurlFtpTransfer::kConnectTimeoutSecs);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, CurlFtpTransfer::kStallTimeoutSecs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, CurlFtpTransfer::kStallTimeoutSecs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (logon.PassiveDisabled)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    else
        curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    // The server's own directory layout: one CWD per path part.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    // Each action sets its own sink; none is left pointing at an old one.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    // Every action watches for a cancel; a fetch reports its bytes too.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ProgressOf);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, watch);
    curl_easy_setopt(c, CURLOPT_FILETIME, 0L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, DebugOf);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, logSink);
}

}  // namespace

bool CurlFtpTransfer::Connect(const FtpLogon& logon, QString* error)
{
    if (cancel_) {
        if (error)
            *error = CancelledText();
        return false;
    }
    Disconnect();
    const QString url = UrlOf(logon.Host, QStringLiteral("/"));
    if (url.isEmpty()) {
        if (error)
            *error = QStringLiteral("no usable host name");
        return false;
    }
    logon_ = logon;
    d_->curl = curl_easy_init();
    if (!d_->curl) {
        if (error)
            *error = QStringLiteral("the transfer library could not start");
        return false;
    }
    QByteArray body;
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &d_->watch);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, AppendToBuffer);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &body);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    if (rc != CURLE_OK) {
        if (error)
            *error = CurlErrorText(rc, d_->errorBuf);
        curl_easy_cleanup(d_->curl);
        d_->curl = nullptr;
        return false;
    }
    connected_ = true;
    currentDir_ = QStringLiteral("/");
    return true;
}

void CurlFtpTransfer::Disconnect()
{
    if (d_ && d_->curl) {
        curl_easy_cleanup(d_->curl);  // sends QUIT on the open control connection
        d_->curl = nullptr;
    }
    connected_ = false;
}

bool CurlFtpTransfer::ChangeDir(const QString& remoteDir, QString* error)
{
    if (cancel_) {
        if (error)
            *error = CancelledText();
        return false;
    }
    if (!connected_) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    QString dir = remoteDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QString url = UrlOf(logon_.Host, dir);
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &d_->watch);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    if (rc != CURLE_OK) {
        if (error)
            *error = CurlErrorText(rc, d_->errorBuf);
        if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_RECV_ERROR ||
            rc == CURLE_SEND_ERROR)
            Disconnect();
        return false;
    }
    currentDir_ = dir;
    return true;
}

bool CurlFtpTransfer::List(QStringList* lines, QString* error)
{
    if (cancel_) {
        if (error)
            *error = CancelledText();
        return false;
    }
    if (!connected_) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    ListSink sink;
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &d_->watch);
    const QByteArray u = UrlOf(logon_.Host, currentDir_).toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, AppendToListing);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &sink);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    // A listing cut at its bound is a listing: what came is kept.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && sink.cut)) {
        if (error)
            *error = sink.outOfMemory ? QStringLiteral("not enough memory for the listing")
                                      : CurlErrorText(rc, d_->errorBuf);
        return false;
    }
    int kept = 0;
    for (const QByteArray& l : sink.body.split('\n')) {
        QByteArray line = l;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && kept <= kMaxListingLines) {
            lines->append(QString::fromLatin1(line));
            ++kept;
        }
    }
    return true;
}

bool CurlFtpTransfer::Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
                            QString* error)
{
    return FetchAtMost(remotePath, localPath, kFetchCeilingBytes, progress, error, nullptr);
}

bool CurlFtpTransfer::FetchAtMost(const QString& remotePath, const QString& localPath, int64_t maxBytes,
                                  const ProgressFn& progress, QString* error, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    if (cancel_) {
        if (error)
            *error = CancelledText();
        return false;
    }
    if (!connected_) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    const QString url = UrlOf(logon_.Host, remotePath);
    if (url.isEmpty() || remotePath.endsWith(QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("no file named");
        return false;
    }
    const int64_t bound = maxBytes > 0 ? std::min<int64_t>(maxBytes, kFetchCeilingBytes) : kFetchCeilingBytes;
    // The transfer is held in memory (never more than bound) and written
    // whole once complete: the local file is replaced only by a whole
    // transfer that reached the disk.
    QByteArray received;
    FetchSink sink{&received, &progress, &cancel_, 0, bound};
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &sink);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, 0L);
    // A file whose SIZE reply is above the bound is not asked for at all.
    curl_easy_setopt(d_->curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bound));
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, AppendToFetch);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &sink);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_off_t announced = -1;
    curl_easy_getinfo(d_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_setopt(d_->curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(d_->curl, CURLOPT_XFERINFODATA, &d_->watch);
    if (rc == CURLE_FILESIZE_EXCEEDED || sink.tooLarge) {
        if (tooLarge)
            *tooLarge = true;
        if (error) {
            if (sink.tooLarge)
                *error = QStringLiteral(
                             "it grew past the %1 bytes a file of its kind can hold, and the transfer "
                             "was stopped")
                             .arg(bound);
            else if (announced > bound)
                *error = QStringLiteral(
                             "the server gives it as %1 bytes, more than the %2 a file of its kind can "
                             "hold")
                             .arg(static_cast<qint64>(announced))
                             .arg(bound);
            else
                *error = QStringLiteral("the server gives it as more than the %1 bytes a file of its kind can hold")
                             .arg(bound);
        }
        return false;
    }
    if (rc != CURLE_OK) {
        if (error)
            *error =
                sink.outOfMemory ? QStringLiteral("not enough memory for the file") : CurlErrorText(rc, d_->errorBuf);
        return false;
    }
    if (!WriteFileWhole(localPath, received, error))
        return false;
    if (progress)
        progress(sink.bytes);
    return true;
}

bool CurlFtpTransfer::ModifiedTime(const QString& remotePath, QDateTime* utc, QString* error)
{
    if (cancel_) {
        if (error)
            *error = CancelledText();
        return false;
    }
    if (!connected_) {
        if (error)
            *error = QStringLiteral("not connected");
        return false;
    }
    const QString url = UrlOf(logon_.Host, remotePath);
    if (url.isEmpty() || remotePath.endsWith(QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("no file named");
        return false;
    }
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &d_->watch);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    // No transfer: libcurl asks MDTM (and SIZE) of the file only.
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_FILETIME, 1L);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_off_t secs = -1;
    if (rc == CURLE_OK)
        curl_easy_getinfo(d_->curl, CURLINFO_FILETIME_T, &secs);
    curl_easy_setopt(d_->curl, CURLOPT_FILETIME, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    if (rc != CURLE_OK) {
        if (error)
            *error = CurlErrorText(rc, d_->errorBuf);
        if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_RECV_ERROR ||
            rc == CURLE_SEND_ERROR)
            Disconnect();
        return false;
    }
    if (secs < 0) {
        if (error)
            *error = QStringLiteral("the site gave no modification time");
        return false;
    }
    *utc = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secs), Qt::UTC);
    return true;
}
