#pragma once
// Everything the computations say to the user goes through a Reporter: a
// message box in the program, a recorder in tests and in the probe tool.

#include <QString>
#include <QStringList>

enum class MsgIcon { None, Information, Exclamation, Critical, Question };

class Reporter {
public:
    virtual ~Reporter() = default;
    // A message the user must acknowledge.
    virtual void Message(const QString& text, MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const QString& text, const QString& title = {}) = 0;
    // A short sound for a refused action (a zoom limit, a bad key).
    virtual void Beep() {}
};

// Collects every message; answers every question with a fixed answer.
class RecordingReporter : public Reporter {
public:
    explicit RecordingReporter(bool answer = true) : answer_(answer) {}
    void Message(const QString& text, MsgIcon, const QString&) override { messages.append(text); }
    bool AskYesNo(const QString& text, const QString&) override
    {
        questions.append(text);
        return answer_;
    }
    void Beep() override { ++beeps; }
    void SetAnswer(bool a) { answer_ = a; }

    QStringList messages;
    QStringList questions;
    int beeps = 0;

private:
    bool answer_;
};
