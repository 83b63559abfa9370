#pragma once
// The subcommands of marovane-probe. Each runs the program's own code path
// on a program folder and writes CSV (header line first) to out.

#include <QStringList>
#include <QTextStream>

#include "core/Reporter.h"

// Prints every message as "message: <text>" on a line of its own (a message
// of several lines is joined with " / ") and answers Yes to every question.
class ProbeReporter : public Reporter {
public:
    explicit ProbeReporter(QTextStream& out) : out_(out) {}
    void Message(const QString& text, MsgIcon icon, const QString& title) override;
    bool AskYesNo(const QString& text, const QString& title) override;
    int MessageCount() const { return count_; }

private:
    QTextStream& out_;
    int count_ = 0;
};

struct ProbeArgs {
    QString command;
    QString appDir;
    QStringList positional;
    int advisory = -1;  // -1: the latest
    bool fiveDay = false;
    QString mode;
    QString size;
    QString outFile;
};

// Parses argv after the program name; false with a usage text in *error.
bool ParseProbeArgs(const QStringList& args, ProbeArgs* parsed, QString* error);

// Runs the command; the exit status of the probe (0 success).
int RunProbeCommand(const ProbeArgs& args, QTextStream& out, ProbeReporter& reporter);

// One CSV field: quoted when it holds a comma, a quote or leading/trailing blanks.
QString CsvField(const QString& text);
QString CsvLine(const QStringList& fields);
