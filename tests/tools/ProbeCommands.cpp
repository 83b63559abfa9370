#include "ProbeCommands.h"

#include <QDir>
#include <QFileInfo>

#include "state/ProgramState.h"

void ProbeReporter::Message(const QString& text, MsgIcon, const QString&)
{
    QString one = text;
    one.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList parts = one.split('\n');
    out_ << "message: " << parts.join(QLatin1String(" / ")) << '\n';
    ++count_;
}

bool ProbeReporter::AskYesNo(const QString& text, const QString& title)
{
    Message(text, MsgIcon::Question, title);
    return true;
}

QString CsvField(const QString& text)
{
    if (text.contains(',') || text.contains('"') || text.startsWith(' ') || text.endsWith(' ') ||
        text.contains('\n')) {
        QString q = text;
        q.replace('"', QLatin1String("\"\""));
        return '"' + q + '"';
    }
    return text;
}

QString CsvLine(const QStringList& fields)
{
    QStringList f;
    for (const QString& s : fields)
        f.append(CsvField(s));
    return f.join(',');
}

namespace {
const char* kUsage =
    "usage: marovane-probe --appdir DIR COMMAND ARGS\n"
    "  decode FA_TEXT [PROB_TEXT]\n"
    "  track STORMFILE [--advisory N] [--five-day]\n"
    "  timing STORMFILE [--advisory N]\n"
    "  point STORMFILE LAT LON [--advisory N]\n"
    "  evac STORMFILE [--advisory N]\n"
    "  render STORMFILE --mode M --size WxH --out FILE.png [--advisory N]";

int Unavailable(const ProbeArgs& args, QTextStream& out)
{
    out << "message: The " << args.command << " command is not available in this build\n";
    return 3;
}
}  // namespace

bool ParseProbeArgs(const QStringList& args, ProbeArgs* p, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString* into) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs a value\n%2").arg(a, kUsage);
                return false;
            }
            *into = args[++i];
            return true;
        };
        if (a == QLatin1String("--appdir")) {
            if (!value(&p->appDir))
                return false;
        } else if (a == QLatin1String("--advisory")) {
            QString v;
            if (!value(&v))
                return false;
            bool ok = false;
            p->advisory = v.toInt(&ok);
            if (!ok || p->advisory < 1) {
                *error = QStringLiteral("--advisory takes an advisory index from 1");
                return false;
            }
        } else if (a == QLatin1String("--five-day")) {
            p->fiveDay = true;
        } else if (a == QLatin1String("--mode")) {
            if (!value(&p->mode))
                return false;
        } else if (a == QLatin1String("--size")) {
            if (!value(&p->size))
                return false;
        } else if (a == QLatin1String("--out")) {
            if (!value(&p->outFile))
                return false;
        } else if (a.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unknown option %1\n%2").arg(a, kUsage);
            return false;
        } else if (p->command.isEmpty()) {
            p->command = a;
        } else {
            p->positional.append(a);
        }
    }
    if (p->command.isEmpty() || p->appDir.isEmpty()) {
        *error = QString::fromLatin1(kUsage);
        return false;
    }
    if (!QFileInfo(p->appDir).isDir()) {
        *error = QStringLiteral("The program folder %1 does not exist").arg(p->appDir);
        return false;
    }
    return true;
}

int RunProbeCommand(const ProbeArgs& args, QTextStream& out, ProbeReporter& reporter)
{
    ProgramState state;
    state.core.AppDir = QDir::cleanPath(QFileInfo(args.appDir).absoluteFilePath());
    const QString& c = args.command;
    if (c == QLatin1String("decode") || c == QLatin1String("track") || c == QLatin1String("timing") ||
        c == QLatin1String("point") || c == QLatin1String("evac") || c == QLatin1String("render"))
        return Unavailable(args, out);
    out << "message: Unknown command " << c << '\n' << kUsage << '\n';
    return 2;
}
