#include "core/Startup.h"

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "core/Reporter.h"
#include "core/SettingsFiles.h"
#include "core/WriteLeftovers.h"

namespace {

void Call(const std::function<void()>& f)
{
    if (f)
        f();
}

// The first file of folder whose name is two characters and ".tid" (any
// letter case): the tide file of the user's state.
QString FindTideFile(const QString& appDir)
{
    QDir dir(appDir);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& n : names) {
        if (n.size() == 6 && n.endsWith(QStringLiteral(".tid"), Qt::CaseInsensitive))
            return dir.filePath(n);
    }
    return {};
}

bool HasRiskProfiles(const QString& appDir)
{
    const QString folder = ResolveAppPath(appDir, QStringLiteral("evacdata"));
    QDir dir(folder);
    if (!dir.exists())
        return false;
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& n : names)
        if (n.endsWith(QStringLiteral(".rsk"), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

StartupValues StartupInit(CoreState& core, Reporter& reporter, const StartupHooks& hooks)
{
    StartupValues v;
    const QString& appDir = core.AppDir;
    // Copies of a write cut off by a crash or a kill are not files of ours;
    // they go before anything lists or reads the folders.
    if (hooks.RemoveWriteLeftovers)
        hooks.RemoveWriteLeftovers();
    else
        RemoveWriteLeftoversOfProgramFolder(appDir);
    Call(hooks.HideOverlayMenu);
    core.ActiveBasin = 1;
    SetBasinParameters(core.Basin, core.ActiveBasin, appDir);
    // The settings keep their built-in defaults until a file replaces them.
    core.Settings = ProgramSettings{};
    Call(hooks.SetDisplayDefaults);

    ProgramSettings& s = core.Settings;
    using F = SettingsFile;
    s.StatusOf(F::Config2) = ReadConfig2(appDir, s, reporter);
    s.StatusOf(F::Config3) = ReadConfig3(appDir, s, reporter);
    s.StatusOf(F::Timeline) = ReadTimeline(appDir, s, reporter);
    s.StatusOf(F::DownloadProfile) = ReadDownloadProfile(appDir, s, reporter);
    Call(hooks.ReapplyExtentAndMenus);

    // warnloc2.dat is not read when problocs.dat failed; start-up goes on either way.
    if (hooks.LoadReferenceTables)
        hooks.LoadReferenceTables();
    else
        LoadReferenceTables(appDir, core.Tables, reporter);

    s.StatusOf(F::WindTags) = ReadWindTags(appDir, s, reporter);
    s.StatusOf(F::Ftp2) = ReadFtpConfig2(appDir, s, reporter);
    s.StatusOf(F::Ftp3) = ReadFtpConfig3(appDir, s, reporter);
    s.StatusOf(F::Ftp4) = ReadFtpConfig4(appDir, s, reporter);
    s.StatusOf(F::DefaultDirs) = ReadDefaultDirs(appDir, s, reporter);
    s.StatusOf(F::Colors) = ReadColors(appDir, s, reporter);
    s.StatusOf(F::ShelterPrint) = ReadShelterPrint(appDir, s, reporter);
    s.StatusOf(F::OverlayList) = ReadOverlayList(appDir, s, reporter);

    v.OverlayListStorms = -1;
    Call(hooks.ReloadSavedOverlays);
    v.RiskProfileAvailable = HasRiskProfiles(appDir) ? -1 : 0;

    // The storm file used last, in the data folder of its basin.
    const RecentFileRec& recent1 = s.Config2.RecentFiles[1];
    // The name comes from a settings file: only a plain name inside the
    // basin's data folder is opened (as with the overlay entries).
    QString name = recent1.FileName.trimmed();
    if (!IsPlainFileName(name))
        name.clear();
    const int basin = recent1.Basin >= 1 && recent1.Basin <= kBasinCount ? recent1.Basin : 1;
    v.LastStormPath =
        name.isEmpty() ? QString() : ResolveExistingPathCaseInsensitive(BasinDataDir(appDir, basin) + name);
    // With no recent file the Atlantic stays active (basin 0 has no data folder).
    core.ActiveBasin = name.isEmpty() ? 1 : basin;
    SetBasinParameters(core.Basin, core.ActiveBasin, appDir);

    const QString tideFile = FindTideFile(appDir);
    v.TidesAvailable = tideFile.isEmpty() ? 0 : -1;
    if (v.TidesAvailable == -1 && hooks.LoadTidalConfig)
        hooks.LoadTidalConfig(tideFile);
    Call(hooks.LoadRiverGageConfig);
    return v;
}

QString EndProgramFailureMessage()
{
    return QStringLiteral(
        "The EndProgram routine could not write configuration files to disk\r"
        "...if on a network, the user may not have been given rights to overwrite\r"
        "files in the program's directory...see your local network administrator");
}

bool EndProgram(CoreState& core, const StartupValues& values, Reporter& reporter, const ShutdownHooks& hooks)
{
    const QString& appDir = core.AppDir;
    ProgramSettings& s = core.Settings;
    Call(hooks.StoreExitState);
    // Recent file 1 takes the advisory shown only when it is the storm shown: a
    // storm opened from another folder never entered the list, and its name
    // must not be written onto the entry of another file.
    RecentFileRec& first = s.Config2.RecentFiles[1];
    const int firstBasin = first.Basin >= 1 && first.Basin <= kBasinCount ? first.Basin : 1;
    const bool shownIsFirst = !first.FileName.trimmed().isEmpty() && !core.ActiveStormFile.isEmpty() &&
                              PathCompareKey(QDir::cleanPath(ResolveExistingPathCaseInsensitive(
                                  BasinDataDir(appDir, firstBasin) + first.FileName.trimmed()))) ==
                                  PathCompareKey(QDir::cleanPath(core.ActiveStormFile));
    if (shownIsFirst && core.AdvyCount > 0 && core.ActiveAdvy >= 1 && core.ActiveAdvy <= core.AdvyCount) {
        RecentFileRec& r1 = s.Config2.RecentFiles[1];
        r1.Advy = static_cast<int16_t>(core.ActiveAdvy);
        r1.StormName = core.AdvyRecs[1].StormName;
    }
    s.Config2.ActiveBasin = static_cast<int16_t>(core.ActiveBasin);
    Call(hooks.StoreCountySelection);
    if (s.Ftp.MainSiteHost.trimmed().isEmpty())
        s.Ftp.MainSiteHost = QLatin1String(kDefaultDistributionHost);

    using Writer = bool (*)(const QString&, const ProgramSettings&, QString*);
    static const Writer kWriters[] = {WriteConfig2,      WriteConfig3,    WriteWindTags,       WriteCountySelection,
                                      WriteFtpConfig2,   WriteFtpConfig4, WriteColors,         WriteDefaultDirs,
                                      WriteShelterPrint, WriteTimeline,   WriteDownloadProfile};
    QString error;
    bool ok = true;
    for (Writer w : kWriters) {
        const bool written = w == WriteCountySelection && hooks.WriteCountySelection
                                 ? hooks.WriteCountySelection(&error)
                                 : w(appDir, s, &error);
        if (!written) {
            ok = false;
            break;
        }
    }
    if (ok && values.TidesAvailable == -1 && hooks.WriteTideFiles)
        ok = hooks.WriteTideFiles(&error);
    if (ok)
        ok = WriteOverlayList(appDir, s, &error);
    if (!ok) {
        // The message names the file that could not be written and why; the
        // files after it were not written either and keep what they held.
        reporter.Message(EndProgramFailureMessage() + (error.isEmpty() ? QString() : QLatin1Char('\r') + error),
                         MsgIcon::None, QStringLiteral("Marovane2000"));
        return false;
    }
    return true;
}
