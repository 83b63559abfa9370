#pragma once
// A transfer to a site that never answers: every action waits, as a logon
// to a silent server waits for its timeout, until Cancel or the given
// patience runs out. It may be driven from any thread.

#include <atomic>
#include <chrono>
#include <thread>

#include "download/FtpTransfer.h"

class SilentFtpTransfer : public FtpTransfer {
public:
    explicit SilentFtpTransfer(std::chrono::milliseconds patience = std::chrono::seconds(20)) : patience_(patience) {}

    bool Connect(const FtpLogon&, QString* error) override { return Wait(error); }
    void Disconnect() override {}
    bool IsConnected() const override { return false; }
    bool ChangeDir(const QString&, QString* error) override { return Wait(error); }
    bool List(QStringList*, QString* error) override { return Wait(error); }
    bool Fetch(const QString&, const QString&, const ProgressFn&, QString* error) override { return Wait(error); }
    void Cancel() override { cancelled_ = true; }

    bool CancelSeen() const { return cancelled_; }

private:
    bool Wait(QString* error)
    {
        const auto until = std::chrono::steady_clock::now() + patience_;
        while (!cancelled_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (error)
            *error = cancelled_ ? QStringLiteral("cancelled") : QStringLiteral("Connection timed out");
        return false;
    }

    std::chrono::milliseconds patience_;
    std::atomic<bool> cancelled_{false};
};
