#pragma once
// The logon of the two distribution sites and which remote folder serves
// which basin and kind of file. Remote folders are full remote paths ending
// in "/". useMainSite: -1 the main site, any other value the alternate site.

#include <optional>

#include <QString>

#include "download/FtpTransfer.h"

struct ProgramSettings;

// The built-in distribution host; its name also makes the default remote
// folders ("/" + host + "/marrdata/marwin95/" ...), whatever host is set.
QString DistributionHost();
// Sent as the logon password when no usable e-mail address is set.
QString DefaultAnonymousPassword();

// Fills every empty host and folder setting that has a built-in default: the
// main host and the main site's Atlantic, rain and East/Central Pacific
// folders, and with includeETIS also the ETIS folder. A set value is never
// replaced. The West/South Pacific folders and the alternate site have none.
void FillLogonDefaults(ProgramSettings& s, bool includeETIS);

// Host, user name, password and passive switch of a logon with the current
// settings (call FillLogonDefaults first). The password is the e-mail
// address of config2.dat when it looks like one (more than 9 characters with
// "@" and "."), else DefaultAnonymousPassword().
FtpLogon BuildLogon(const ProgramSettings& s, int useMainSite);

// The host of the chosen site.
QString ChosenSiteHost(const ProgramSettings& s, int useMainSite);

// "Internet Site Server Response from " + the chosen host in upper case.
QString FeedbackCaption(const ProgramSettings& s, int useMainSite);

enum class RemoteKind { Data, Text, Other, ETIS };

// Remote folder of a kind: Data and Text by basin (1..5; any other basin
// gives nullopt), Other (rain, flood, river and tide files) and ETIS for any
// basin.
std::optional<QString> RemoteFolder(const ProgramSettings& s, int useMainSite, RemoteKind kind, int basin);

// Messages of a failed logon, lines joined by CR.
QString PanelConnectFailedMessage();
QString GageCheckConnectFailedMessage();
QString AutoConnectFailedQuestion(int useMainSite);
