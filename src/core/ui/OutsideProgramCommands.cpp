#include "core/ui/OutsideProgramCommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "core/CoreState.h"
#include "core/ManualLaunch.h"
#include "core/Reporter.h"

namespace {
// No program of the user's own: empty or "NONE" in any letter case.
bool Unset(const QString& path)
{
    return path.trimmed().isEmpty() || path.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0;
}
}  // namespace

OutsideProgramCommands::OutsideProgramCommands(CoreState& core, Reporter& reporter,
                                               const ProgramHost::ActionConnector& onAction)
    : core_(core), reporter_(reporter)
{
    onAction(QStringLiteral("mainmenu_Utilities_GISViewer"), [this] {
        Start(core_.Settings.Config2.InundationGISPath, QStringLiteral("The GIS viewer specified at "), {});
    });
    onAction(QStringLiteral("mainmenu_Utilities_PersonalTextEd"), [this] {
        // The editor opens in the program's text folder.
        Start(core_.Settings.Config2.TextEditorPath, QStringLiteral("The text editor specified in Program Setup at "),
              QDir(core_.AppDir).filePath(QStringLiteral("text")));
    });
    onAction(QStringLiteral("mainmenu_Utilities_AcrobatReader"), [this] {
        const QString path = core_.Settings.Config3.AcrobatReaderPath;
        // Without a viewer of its own the program's one PDF, the manual,
        // opens in the desktop's default PDF viewer.
        if (Unset(path)) {
            OpenManual();
            return;
        }
        Start(path, QStringLiteral("The PDF viewer specified at "), {});
    });
    onAction(QStringLiteral("mainmenuHelp(2)"), [this] { OpenManual(); });
}

void OutsideProgramCommands::OpenManual()
{
    const ManualLaunch plan = PlanManualLaunch(core_.Settings.Config3.AcrobatReaderPath, core_.AppDir);
    if (!QFileInfo::exists(plan.Manual)) {
        reporter_.Message(ManualNotFoundMessage(QDir::toNativeSeparators(plan.Manual)), MsgIcon::None,
                          QStringLiteral("Marovane2000"));
        return;
    }
    if (!plan.Start) {
        // No viewer of the program's own: the desktop's PDF viewer.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(plan.Manual)))
            reporter_.Message(NoPdfApplicationMessage(QDir::toNativeSeparators(plan.Manual)), MsgIcon::None,
                              QStringLiteral("Marovane2000"));
        return;
    }
    // The viewer starts by its path with the manual as one argument; no shell is involved.
    if (!QProcess::startDetached(plan.Program, plan.Arguments, plan.WorkingDir))
        reporter_.Message(ViewerNotFoundMessage(core_.Settings.Config3.AcrobatReaderPath), MsgIcon::None,
                          QStringLiteral("Marovane2000"));
}

void OutsideProgramCommands::Start(const QString& path, const QString& lead, const QString& workingDir)
{
    const QString program = path.trimmed();
    if (program.isEmpty() || !QProcess::startDetached(program, {}, workingDir))
        reporter_.Message(lead + QLatin1Char('\r') + program + QStringLiteral(" was not found"), MsgIcon::None,
                          QString());
}
