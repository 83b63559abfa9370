// The logon of the two sites: built-in defaults filled once into empty
// settings, the anonymous and firewall user names, the password rule and the
// folder of each basin and kind.

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "download/CurlFtpTransfer.h"
#include "download/SiteLogon.h"

namespace {

// Both hosts are set because the alternate one has no default, and because the expected user names
// below spell out these exact hosts.
ProgramSettings Sites()
{
    ProgramSettings s;
    s.Ftp.MainSiteHost = QStringLiteral("ftp.nhc.noaa.gov");
    s.FtpAlt.AltSiteHost = QStringLiteral("mirror.hurricanes.example.org");
    return s;
}

TEST(FillLogonDefaults, FillsEmptySettingsOnceAndNeverReplacesOne)
{
    ProgramSettings s;
    // One folder is typed in before the first fill; it must survive while its empty neighbours get
    // their defaults.
    s.Ftp.RemoteAtlTextDir = QStringLiteral("/mine/text/");
    FillLogonDefaults(s, false);
    EXPECT_EQ(s.Ftp.MainSiteHost, DistributionHost());
    // The host name serves a second time as the top folder, so a default path reads slash, host,
    // then the site's own folder.
    const QString root = QLatin1Char('/') + DistributionHost();
    EXPECT_EQ(s.Ftp.RemoteAtlDataDir, root + QStringLiteral("/marrdata/marwin95/"));
    EXPECT_EQ(s.Ftp.RemoteAtlTextDir, QStringLiteral("/mine/text/"));
    EXPECT_EQ(s.Ftp.RemoteCPacTextDir, root + QStringLiteral("/marrtexc/"));
    EXPECT_TRUE(s.FtpAlt.RemoteETISDir.isEmpty()) << "the panel's logon leaves the ETIS folder";
    EXPECT_TRUE(s.FtpAlt.RemoteWPacDataDir.isEmpty()) << "no default for the West Pacific";
    EXPECT_TRUE(s.FtpAlt.AltSiteHost.isEmpty()) << "no default for the alternate site";
    // A copy taken after the first fill lets the second call prove that it changes nothing in the
    // main site's settings.
    const ProgramSettings once = s;
    FillLogonDefaults(s, false);
    EXPECT_EQ(s.Ftp, once.Ftp);
    // With true the same settings, already filled, still gain the ETIS folder: each empty field is
    // judged by itself, not by whether a fill was done before.
    FillLogonDefaults(s, true);
    EXPECT_EQ(s.FtpAlt.RemoteETISDir, root + QStringLiteral("/marrrain/"));
}

// One row of input and expected logon. The two switches use -1 for yes and 0 for no: Firewall
// tells whether the firewall is in use, UseMainSite picks the main or the alternate site.
struct LogonCase {
    const char* Why;
    int16_t Firewall;
    const char* FirewallLogon;
    int UseMainSite;
    const char* Email;
    const char* Host;
    const char* User;
    const char* Password;  // empty: the default anonymous password
};

class BuildLogonTest : public ::testing::TestWithParam<LogonCase> {};

TEST_P(BuildLogonTest, HostUserAndPassword)
{
    const LogonCase& c = GetParam();
    ProgramSettings s = Sites();
    s.Ftp.BehindFirewall = c.Firewall;
    // The firewall address is set in every case, so the rows with Firewall 0 also prove that it is
    // ignored while the switch is off and the site itself is called.
    s.Ftp.FirewallIP = QStringLiteral("10.0.0.1");
    s.FtpFirewall.FirewallLogon = QLatin1String(c.FirewallLogon);
    s.Config2.EMailAddress = QLatin1String(c.Email);
    const FtpLogon l = BuildLogon(s, c.UseMainSite);
    // The texts are compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(l.Host.toStdString(), std::string(c.Host)) << c.Why;
    EXPECT_EQ(l.UserName.toStdString(), std::string(c.User)) << c.Why;
    const QString pass = *c.Password ? QLatin1String(c.Password) : DefaultAnonymousPassword();
    EXPECT_EQ(l.Password, pass) << c.Why;
    EXPECT_TRUE(l.Account.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Logons, BuildLogonTest,
    ::testing::Values(
        LogonCase{"main site, anonymous", 0, "", -1, "jane.doe@county.gov", "ftp.nhc.noaa.gov", "anonymous",
                  "jane.doe@county.gov"},
        LogonCase{"alternate site names its domain", 0, "", 0, "jane.doe@county.gov", "mirror.hurricanes.example.org",
                  "anonymous@hurricanes.example.org", "jane.doe@county.gov"},
        LogonCase{"the setup window's none is no address", 0, "", -1, "none", "ftp.nhc.noaa.gov", "anonymous", ""},
        LogonCase{"an address without a dot is no address", 0, "", -1, "someone@localhost", "ftp.nhc.noaa.gov",
                  "anonymous", ""},
        LogonCase{"firewall logon none", -1, "none", -1, "", "10.0.0.1", "anonymous@ftp.nhc.noaa.gov", ""},
        LogonCase{"firewall logon NONE", -1, "NONE", 0, "", "10.0.0.1", "anonymous@mirror.hurricanes.example.org", ""},
        LogonCase{"firewall logon blanks", -1, "   ", -1, "", "10.0.0.1", "anonymous@ftp.nhc.noaa.gov", ""},
        LogonCase{"a firewall logon naming neither site is sent as typed", -1, "proxyuser@gate.local", -1, "",
                  "10.0.0.1", "proxyuser@gate.local", ""},
        LogonCase{"a firewall logon for the other site is turned to the chosen one", -1,
                  "anonymous@MIRROR.hurricanes.example.org", -1, "", "10.0.0.1", "anonymous@ftp.hurricanes.example.org",
                  ""}));

TEST(RemoteFolder, ByBasinKindAndSite)
{
    ProgramSettings s = Sites();
    FillLogonDefaults(s, true);
    // The fill sets no alternate East Pacific text folder that this test could rely on, so it
    // gives its own value to tell the two sites apart.
    s.FtpAlt.AltRemoteEPacTextDir = QStringLiteral("/alt/textepac/");
    // The second argument picks the site as in BuildLogon, and the last one is the basin: 1 is the
    // Atlantic and 2 the East Pacific.
    EXPECT_EQ(RemoteFolder(s, -1, RemoteKind::Data, 1), s.Ftp.RemoteAtlDataDir);
    EXPECT_EQ(RemoteFolder(s, 0, RemoteKind::Text, 2), QStringLiteral("/alt/textepac/"));
    EXPECT_EQ(RemoteFolder(s, -1, RemoteKind::Other, 9), s.Ftp.RemoteRainDir) << "any basin";
    // Basins 0 and 6 lie just outside the known range. Data and text then give no folder at all,
    // which a caller must tell apart from an empty one, while the Other kind above accepts even
    // basin 9.
    EXPECT_FALSE(RemoteFolder(s, -1, RemoteKind::Data, 0).has_value());
    EXPECT_FALSE(RemoteFolder(s, -1, RemoteKind::Text, 6).has_value());
}

TEST(CurlUrl, RemotePathsStayPathsAndHostsStayHosts)
{
    // An FTP URL path is taken from the logon folder, so the leading slash is written as %2F to
    // make it start at the server's root. The later slashes stay plain separators.
    EXPECT_EQ(CurlFtpTransfer::UrlOf(QStringLiteral("ftp.nhc.noaa.gov"), QStringLiteral("/indexfil/status.txt")),
              QStringLiteral("ftp://ftp.nhc.noaa.gov/%2Findexfil/status.txt"));
    // An unescaped # would start a fragment and cut the path at c; the blank becomes %20 for the
    // same reason, to stay part of the name.
    EXPECT_EQ(CurlFtpTransfer::UrlOf(QStringLiteral("ftp.x.org"), QStringLiteral("/a b/c#d")),
              QStringLiteral("ftp://ftp.x.org/%2Fa%20b/c%23d"));
    // Outside text must not turn into credentials, a port or another host.
    EXPECT_TRUE(CurlFtpTransfer::UrlOf(QStringLiteral("user:pw@evil.org"), QStringLiteral("/")).isEmpty());
    // Everything after the slash would become path and the host would be evil.org, so the whole
    // text is refused with an empty URL.
    EXPECT_TRUE(CurlFtpTransfer::UrlOf(QStringLiteral("evil.org/x"), QStringLiteral("/")).isEmpty());
    EXPECT_TRUE(CurlFtpTransfer::UrlOf(QString(), QStringLiteral("/")).isEmpty());
}

}  // namespace
