/*
 * Turns the saved settings into what an FTP session needs: host, user name, password and remote
 * folders, plus the wording shown when a logon fails. FillLogonDefaults is the one function that
 * writes to the settings and has to run before BuildLogon and RemoteFolder, which take the stored
 * values as they find them. BuildLogon and FeedbackCaption both get the site from ChosenSiteHost,
 * so the caption names the same site as the logon. Nothing is kept between calls.
 */
#include "download/SiteLogon.h"

#include "core/Settings.h"
#include "core/Startup.h"

namespace {

const QChar kCR(13);

// The dot stays in the result so that a search matches up to the end of a label: "a.b.c" gives
// "a.". A host without a dot gives an empty string, which BuildLogon takes as nothing to swap.
QString FirstLabelWithDot(const QString& host)
{
    const int dot = host.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : host.left(dot + 1);
}

// Drops the first label: "a.b.c" gives "b.c". A host without a dot comes back whole.
QString DomainOf(const QString& host)
{
    const int dot = host.indexOf(QLatin1Char('.'));
    return dot < 0 ? host : host.mid(dot + 1);
}

void FillIfEmpty(QString& setting, const QString& value)
{
    // Just the empty string counts as unset; a setting holding a single blank is kept.
    if (setting.isEmpty())
        setting = value;
}

}  // namespace

QString DistributionHost()
{
    return QLatin1String(kDefaultDistributionHost);
}

QString DefaultAnonymousPassword()
{
    // Built from the built-in host, not from the configured one, so the fallback password is the
    // same for both sites.
    return QStringLiteral("marovane@") + DomainOf(DistributionHost());
}

void FillLogonDefaults(ProgramSettings& s, bool includeETIS)
{
    const QString root = QLatin1Char('/') + DistributionHost();
    FtpSettings& f = s.Ftp;
    FillIfEmpty(f.MainSiteHost, DistributionHost());
    FillIfEmpty(f.RemoteAtlDataDir, root + QStringLiteral("/marrdata/marwin95/"));
    FillIfEmpty(f.RemoteAtlTextDir, root + QStringLiteral("/marrtext/"));
    FillIfEmpty(f.RemoteRainDir, root + QStringLiteral("/marrrain/"));
    FillIfEmpty(f.RemoteEPacDataDir, root + QStringLiteral("/marrdate/"));
    FillIfEmpty(f.RemoteEPacTextDir, root + QStringLiteral("/marrtexe/"));
    FillIfEmpty(f.RemoteCPacDataDir, root + QStringLiteral("/marrdatc/"));
    FillIfEmpty(f.RemoteCPacTextDir, root + QStringLiteral("/marrtexc/"));
    // This main-site folder is stored in FtpAlt. When includeETIS is false an unset folder stays
    // empty, and RemoteFolder then returns an empty string, not nullopt.
    if (includeETIS)
        FillIfEmpty(s.FtpAlt.RemoteETISDir, root + QStringLiteral("/marrrain/"));
}

QString ChosenSiteHost(const ProgramSettings& s, int useMainSite)
{
    return useMainSite == -1 ? s.Ftp.MainSiteHost : s.FtpAlt.AltSiteHost;
}

FtpLogon BuildLogon(const ProgramSettings& s, int useMainSite)
{
    FtpLogon logon;
    // The settings store "on" as -1, so a value of 1 counts as off here and in the firewall test
    // below.
    logon.PassiveDisabled = s.FtpFirewall.DisablePASV == -1;
    const bool main = useMainSite == -1;
    const QString chosenHost = ChosenSiteHost(s, useMainSite);
    if (s.Ftp.BehindFirewall == -1) {
        // Behind a firewall the connection goes to the firewall's own address; the wanted site
        // travels in the user name.
        logon.Host = s.Ftp.FirewallIP.trimmed();
        QString user = s.FtpFirewall.FirewallLogon.trimmed();
        // The word NONE, in any case, means no firewall logon was typed and leads to the anonymous
        // branch below.
        if (user.toUpper() == QLatin1String("NONE"))
            user.clear();
        if (!user.isEmpty()) {
            // A firewall logon names the site it passes to; one typed for the
            // other site is turned to the chosen one.
            const QString other = FirstLabelWithDot(main ? s.FtpAlt.AltSiteHost : s.Ftp.MainSiteHost).toLower();
            const QString mine = FirstLabelWithDot(chosenHost);
            // indexOf finds an empty string at position 0, so without this test a site host with
            // no dot would put the other label in front of the user name.
            if (!other.isEmpty()) {
                const int at = user.toLower().indexOf(other);
                if (at >= 0)
                    user = user.left(at) + mine + user.mid(at + other.size());
            }
            logon.UserName = user;
        } else {
            logon.UserName = QStringLiteral("anonymous@") + chosenHost;
        }
    } else {
        logon.Host = chosenHost.trimmed();
        logon.UserName = main ? QStringLiteral("anonymous")
                              : QStringLiteral("anonymous@") + DomainOf(s.FtpAlt.AltSiteHost.trimmed());
    }
    const QString mail = s.Config2.EMailAddress.trimmed();
    if (mail.size() > 9 && mail.contains(QLatin1Char('@')) && mail.contains(QLatin1Char('.')))
        logon.Password = mail;
    else
        logon.Password = DefaultAnonymousPassword();
    logon.Account.clear();
    return logon;
}

QString FeedbackCaption(const ProgramSettings& s, int useMainSite)
{
    return QStringLiteral("Internet Site Server Response from ") + ChosenSiteHost(s, useMainSite).toUpper();
}

// An empty string and nullopt mean different things: empty is a folder nobody has set, nullopt a
// basin that has no folder at all. Callers have to allow for both.
std::optional<QString> RemoteFolder(const ProgramSettings& s, int useMainSite, RemoteKind kind, int basin)
{
    const FtpSettings& f = s.Ftp;
    const FtpAltSettings& a = s.FtpAlt;
    const bool main = useMainSite == -1;
    switch (kind) {
        case RemoteKind::Other:
            return main ? f.RemoteRainDir : a.AltRemoteRainDir;
        case RemoteKind::ETIS:
            return main ? a.RemoteETISDir : a.AltRemoteETISDir;
        case RemoteKind::Data:
            switch (basin) {
                case 1:
                    return main ? f.RemoteAtlDataDir : a.AltRemoteAtlDataDir;
                case 2:
                    return main ? f.RemoteEPacDataDir : a.AltRemoteEPacDataDir;
                case 3:
                    return main ? f.RemoteCPacDataDir : a.AltRemoteCPacDataDir;
                case 4:
                    // The main site's West and South Pacific folders sit in the FtpAlt settings
                    // too; the Alt prefix of the member, not the structure it is in, tells the two
                    // sites apart.
                    return main ? a.RemoteWPacDataDir : a.AltRemoteWPacDataDir;
                case 5:
                    return main ? a.RemoteSPacDataDir : a.AltRemoteSPacDataDir;
                default:
                    return std::nullopt;
            }
        case RemoteKind::Text:
            switch (basin) {
                case 1:
                    return main ? f.RemoteAtlTextDir : a.AltRemoteAtlTextDir;
                case 2:
                    return main ? f.RemoteEPacTextDir : a.AltRemoteEPacTextDir;
                case 3:
                    return main ? f.RemoteCPacTextDir : a.AltRemoteCPacTextDir;
                case 4:
                    return main ? a.RemoteWPacTextDir : a.AltRemoteWPacTextDir;
                case 5:
                    return main ? a.RemoteSPacTextDir : a.AltRemoteSPacTextDir;
                default:
                    return std::nullopt;
            }
    }
    // Every case above returns, so this is reached just for a value outside the enumeration.
    return std::nullopt;
}

QString PanelConnectFailedMessage()
{
    return QStringLiteral("Internet host is currently unreachable..") + kCR +
           QStringLiteral("may be a bad or slow connection. If a") + kCR +
           QStringLiteral("dial-up connection you might close/retry it.Or you may try the ALTERNATE (Alt) site by") +
           kCR + QStringLiteral("clicking on the Alt button then Log-On button");
}

QString GageCheckConnectFailedMessage()
{
    return QStringLiteral("may be a bad or slow connection. If a") + kCR +
           QStringLiteral("dial-up connection you might Exit/retry it.") + kCR;
}

QString AutoConnectFailedQuestion(int useMainSite)
{
    // One flag picks both halves, so the site offered is always the opposite of the one reported
    // as unreachable.
    const bool main = useMainSite == -1;
    return (main ? QStringLiteral("Main Internet host is currently unreachable..")
                 : QStringLiteral("Alternate Internet host is currently unreachable..")) +
           kCR + QStringLiteral("may be a bad or slow connection. If a") + kCR +
           QStringLiteral("dial-up connection you might Exit/retry it.") + kCR + kCR +
           (main ? QStringLiteral("Would you like to try the ALTERNATE site? ")
                 : QStringLiteral("Would you like to try the MAIN site? ")) +
           kCR;
}
