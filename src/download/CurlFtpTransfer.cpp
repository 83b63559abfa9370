#include "download/CurlFtpTransfer.h"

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

size_t AppendToBuffer(char* data, size_t size, size_t n, void* user)
{
    static_cast<QByteArray*>(user)->append(data, static_cast<qsizetype>(size * n));
    return size * n;
}

struct FetchSink {
    QByteArray* data = nullptr;
    const FtpTransfer::ProgressFn* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    int64_t bytes = 0;
};

size_t AppendToFetch(char* data, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<FetchSink*>(user);
    const qint64 want = static_cast<qint64>(size * n);
    sink->data->append(data, want);
    sink->bytes += want;
    return size * n;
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
    QByteArray body;
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &d_->watch);
    const QByteArray u = UrlOf(logon_.Host, currentDir_).toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, AppendToBuffer);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &body);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    if (rc != CURLE_OK) {
        if (error)
            *error = CurlErrorText(rc, d_->errorBuf);
        return false;
    }
    for (const QByteArray& l : body.split('\n')) {
        QByteArray line = l;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines->append(QString::fromLatin1(line));
    }
    return true;
}

bool CurlFtpTransfer::Fetch(const QString& remotePath, const QString& localPath, const ProgressFn& progress,
                            QString* error)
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
    // The transfer is held in memory and written whole once complete: the
    // local file is replaced only by a whole transfer that reached the disk.
    QByteArray received;
    FetchSink sink{&received, &progress, &cancel_, 0};
    const std::function<void(const QString&)> log = [this](const QString& l) { Log(l); };
    LogSink logSink{&log};
    SetCommon(d_->curl, logon_, d_->errorBuf, &logSink, &sink);
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(d_->curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, AppendToFetch);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &sink);
    d_->errorBuf[0] = 0;
    const CURLcode rc = curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(d_->curl, CURLOPT_XFERINFODATA, &d_->watch);
    if (rc != CURLE_OK) {
        if (error)
            *error = CurlErrorText(rc, d_->errorBuf);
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
