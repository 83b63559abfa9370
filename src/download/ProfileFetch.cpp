// AutoDownloadRun::GetDPFiles: what the download profile fetches, step by
// step, from the values of the status report.

#include <QFile>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "download/AutoDownloadRun.h"
#include "download/SiteLogon.h"
#include "state/ProgramState.h"

namespace {

// The storm data file's local name: everything after the last "." becomes
// "stm" (a name without a "." stays whole).
QString DataFileLocalName(const QString& remoteName)
{
    // A_2005.026 and A_2005.027 both give A_2005.stm, so a new advisory replaces the storm's one
    // local file instead of adding another.
    const int dot = remoteName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? remoteName : remoteName.left(dot + 1) + QStringLiteral("stm");
}

// One row of the storm download table: which basin and which of a storm's files, the profile
// setting that turns it on, and the openings of the list lines. StormSteps puts the storm's name
// after each opening.
struct StormStepDef {
    int Basin;  // 1..5
    int Kind;   // 0 data, 1 forecast/advisory or warning text, 2 public advisory text
    // A pointer to member lets one loop read a different setting for each row; the setting counts
    // as on when it is -1.
    int16_t DownloadProfileRec::*Flag;
    const char* Transfer;
    const char* Same;
    const char* NotInProfile;
};

// The row order is the order of the downloads and of the lines in the list. Basins 4 and 5 have no
// row of kind 2, so a public advisory name in their status tables is not looked at here.
constexpr StormStepDef kStormSteps[] = {
    {1, 0, &DownloadProfileRec::AtlanticData, "DATA - ATLANTIC data (plot) File for ", "   (Atlantic Data File for ",
     "   (Atlantic Data File for "},
    {1, 1, &DownloadProfileRec::AtlanticFA, "TEXT - ATLANTIC NHC Forecast/Advisory text file for ",
     "   (Atlantic Forecast/Advisory File for ", "   (Atlantic Forecast/Advisory for "},
    {1, 2, &DownloadProfileRec::AtlanticPub, "TEXT - ATLANTIC NHC Public Advisory text file for ",
     "   (Atlantic Public Advisory File for ", "   (Atlantic Public Advisory for "},
    {2, 0, &DownloadProfileRec::EastPacData, "DATA - EAST PACIFIC data (storm plot) File for ",
     "   (East Pacific Data File for ", "   (East Pacific Data File for "},
    {2, 1, &DownloadProfileRec::EastPacFA, "TEXT - EAST PACIFIC NHC Forecast/Advisory text file for ",
     "   (East Pacific Forecast/Advisory File for ", "   (East Pacific Forecast/Advisory for "},
    {2, 2, &DownloadProfileRec::EastPacPub, "TEXT - EAST PACIFIC NHC Public Advisory text file for ",
     "   (East Pacific Public Advisory File for ", "   (East Pacific Public Advisory for "},
    {3, 0, &DownloadProfileRec::CentPacData, "DATA - CENTRAL PACIFIC data (storm plot) File for ",
     "   (Central Pacific Data File for ", "   (Central Pacific Data File for "},
    {3, 1, &DownloadProfileRec::CentPacFA, "TEXT - CENTRAL PACIFIC CPHC Forecast/Advisory text file for ",
     "   (Central Pacific Forecast/Advisory File for ", "   (Central Pacific Forecast/Advisory for "},
    {3, 2, &DownloadProfileRec::CentPacPub, "TEXT - CENTRAL PACIFIC CPHC Public Advisory text file for ",
     "   (Central Pacific Public Advisory File for ", "   (Central Pacific Public Advisory for "},
    {4, 0, &DownloadProfileRec::WestPacData, "DATA - WEST PACIFIC data (storm plot) File for ",
     "   (Western Pacific Data File for ", "   (Western Pacific Data File for "},
    {4, 1, &DownloadProfileRec::WestPacFA, "TEXT - WEST PACIFIC JTWC Warning Message text file for ",
     "   (Western Pacific Forecast/Advisory File for ", "   (Western Pacific Warning Message for "},
    {5, 0, &DownloadProfileRec::SouthPacData, "DATA - SOUTH PACIFIC data (storm plot) File for ",
     "   (Southern Pacific Data File for ", "   (Southern Pacific Data File for "},
    {5, 1, &DownloadProfileRec::SouthPacFA, "TEXT - SOUTH PACIFIC JTWC Warning Message text file for ",
     "   (Southern Pacific Forecast/Advisory File for ", "   (Southern Pacific Warning Message for "},
};

QString RefusedNameLine(const QString& name)
{
    return QStringLiteral("   (Refused file name from the server: ") + name.trimmed() + QStringLiteral(" - no action)");
}

}  // namespace

// True only when size and modification time both agree. The site's time is also a result: it goes
// back through remoteTime whatever the answer, and is invalid when the site gave none.
bool AutoDownloadRun::SameAsLocal(const QString& remotePath, const QString& localPath, int64_t remoteSize,
                                  QDateTime* remoteTime)
{
    *remoteTime = QDateTime();
    QString error;
    // Asked before the local file is looked at, because FetchIfChanged needs the time to stamp a
    // new file even when there was no copy to compare.
    if (!ftp_.ModifiedTime(remotePath, remoteTime, &error))
        *remoteTime = QDateTime();
    const QFileInfo fi(localPath);
    // A remoteSize of -1 equals no file's size, so a caller can pass it to force the fetch.
    if (!fi.exists() || !fi.isFile() || fi.size() != remoteSize)
        return false;
    // A file rewritten on the site often keeps its size (a new advisory of
    // the same length): only the site's time tells. Without one the copy
    // cannot be known to be the same, and it is fetched.
    if (!remoteTime->isValid())
        return false;
    // Compared in whole seconds, as the site's time is no finer while a local file system may keep
    // fractions.
    return fi.lastModified().toSecsSinceEpoch() == remoteTime->toSecsSinceEpoch();
}

void AutoDownloadRun::StampLocal(const QString& localPath, const QDateTime& remoteTime)
{
    // The local copy carries the site's time, so that the next run knows it
    // for the same file.
    if (!remoteTime.isValid())
        return;
    QFile f(localPath);
    // Setting the time needs an open file; Append opens it for writing without emptying it, which
    // WriteOnly alone would do. If the open fails the file keeps its own time, and a later
    // comparison will normally fetch it again.
    if (f.open(QIODevice::Append))
        f.setFileTime(remoteTime, QFileDevice::FileModificationTime);
}

// True only when a new file was transferred; false stands both for a copy already the same and for
// a failed transfer. The two differ in the list: only the first adds sameLine here.
bool AutoDownloadRun::FetchIfChanged(const QString& remotePath, const QString& localPath, int64_t remoteSize,
                                     const QString& pendingLine, const QString& sameLine)
{
    QDateTime remoteTime;
    if (SameAsLocal(remotePath, localPath, remoteSize, &remoteTime)) {
        CommentList.append(sameLine);
        Changed();
        return false;
    }
    PendingListLine = pendingLine;
    if (!TransferFile(remotePath, localPath))
        return false;
    // Must follow the transfer, since writing the file gives it the current time.
    StampLocal(localPath, remoteTime);
    return true;
}

// When RemoteFolder has no answer the folder is empty, and the paths built from it are then the
// bare file name.
QString AutoDownloadRun::RemoteDir(int kind, int basin) const
{
    return RemoteFolder(state_.core.Settings, state_.download.UseMainSite, static_cast<RemoteKind>(kind), basin)
        .value_or(QString());
}

// The result says whether the status report names the product, not whether it was fetched: an
// unchanged copy and a failed transfer also give true. GetDPFiles relies on this to choose between
// the flood outlook and the gage file.
bool AutoDownloadRun::ProductStep(const QString& remoteName, int64_t size, const QString& remoteDir,
                                  const QString& localPath, const QString& pendingLine, const QString& sameLine)
{
    if (!RemoteNameAvailable(remoteName))
        return false;
    FetchIfChanged(remoteDir + remoteName, localPath, size, pendingLine, sameLine);
    return true;
}

void AutoDownloadRun::GageStep()
{
    if (!RemoteNameAvailable(Values.GageRemoteName))
        return;
    const QString local = ResolveAppPath(folders_.RainDir, QStringLiteral("latest.riv"));
    const QString remote = RemoteDir(static_cast<int>(RemoteKind::Other), 0) + Values.GageRemoteName;
    // The report gives the last four digits of the size: a local copy whose
    // size ends the same way counts as that size.
    const QFileInfo fi(local);
    // Stays -1, which forces the fetch, unless the last four digits agree. For a local size of
    // 123456 and a check value of 3456, the full 123456 is handed on, so the size test in
    // SameAsLocal passes and the modification time decides.
    int64_t size = -1;
    if (fi.exists() && fi.isFile() &&
        static_cast<int32_t>(LegacyVal(QString::number(fi.size()).right(4))) == Values.GageRemoteCheck)
        size = fi.size();
    FetchIfChanged(remote, local, size, QStringLiteral("DATA - NWS River Gages  data --->latest.riv"),
                   QStringLiteral("   (River Gages File same as on your system - no action)"));
}

// False only when an existing local copy cannot be opened or is too short for the check sum; a
// failed transfer still gives true. The name is put in *fileInHand before the copy is read, so
// that GetDPFiles can show it in its message.
bool AutoDownloadRun::TideStep(QString* fileInHand)
{
    if (!RemoteNameAvailable(Values.TideRemoteName))
        return true;
    *fileInHand = Values.TideRemoteName;
    const QString local = ResolveAppPath(folders_.TidesDir, QStringLiteral("latest.tid"));
    // Without a local copy the sum stays 0, which differs from any nonzero check value and so
    // leads to the fetch.
    int32_t sum = 0;
    if (QFileInfo::exists(local)) {
        QFile f(local);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // The check covers characters 25 to 29 of the first five lines, 25 characters in all. A
        // change elsewhere in the file does not alter the sum.
        for (int i = 0; i < 5; ++i) {
            if (f.atEnd())
                return false;
            QByteArray line = f.readLine();
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            // Tested after the line ends are dropped, so that index 28 below is a real character
            // of the line.
            if (line.size() < 29)
                return false;
            // Character codes are added, not digit values: 25 characters "0" give 25 * 48 = 1200.
            // The cast makes bytes above 127 count as positive where char is signed.
            for (int c = 24; c < 29; ++c)
                sum += static_cast<uint8_t>(line[c]);
        }
    }
    // The sum alone decides here, without FetchIfChanged: no modification time is compared or
    // stamped, and an equal sum adds no line to the list.
    if (sum != Values.TideRemoteCheck)
        TransferFile(RemoteDir(static_cast<int>(RemoteKind::Other), 0) + Values.TideRemoteName, local);
    return true;
}

// Runs each table row over the five storm slots of its basin, so the list groups the files by
// basin and kind, not by storm. A slot is skipped, refused or passed to FetchIfChanged on its own;
// one failure does not stop the rest.
void AutoDownloadRun::StormSteps()
{
    const DownloadProfileRec& profile = state_.core.Settings.DownloadProfile;
    for (const StormStepDef& step : kStormSteps) {
        // Basins count from 1 in the rows and from 0 in the arrays, hence the - 1 here and at the
        // folders; slots are indexed from 1 as they stand.
        const StormStatusTable& table = state_.download.StatusStorms[step.Basin - 1];
        const bool wanted = profile.*step.Flag == -1;
        for (int slot = 1; slot <= 5; ++slot) {
            const StormStatusRec& s = table[slot];
            // A kind the profile leaves out still gets a line for each named storm, and the site
            // is not asked about it.
            if (!wanted) {
                if (!s.StormName.isEmpty())
                    CommentList.append(QLatin1String(step.NotInProfile) + s.StormName +
                                       QStringLiteral(" not in Download Profile - no action)"));
                continue;
            }
            // Name and size must be picked by the same Kind, as FetchIfChanged compares the local
            // copy with this size.
            QString remoteName = step.Kind == 0 ? s.DataFileName : step.Kind == 1 ? s.AdvyFileName : s.PublicFileName;
            const int64_t size = step.Kind == 0 ? s.DataFileSize : step.Kind == 1 ? s.AdvyFileSize : s.PublicFileSize;
            if (!RemoteNameAvailable(remoteName))
                continue;
            if (step.Basin == 1 && step.Kind == 0)
                remoteName = remoteName.trimmed();
            const QString localName = step.Kind == 0 ? DataFileLocalName(remoteName) : remoteName;
            // The name comes from the server: it becomes a file of ours only
            // when it names a file right inside the folder.
            if (!IsPlainFileName(localName.trimmed())) {
                CommentList.append(RefusedNameLine(remoteName));
                continue;
            }
            // An existing copy of another letter case is the file replaced.
            const QString localPath = ResolveAppPath(
                step.Kind == 0 ? folders_.DataDir[step.Basin - 1] : folders_.TextDir[step.Basin - 1], localName);
            // Forecasts and public advisories share the basin's text folder; only kind 0 uses the
            // data folder. An Atlantic data file A_2005.026 is thus fetched from the data folder
            // of basin 1 and stored as A_2005.stm in DataDir[0].
            const int remoteKind =
                step.Kind == 0 ? static_cast<int>(RemoteKind::Data) : static_cast<int>(RemoteKind::Text);
            FetchIfChanged(
                RemoteDir(remoteKind, step.Basin) + remoteName, localPath, size,
                QLatin1String(step.Transfer) + s.StormName + QStringLiteral(" --->") + localName,
                QLatin1String(step.Same) + s.StormName + QStringLiteral(" same as one you have - no action)"));
        }
    }
    // Needed even when nothing was fetched: the lines for unwanted kinds and refused names are
    // appended above without a call to Changed.
    Changed();
}

// Fetches one file per state code without comparing sizes or times first, so existing copies are
// fetched again whenever tides are available.
void AutoDownloadRun::TideAnomalyStep()
{
    if (state_.hydro.TidesAvailable != -1)
        return;
    bool fetched = false;
    for (const QString& code : tideStateCodes_) {
        // A code of " FL " gives "fltidean.cfg".
        const QString name = code.trimmed().toLower() + QStringLiteral("tidean.cfg");
        if (!IsPlainFileName(name))
            continue;
        PendingListLine = QStringLiteral(" .. ");
        if (TransferFile(RemoteDir(static_cast<int>(RemoteKind::Other), 0) + name,
                         ResolveAppPath(folders_.AppDir, name)))
            fetched = true;
    }
    // Called once after the loop, not per file, and only if at least one file came; the hook may
    // be unset.
    if (fetched && hooks_.TideAnomaliesFetched)
        hooks_.TideAnomaliesFetched();
}

// Carries out either a single gage check or the whole profile, according to check_. The profile
// run takes the general products first, then the storm files and the tide anomalies. Each product
// has its own setting and a failed one does not end the run.
void AutoDownloadRun::GetDPFiles()
{
    const DownloadProfileRec& p = state_.core.Settings.DownloadProfile;
    const QString other = RemoteDir(static_cast<int>(RemoteKind::Other), 0);
    // The two gage checks return early, so they ignore the profile settings and leave the caption
    // as it was.
    if (check_ == OnlineCheckKind::RiverGage) {
        GageStep();
        return;
    }
    if (check_ == OnlineCheckKind::TideGage) {
        QString inHand;
        if (!TideStep(&inHand))
            reporter_.Message(QStringLiteral("there was an error in the routine GetDPFiles - possibly involving ") +
                              other + inHand);
        return;
    }
    // The outlook covers all basins but lives with the texts of basin 1, on the site and locally
    // in TextDir[0].
    if (p.Outlook == -1)
        ProductStep(
            Values.OutlookRemoteName, Values.OutlookRemoteSize, RemoteDir(static_cast<int>(RemoteKind::Text), 1),
            ResolveAppPath(folders_.TextDir[0], QStringLiteral("outlook.txt")),
            QStringLiteral("TEXT - Tropical Weather Outlook text file (all basins in one file) --->outlook.txt"),
            QStringLiteral("   (Tropical Weather Outlook same as on your system - no action)"));
    if (p.ETISFile == -1)
        ProductStep(Values.ETISRemoteName, Values.ETISRemoteSize, RemoteDir(static_cast<int>(RemoteKind::ETIS), 0),
                    ResolveAppPath(folders_.ETISDir, QStringLiteral("latest.trf")),
                    QStringLiteral("DATA - Evac Transportation Info System (ETIS) data --->latest.trf"),
                    QStringLiteral("   (ETIS Data File same as on your system - no action)"));
    if (p.RainFcst == -1) {
        ProductStep(
            Values.QPFRemoteName, Values.QPFRemoteSize, other,
            ResolveAppPath(folders_.RainDir, QStringLiteral("latest.qpf")),
            QStringLiteral("DATA - Hydro-Met Prediction Center Rainfall data file for Days 1,2,3 --->latest.qpf"),
            QStringLiteral("   (HPC Rainfall data file is same as on your system - no action)"));
        ProductStep(
            Values.QPFDiscRemoteName, Values.QPFDiscRemoteSize, other,
            ResolveAppPath(folders_.RainDir, QStringLiteral("qpfdisc.txt")),
            QStringLiteral("TEXT - Hydro-Met Prediction Center Rainfall Discussion for Days 1,2,3 --->qpfdisc.txt"),
            QStringLiteral("   (HPC Rainfall Discussion is same as on your system - no action)"));
    }
    // GageStep runs only when the report names no outlook; an outlook that is unchanged or fails
    // to transfer still keeps it from running.
    if (p.RiverFlood == -1) {
        // With a flood outlook on the server the gage file is left for the
        // gage tool's own check.
        if (!ProductStep(Values.RFORemoteName, Values.RFORemoteSize, other,
                         ResolveAppPath(folders_.RainDir, QStringLiteral("latest.rfo")),
                         QStringLiteral("DATA - NWS River Flood Outlook  data --->latest.rfo"),
                         QStringLiteral("   (River Flood Outlook File same as on your system - no action)")))
            GageStep();
    }
    StormSteps();
    TideAnomalyStep();
    // Built last, so that DownloadedCount includes the storm and tide anomaly files.
    FilesDownloadedCaption = QStringLiteral("  Files Downloaded to your system using Download Profile ...") +
                             QLatin1Char(' ') + QString::number(DownloadedCount);
    Changed();
}
