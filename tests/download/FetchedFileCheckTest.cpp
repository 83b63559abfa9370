// A fetched data file is read by the reader of its kind, and held to its
// loader's checks, before it may replace the user's copy: the shipped file
// of each kind reads, a server's error page or a copy cut off in transfer
// does not, a storm file only grows, a traffic forecast must fit the road
// network and give a date, and texts pass as they come.

#include <QDir>

#include <gtest/gtest.h>

#include "download/FetchedFileCheck.h"
#include "support/TestSupport.h"
#include "traffic/ETISTables.h"

namespace {

QByteArray Shipped(const char* relative)
{
    return testsupport::ReadAll(testsupport::SourceAppDir() + QLatin1Char('/') + QLatin1String(relative));
}

const QByteArray kErrorPage(
    "<html>\r\n<head><title>550 Not Found</title></head>\r\n<body>File not found</body>\r\n</html>\r\n");

// One gage line of the NOAA observed-water-level layout (414 columns).
QByteArray TideDataLine()
{
    return (QByteArray("8761724 08/28/2005 12") + QByteArray(400, ' ')).left(414) + "\r\n";
}

// The shipped road network, as the etis folder holds it beside latest.trf.
FetchedFileContext ShippedNetwork()
{
    FetchedFileContext c;
    const std::optional<ETISNetwork> n = ParseETISNetwork(Shipped("etis/etistabl.dat"));
    if (n)
        c.RoadSegCount = static_cast<int>(n->Segs.size());
    return c;
}

TEST(FetchedFileFault, EachDataKindIsReadByItsOwnReader)
{
    struct Case {
        const char* name;     // the name it is stored under
        QByteArray good;      // a real file of the kind
        const char* refusal;  // what the message says of a file that is not one
        bool cutOffFails;     // its reader also tells a copy cut off in transfer
    };
    const Case cases[] = {
        {"latest.qpf", Shipped("rain/latest.qpf"), "not a rainfall forecast file", false},
        {"LATEST.RFO", Shipped("rain/latest.rfo"), "not a river flood outlook file", true},
        {"latest.riv", Shipped("rain/latest.riv"), "not a river gage data file", true},
        {"latest.trf", Shipped("etis/latest.trf"), "not an ETIS traffic forecast file", true},
        {"gulf.mew", Shipped("gulf.mew"), "not a wind envelope file", true},
        {"latest.tid", TideDataLine() + TideDataLine(), "not a tide gage data file", true},
        {"K_2005.STM", Shipped("data/K_2005.STM"), "not a storm file", false},
        {"LAtidean.cfg", Shipped("LAtidean.cfg"), "not a tide anomaly file", false},
    };
    const FetchedFileContext network = ShippedNetwork();
    ASSERT_TRUE(network.RoadSegCount.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.good.isEmpty());
        EXPECT_EQ(FetchedFileFault(QLatin1String(c.name), c.good, network), std::nullopt);
        const std::optional<QString> page = FetchedFileFault(QLatin1String(c.name), kErrorPage, network);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->startsWith(QLatin1String(c.refusal))) << page->toStdString();
        if (c.cutOffFails) {
            EXPECT_TRUE(FetchedFileFault(QLatin1String(c.name), c.good.left(c.good.size() / 3), network).has_value());
        }
    }
}

TEST(FetchedFileFault, TextsAndOtherKindsPassAsTheyCome)
{
    for (const char* name : {"outlook.txt", "qpfdisc.txt", "al122005.fstadv.026", "readme"})
        EXPECT_EQ(FetchedFileFault(QLatin1String(name), kErrorPage), std::nullopt) << name;
}

// A traffic forecast that reads item by item but that the loader refuses:
// a date that is no date, or a segment beyond the road network (21
// segments shipped). The file replaces nothing.
TEST(FetchedFileFault, ATrafficForecastIsHeldToTheLoadersChecks)
{
    const QByteArray good = Shipped("etis/latest.trf");
    ASSERT_TRUE(good.startsWith("\"8/28/2005\""));
    const FetchedFileContext network = ShippedNetwork();
    ASSERT_EQ(network.RoadSegCount, 21);
    QByteArray badDate = good;
    badDate.replace("\"8/28/2005\"", "\"13/45/2005\"");
    QByteArray farSegment = good;
    const qsizetype last = farSegment.lastIndexOf("\n20,2,22800");
    ASSERT_GT(last, 0);
    farSegment.replace(last, 3, "\n900");
    struct Case {
        const char* what;
        QByteArray bytes;
        FetchedFileContext context;
        const char* reason;  // nullptr: accepted
    };
    const Case cases[] = {
        {"the shipped forecast", good, network, nullptr},
        {"a month 13, day 45", badDate, network, "the forecast date 13/45/2005"},
        {"segment 900 of 21", farSegment, network, "segment position 900"},
        {"a network that does not read", good, {}, "no road network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> fault = FetchedFileFault(QStringLiteral("latest.trf"), c.bytes, c.context);
        if (!c.reason) {
            EXPECT_EQ(fault, std::nullopt);
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_TRUE(fault->contains(QLatin1String(c.reason))) << fault->toStdString();
    }
}

// A tide anomaly file is read by the anomaly reader whole: pairs of numbers.
TEST(FetchedFileFault, ATideAnomalyFileIsReadAsPairsOfNumbers)
{
    struct Case {
        QByteArray bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"0.7,0.2\r\n-0.4,0\r\n", true},  {"1.5,0\r\n", true},           {kErrorPage, false}, {"", false},
        {"0.7,0.2\r\n<html>\r\n", false}, {"0.7,0.2\r\n0.5\r\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FetchedFileFault(QStringLiteral("FLtidean.cfg"), c.bytes).has_value(), !c.accepted)
            << c.bytes.toStdString();
}

// Every storm file the loader reads passes: the shipped ones, and a line of
// one position (its kind; the rest not given).
TEST(FetchedFileFault, EveryStormFileTheLoaderReadsPasses)
{
    const QDir data(testsupport::SourceAppDir() + QStringLiteral("/data"));
    const QStringList shipped = data.entryList({QStringLiteral("*.STM")}, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString& name : shipped)
        EXPECT_EQ(FetchedFileFault(name, testsupport::ReadAll(data.filePath(name))), std::nullopt)
            << name.toStdString();
    // A position missing and a blank read alike (not given); a value given
    // out of its range does not pass.
    struct Case {
        QByteArray line;
        const char* fault;  // nullptr: passes
    };
    const Case cases[] = {
        {"!", nullptr},
        {"!      ", nullptr},
        {"!!", nullptr},
        {"! !(/+", nullptr},  // kind 1, advisory 0, type 1, August 15, 11 UTC
        {"<head>", "advisory line 1: kind 28"},
        {"! !-", "advisory line 1: month 13"},
        {"! !(/8", "advisory line 1: hour 24"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> fault =
            FetchedFileFault(QStringLiteral("T_2005.STM"), "TEST        \r\n" + c.line + "\r\n");
        if (!c.fault)
            EXPECT_EQ(fault, std::nullopt) << c.line.toStdString();
        else
            EXPECT_TRUE(fault && fault->contains(QLatin1String(c.fault))) << c.line.toStdString();
    }
}

// A storm file is issued with its first advisory: a name line alone (what
// a one-line error page reads as) is none, with or without its line end or
// blank lines after it.
TEST(FetchedFileFault, AStormFileHoldsAtLeastOneAdvisory)
{
    for (const QByteArray& bytes : {QByteArray("ARTHUR      \r\n"), QByteArray("Service temporarily unavailable"),
                                    QByteArray("Service temporarily unavailable\r\n   \r\n\r\n")}) {
        const std::optional<QString> fault = FetchedFileFault(QStringLiteral("A_2026.STM"), bytes);
        ASSERT_TRUE(fault.has_value()) << bytes.toStdString();
        EXPECT_EQ(*fault, QStringLiteral("not a storm file (it holds no advisory)")) << bytes.toStdString();
    }
    EXPECT_EQ(FetchedFileFault(QStringLiteral("A_2026.STM"), "ARTHUR      \r\n!\r\n"), std::nullopt);
}

// A storm file only grows: a fetched copy with fewer advisories than the
// user's copy of the storm is refused; one with as many or more is taken,
// and so is any copy when the user has none.
TEST(FetchedFileFault, AStormFileWithFewerAdvisoriesThanTheUsersCopyIsRefused)
{
    const QByteArray full = Shipped("data/H_2017.STM");
    const QList<QByteArray> lines = full.split('\n');
    ASSERT_GT(lines.size(), 30);
    const QByteArray cut = lines.mid(0, 23).join('\n') + '\n';  // name line and 22 advisories
    FetchedFileContext had;
    had.OldCopy = full;
    const std::optional<QString> fault = FetchedFileFault(QStringLiteral("H_2017.STM"), cut, had);
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->startsWith(QLatin1String("it holds 22 advisories, fewer than the "))) << fault->toStdString();
    EXPECT_EQ(FetchedFileFault(QStringLiteral("H_2017.STM"), full, had), std::nullopt);
    FetchedFileContext shorter;
    shorter.OldCopy = cut;
    EXPECT_EQ(FetchedFileFault(QStringLiteral("H_2017.STM"), full, shorter), std::nullopt);
    EXPECT_EQ(FetchedFileFault(QStringLiteral("H_2017.STM"), cut), std::nullopt);
}

TEST(RefusedFetchMessage, SaysTheCopyWasKeptOnlyWhenThereWasOne)
{
    EXPECT_TRUE(RefusedFetchMessage(QStringLiteral("/a/latest.trf"), QStringLiteral("why"), true)
                    .endsWith(QLatin1String("\rYour copy was kept.")));
    const QString none = RefusedFetchMessage(QStringLiteral("/a/latest.trf"), QStringLiteral("why"), false);
    EXPECT_FALSE(none.contains(QLatin1String("copy"))) << none.toStdString();
    EXPECT_TRUE(none.startsWith(QLatin1String("The file /a/latest.trf that came from the server could not be loaded")));
}

}  // namespace
