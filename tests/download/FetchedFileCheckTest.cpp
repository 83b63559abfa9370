// A fetched data file is read by the reader of its kind before it may
// replace the user's copy: the shipped file of each kind reads, a server's
// error page or a copy cut off in transfer does not, and texts pass as they
// come.

#include <gtest/gtest.h>

#include "download/FetchedFileCheck.h"
#include "support/TestSupport.h"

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.good.isEmpty());
        EXPECT_EQ(FetchedFileFault(QLatin1String(c.name), c.good), std::nullopt);
        const std::optional<QString> page = FetchedFileFault(QLatin1String(c.name), kErrorPage);
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->startsWith(QLatin1String(c.refusal))) << page->toStdString();
        if (c.cutOffFails)
            EXPECT_TRUE(FetchedFileFault(QLatin1String(c.name), c.good.left(c.good.size() / 3)).has_value());
    }
}

TEST(FetchedFileFault, TextsAndOtherKindsPassAsTheyCome)
{
    for (const char* name : {"outlook.txt", "qpfdisc.txt", "al122005.fstadv.026", "fltidean.cfg", "readme"})
        EXPECT_EQ(FetchedFileFault(QLatin1String(name), kErrorPage), std::nullopt) << name;
}

}  // namespace
