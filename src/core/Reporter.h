#pragma once
// Everything the computations say to the user goes through a Reporter: a
// message box in the program, a recorder in tests and in the probe tool.

#include <utility>
#include <vector>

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

// Collects every message; answers every question with a fixed answer. A
// reading on a worker thread says its messages to one of these, and the
// thread that shows messages says them again with SayTo.
class RecordingReporter : public Reporter {
public:
    explicit RecordingReporter(bool answer = true) : answer_(answer) {}
    void Message(const QString& text, MsgIcon icon, const QString& title) override
    {
        messages.append(text);
        held_.push_back({text, icon, title});
    }
    bool AskYesNo(const QString& text, const QString&) override
    {
        questions.append(text);
        return answer_;
    }
    void Beep() override { ++beeps; }
    void SetAnswer(bool a) { answer_ = a; }
    // Every message recorded, with its icon and title, in the order said
    // (whatever was done to `messages` since).
    void SayTo(Reporter& reporter) const
    {
        for (const Held& m : held_)
            reporter.Message(m.text, m.icon, m.title);
    }

    QStringList messages;
    QStringList questions;
    int beeps = 0;

private:
    struct Held {
        QString text;
        MsgIcon icon;
        QString title;
    };
    bool answer_;
    std::vector<Held> held_;
};

// Says everything through another reporter, except that while held it keeps
// the messages and says them, in their order, when released. A question
// cannot wait: the messages kept before it are said first, then it is asked.
class HoldingReporter : public Reporter {
public:
    // to must outlive this reporter.
    explicit HoldingReporter(Reporter& to) : to_(to) {}
    void Hold() { holding_ = true; }
    void Release()
    {
        holding_ = false;
        SayKept();
    }
    bool Holding() const { return holding_; }
    void Message(const QString& text, MsgIcon icon, const QString& title) override
    {
        if (holding_)
            kept_.Message(text, icon, title);
        else
            to_.Message(text, icon, title);
    }
    bool AskYesNo(const QString& text, const QString& title) override
    {
        SayKept();
        return to_.AskYesNo(text, title);
    }
    void Beep() override { to_.Beep(); }

private:
    void SayKept()
    {
        // Taken out first: a message box's own event loop may say more.
        const RecordingReporter kept = std::exchange(kept_, RecordingReporter{});
        kept.SayTo(to_);
    }
    Reporter& to_;
    bool holding_ = false;
    RecordingReporter kept_;
};
