#pragma once
// The main window's data download commands: the FTP download panel, the automatic
// download and the download profile setup (ProgramHost::Neighbours().ShowFTPForm,
// ShowAutoDownloadForm, ShowDownloadSetupForm), and the hidden online check
// of the river gage and tide tools.
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/ui/CommandModule.h"

class FtpTransfer;
class Reporter;
struct ProgramState;

class DownloadCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    DownloadCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                     const ButtonConnector& onButton);
    ~DownloadCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close.
    void CloseResultWindows() override;

    // Where each download window gets its transfer from: a libcurl client
    // unless a test sets its own.
    void SetTransferFactory(std::function<std::unique_ptr<FtpTransfer>()> factory);

    // The one-file check of the river gage tool (latest.riv into the rain
    // folder) or the tide tool (latest.tid into the tides folder, when its
    // check sum differs), run without a window. True when the site was
    // reached and the check ran (the caller then stamps its check time);
    // false after the message about a bad or slow connection.
    // The transfer runs on a worker thread while this waits with the events
    // handled, so the notice shown meanwhile stays live; one check at a time.
    using OnlineDataCheck = ProgramHost::OnlineDataCheck;
    bool RunOnlineCheck(OnlineDataCheck check);
    // Ends the check under way (the notice's Close): it returns false at
    // once, shows no message, and leaves the data file as it was.
    void CancelOnlineCheck();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
