#pragma once
// A real FTP server on the loopback interface for the transfer tests:
// Debian's python3-pyftpdlib serving a temporary folder to anonymous users,
// on a free port of 127.0.0.1. It ends by itself after two minutes and is
// stopped when the object goes.
//
// Ways make it a hostile server, as sites have been seen to behave:
//   "silent"     accepts the connection and never greets
//   "stall-list" never answers LIST
//   "stall-retr" answers RETR with 150 and never sends a byte
//   "cut-retr"   sends the first half of a file up to a line end, closes the
//                data connection and reports "226 Transfer complete."
//   "no-size"    refuses SIZE (libcurl then cannot tell a file cut short)
//   "list-size-plus" lists every file 1000 bytes larger than it is
//   "huge-retr"  answers RETR of any file with a body of "body-bytes=N"
//                bytes (2 GiB unless given), made as it is sent, and SIZE
//                with N (unless "no-size")
//   "list-huge"  lists every file at "body-bytes=N" bytes
//   "long-list"  answers LIST with "list-lines=N" lines (2,000,000 unless
//                given), each a plain file, made as they are sent

// Under AddressSanitizer the tests that limit the address space cannot run:
// its shadow memory alone takes more than any such limit.
#if defined(__SANITIZE_ADDRESS__)
#define MAROVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAROVANE_UNDER_ASAN 1
#endif
#endif

#include <QProcess>
#include <QString>
#include <QStringList>

class LoopbackFtpServer {
public:
    // The Debian interpreter, which holds the Debian module.
    static constexpr const char* kPython = "/usr/bin/python3";

    static bool Available()
    {
        QProcess probe;
        probe.start(QLatin1String(kPython), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        return probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    // Serves root; 0 from Port() when the server did not start (Failure()
    // says why).
    LoopbackFtpServer(const QString& root, const QStringList& ways = {})
    {
        server_.start(QLatin1String(kPython), {QStringLiteral("-c"), QLatin1String(kScript), root,
                                               QStringLiteral("120"), ways.join(QLatin1Char(','))});
        if (!server_.waitForStarted(10000))
            return;
        for (int i = 0; i < 100 && !server_.canReadLine(); ++i)
            server_.waitForReadyRead(100);
        port_ = QString::fromLatin1(server_.readLine()).trimmed().toInt();
    }
    ~LoopbackFtpServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    int Port() const { return port_; }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString Failure() { return QString::fromLocal8Bit(server_.readAllStandardError()); }

private:
    static constexpr const char* kScript = R"(
import logging, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
root, seconds = sys.argv[1], float(sys.argv[2])
ways = set(w for w in sys.argv[3].split(',') if w)
def number(key, default):
    for w in ways:
        if w.startswith(key + '='):
            return int(w.split('=', 1)[1])
    return default
body_bytes = number('body-bytes', 2 ** 31)
list_lines = number('list-lines', 2000000)

class Body:
    # The bytes of a huge file, made as the data connection takes them.
    def __init__(self, total):
        self.left = total
        self.block = b'x' * 65536
    def more(self):
        if self.left <= 0:
            return b''
        n = min(self.left, len(self.block))
        self.left -= n
        return self.block[:n]

class Listing:
    # The lines of a huge listing, a thousand at a time.
    def __init__(self, count):
        self.at = 0
        self.count = count
    def more(self):
        if self.at >= self.count:
            return b''
        end = min(self.count, self.at + 1000)
        text = ''.join('-rw-r--r--   1 ftp      ftp          4000 Aug 28 15:04 F%07d.txt\r\n' % k
                       for k in range(self.at, end))
        self.at = end
        return text.encode('latin-1')

class Hostile(FTPHandler):
    def handle(self):
        if 'silent' in ways:
            return
        FTPHandler.handle(self)

    def ftp_LIST(self, path):
        if 'stall-list' in ways:
            return
        if 'long-list' in ways:
            self.push_dtp_data(Listing(list_lines), isproducer=True, cmd='LIST')
            return path
        if 'list-huge' in ways and self.fs.isdir(path):
            lines = []
            for line in self.fs.format_list(path, sorted(self.fs.listdir(path))):
                text = line.decode('latin-1') if isinstance(line, bytes) else line
                parts = text.split(None, 8)
                if parts[0].startswith('-'):
                    parts[4] = str(body_bytes)
                lines.append(' '.join(parts))
            self.push_dtp_data(''.join(lines).encode('latin-1'), isproducer=False, cmd='LIST')
            return path
        if 'list-size-plus' in ways and self.fs.isdir(path):
            lines = []
            for line in self.fs.format_list(path, sorted(self.fs.listdir(path))):
                text = line.decode('latin-1') if isinstance(line, bytes) else line
                parts = text.split(None, 8)
                if parts[0].startswith('-'):
                    parts[4] = str(int(parts[4]) + 1000)
                lines.append(' '.join(parts))
            self.push_dtp_data(''.join(lines).encode('latin-1'), isproducer=False, cmd='LIST')
            return path
        return FTPHandler.ftp_LIST(self, path)

    def ftp_SIZE(self, path):
        if 'no-size' in ways:
            self.respond('502 Command not implemented.')
            return
        if 'huge-retr' in ways:
            self.respond('213 %d' % body_bytes)
            return
        return FTPHandler.ftp_SIZE(self, path)

    def ftp_RETR(self, file):
        if 'huge-retr' in ways:
            self.push_dtp_data(Body(body_bytes), isproducer=True, cmd='RETR')
            return file
        if 'stall-retr' in ways:
            self.respond('150 File status okay. About to open data connection.')
            return file
        if 'cut-retr' in ways:
            with open(file, 'rb') as f:
                data = f.read()
            cut = data.rfind(b'\n', 0, len(data) // 2) + 1
            self.push_dtp_data(data[:cut], isproducer=False, cmd='RETR')
            return file
        return FTPHandler.ftp_RETR(self, file)

authorizer = DummyAuthorizer()
authorizer.add_anonymous(root)
Hostile.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), Hostile)
print(server.address[1], flush=True)
end = time.time() + seconds
while time.time() < end:
    server.serve_forever(timeout=0.2, blocking=False)
server.close_all()
)";

    QProcess server_;
    int port_ = 0;
};
