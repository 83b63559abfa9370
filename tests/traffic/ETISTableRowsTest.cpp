// The rows of the six ETIS tables and the browse panel's pick: the state
// table selects its segments, road rows in name order with the hidden
// segment number read back from the last four characters, the class words
// and colours, and the list tables in file order with segments outside the
// network shown empty.

#include <gtest/gtest.h>

#include "ETISFixtures.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "traffic/ETISSegmentPick.h"
#include "traffic/ETISStateNames.h"
#include "traffic/ETISTableRows.h"
#include "traffic/ETISTables.h"
#include "traffic/ETISTrafficFile.h"

using namespace etistest;

namespace {

// Builds road networks in memory or loads them from small files, turns them into table rows, panel
// texts and picks, and compares the results with literal values. The first tests fill a
// TrafficState by hand through Road, so one field at a time can vary; the list tests go through
// the real loaders instead, network first and forecast second. Two ways of naming a segment meet
// here: a row's Segment is a zero-based position in ETISRoadSegs, while the number hidden in a
// cell is the segment's own SegNumber. With the Gulf network, position 2 is number 3, and mixing
// the two marks the wrong road.
const QColor kGrey(200, 200, 200);

// Makes a segment with the few fields the road table tests need; whatever isn't set here keeps the
// record's default, so a test that depends on ServiceVolume or Closed sets it afterwards.
ETISRoadSegRec Road(int number, const QString& name, const QString& state, int congestion = 0, int volume = 0)
{
    ETISRoadSegRec s;
    s.SegNumber = static_cast<int16_t>(number);
    // The name is brought to exactly 50 characters, padded with blanks or cut. The blank counts
    // expected in the hidden cell test rest on this width.
    s.RoadName = name.leftJustified(50, QLatin1Char(' '), true);
    s.State = state;
    s.Direction = QStringLiteral("N");
    s.Congestion = static_cast<int16_t>(congestion);
    s.EstVolume = volume;
    return s;
}

// Two segments per state code go in, so a name that picked up another state's code would return
// more than two rows.
TEST(ETISStateTable, EveryListedNameSelectsExactlyItsSegments)
{
    TrafficState t;
    // The number runs on across states, keeping the segment numbers distinct from 1 to 37.
    int n = 1;
    for (const ETISStateName* s = ETISStateNamesBegin(); s != ETISStateNamesEnd(); ++s) {
        t.ETISRoadSegs.push_back(Road(n++, "I 1", QLatin1String(s->Code)));
        t.ETISRoadSegs.push_back(Road(n++, "I 2", QLatin1String(s->Code)));
    }
    // PA has no entry in the name table, so this segment must appear neither in a selection nor in
    // the list of names.
    t.ETISRoadSegs.push_back(Road(n++, "I 3", "PA"));  // a state outside the table
    EXPECT_EQ(ETISStateNamesEnd() - ETISStateNamesBegin(), 18);
    for (const ETISStateName* s = ETISStateNamesBegin(); s != ETISStateNamesEnd(); ++s) {
        const auto rows = ETISRoadRows(t, QLatin1String(s->Name), kGrey);
        ASSERT_EQ(rows.size(), 2u) << s->Name;
        // Segment indexes the vector directly, which lets the row be traced back to the record's
        // code.
        for (const ETISTableRow& r : rows)
            EXPECT_EQ(t.ETISRoadSegs[static_cast<size_t>(r.Segment)].State, QLatin1String(s->Code)) << s->Name;
    }
    EXPECT_TRUE(ETISRoadRows(t, "Pennsylvania", kGrey).empty());
    EXPECT_TRUE(ETISRoadRows(t, "texas", kGrey).empty()) << "names compare with their case";
    // The names come from the segments present: two segments per state still give one entry, and
    // 36 listed segments give 18 names.
    const QStringList names = ETISStateListNames(t);
    EXPECT_EQ(names.size(), 18) << "each state once, PA left out";
    EXPECT_EQ(names.first(), QStringLiteral("Alabama"));
    EXPECT_EQ(names.last(), QStringLiteral("Virginia"));
    // One name is spelled with a blank and the other without; the blank sorts before the J, so New
    // Hampshire comes first.
    EXPECT_LT(names.indexOf("New Hampshire"), names.indexOf("NewJersey")) << "alphabetical, case ignored";
}

// Sorting works on the whole first cell, hidden number included, so the number decides between
// equal names.
TEST(ETISRoadTable, RowsStandInNameOrderWithTheirNumbersOutOfSight)
{
    TrafficState t;
    // The order is scrambled and one road lies in MS, so five of the six may come back. The
    // lower-case "us 61" shows that case is ignored: by character code it would land after "US
    // 90".
    t.ETISRoadSegs = {Road(1, "US 90", "LA"), Road(2, "I 10", "LA"), Road(3, "us 61", "LA"),
                      Road(12, "I 49", "LA"), Road(5, "I 49", "LA"), Road(6, "I 10", "MS")};
    const auto rows = ETISRoadRows(t, "Louisiana", kGrey);
    ASSERT_EQ(rows.size(), 5u);
    QStringList order;
    for (const auto& r : rows)
        order << QString::number(ETISSegNumberFromCell(r.Cells[0]));
    EXPECT_EQ(order, QStringList({"2", "12", "5", "3", "1"}))
        << "I 10, I 49 (12 before 5: the digits compare as text), us 61, US 90";
}

// The cell is a blank, the 50-character name without its leading blanks, 32 more blanks, one
// separating blank and the number. The padding keeps the number out of sight while it stays
// readable from the text.
TEST(ETISRoadTable, HiddenNumberCell)
{
    // The first term of each count is what remains of the 50 characters: "I 10" takes 4 and leaves
    // 46, while three leading blanks before it leave 43. With an all-blank name the trimming runs
    // on through the padding up to the number, leaving " 7".
    const struct {
        const char* name;
        int number;
        QString expected;
        int readBack;
    } cases[] = {
        {"I 10", 7, " I 10" + QString(46 + 32 + 1, ' ') + "7", 7},
        {"I 10", 42, " I 10" + QString(46 + 32 + 1, ' ') + "42", 42},
        {"I 10", 1234, " I 10" + QString(46 + 32 + 1, ' ') + "1234", 1234},
        {"I 10", 10000, " I 10" + QString(46 + 32 + 1, ' ') + "10000", 10000},  // five digits
        {"US 90", 32767, " US 90" + QString(45 + 32 + 1, ' ') + "32767", 32767},
        {"SR 1234", 56, " SR 1234" + QString(43 + 32 + 1, ' ') + "56", 56},  // a name ending in digits
        {"   I 10", 512, " I 10" + QString(43 + 32 + 1, ' ') + "512", 512},  // leading blanks go, trailing stay
        {"", 7, " 7", 7},                                                    // an all-blank name
    };
    for (const auto& c : cases) {
        const QString cell = ETISHiddenSegCell(Road(c.number, c.name, "LA"));
        EXPECT_EQ(cell, c.expected) << c.name << " " << c.number;
        EXPECT_EQ(ETISSegNumberFromCell(cell), c.readBack) << c.name << " " << c.number;
    }
    // A cell with no last word gives 0, the value that stands for no segment.
    EXPECT_EQ(ETISSegNumberFromCell(" "), 0);
    EXPECT_EQ(ETISSegNumberFromCell(QString()), 0);
    EXPECT_EQ(ETISSegNumberFromCell(" I 10      12345"), 12345) << "every digit of the last word";
    // Eleven digits don't fit a 32-bit integer; the result must be 0, not a wrapped number that
    // could match a real segment.
    EXPECT_EQ(ETISSegNumberFromCell(" I 10      99999999999"), 0) << "beyond any segment number";
}

// Checks both ends of the class ranges: 0 None, 1 to 4 Light, 5 to 8 Moderate, 9 to 16 Heavy, 17
// to 250 Extreme, 251 to 1000 Closed. Codes on either side of these give a lone blank and no
// colours.
TEST(ETISRoadTable, ClassWordsAndColoursOfEveryCell)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    const struct {
        int code;
        const char* word;
        QColor fore, back;
        bool coloured;
    } cases[] = {
        {0, "None", black, white, true},
        {1, "Light", black, QColor(0, 255, 255), true},
        {4, "Light", black, QColor(0, 255, 255), true},
        {5, "Moderate", black, QColor(0, 255, 0), true},
        {8, "Moderate", black, QColor(0, 255, 0), true},
        {9, "Heavy", white, QColor(0, 0, 255), true},
        {16, "Heavy", white, QColor(0, 0, 255), true},
        {17, "Extreme", black, QColor(255, 0, 0), true},
        {250, "Extreme", black, QColor(255, 0, 0), true},
        {251, "Closed", black, kGrey, true},
        {1000, "Closed", black, kGrey, true},
        {-1, "", {}, {}, false},
        {1001, "", {}, {}, false},
    };
    for (const auto& c : cases) {
        TrafficState t;
        t.ETISRoadSegs = {Road(1, "I 10", "LA", c.code, 12500)};
        t.ETISRoadSegs[0].ServiceVolume = 4000;
        const auto rows = ETISRoadRows(t, "Louisiana", kGrey);
        ASSERT_EQ(rows.size(), 1u);
        const ETISTableRow& r = rows[0];
        ASSERT_EQ(r.Cells.size(), 7);
        EXPECT_EQ(r.Cells[2], QStringLiteral(" ") + QLatin1String(c.word)) << c.code;
        EXPECT_EQ(r.Coloured, c.coloured) << c.code;
        // Fore and Back carry meaning only when Coloured is set, so they are left unchecked for -1
        // and 1001.
        if (c.coloured) {
            EXPECT_EQ(r.Fore, c.fore) << c.code;
            EXPECT_EQ(r.Back, c.back) << c.code;
        }
        EXPECT_EQ(r.Cells[1], QStringLiteral(" NORTH"));
        EXPECT_EQ(r.Cells[3], QStringLiteral(" 12500"));
        EXPECT_EQ(r.Cells[4], QStringLiteral(" 4000"));
        // This column follows the Closed flag, not the code: it reads Yes even for 251 and 1000,
        // whose class word is Closed.
        EXPECT_EQ(r.Cells[5], QStringLiteral(" Yes"));
        EXPECT_EQ(r.Cells[6], QStringLiteral(" 0"));
    }
    // The reverse case: code 3 is Light, yet the flag alone turns the column to No.
    TrafficState closed;
    closed.ETISRoadSegs = {Road(1, "I 10", "LA", 3)};
    closed.ETISRoadSegs[0].Closed = -1;
    EXPECT_EQ(ETISRoadRows(closed, "Louisiana", kGrey)[0].Cells[5], QStringLiteral(" No"));
}

// Loads the Gulf network and the default forecast from a temporary folder, so the list rows are
// checked from file text to cell.
class ETISLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteETIS(app, Network(GulfSegs()), Shields(), Forecast().Bytes());
        core.AppDir = app.Path();
        // The network has to be in place before the forecast, whose records refer to segments by
        // position.
        ASSERT_TRUE(LoadETISTables(traffic, app.Path(), reporter));
        ASSERT_TRUE(LoadETISTrafficFile(traffic, core, reporter, QDateTime(QDate(2004, 9, 14), QTime(12, 0), Qt::UTC)));
    }
    testsupport::TempAppDir app;
    CoreState core;
    TrafficState traffic;
    RecordingReporter reporter;
};

// Cells open with one blank whatever the file holds: the closure text starts with two blanks and
// is shown with one. Its "x" and "y" fields don't reach the row.
TEST_F(ETISLists, RowsOfTheFiveListTablesInFileOrder)
{
    const struct {
        const char* table;
        std::vector<ETISTableRow> rows;
        std::vector<QStringList> expected;
    } cases[] = {
        {"state to state",
         ETISStateFlowRows(traffic),
         {{" LA", " MS", " I 10", " 12500"}, {" LA", " TX", " US 90", " 800"}}},
        {"reversals",
         ETISReversalRows(traffic),
         {{" LA", " I 10 contraflow east of Baton Rouge", " 9/14/2004", " 1200"}}},
        {"closures", ETISClosureRows(traffic), {{" MS", " US 49 at Wiggins", " 9/14/2004", " 0900"}}},
        {"evacuating counties",
         ETISEvacCountyRows(traffic),
         {{" LA", " Orleans", " 3", " Mandatory", " 9/14/2004", " 0800"}}},
    };
    for (const auto& c : cases) {
        // The sizes must agree before the loop, which indexes both vectors by the same i.
        ASSERT_EQ(c.rows.size(), c.expected.size()) << c.table;
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(c.rows[i].Cells, c.expected[i]) << c.table << " row " << i;
    }
    const auto stations = ETISCountStationRows(traffic);
    ASSERT_EQ(stations.size(), 1u);
    // The forecast's station record says 2, a position; the number hidden in the cell is that
    // segment's own, 3.
    EXPECT_EQ(ETISSegNumberFromCell(stations[0].Cells[0]), 3) << "the station's segment number";
    EXPECT_TRUE(stations[0].Cells[0].startsWith(" I 10 "));
    EXPECT_EQ(stations[0].Cells.mid(1), QStringList({" 900", " 35", " 15000"}));
    EXPECT_EQ(stations[0].Segment, 2);
    EXPECT_TRUE(stations[0].Coloured) << "closed segment 3 colours its station";
    // The station table takes no grey from its caller and uses a darker one than the kGrey handed
    // to the road table.
    EXPECT_EQ(stations[0].Back, QColor(128, 128, 128));
}

// The network has four segments, so positions 0 to 3 are valid; 4 tests one past the end, -1 below
// the start and 300 far beyond.
TEST_F(ETISLists, SegmentsOutsideTheNetworkShowNoRoute)
{
    traffic.ETISStateFlows[0].RouteSeg = 4;
    traffic.ETISStateFlows[1].RouteSeg = -1;
    traffic.ETISCountStations[0].RouteSeg = 300;
    for (const ETISTableRow& r : ETISStateFlowRows(traffic)) {
        EXPECT_EQ(r.Cells[2], QStringLiteral(" "));
        EXPECT_EQ(r.Segment, -1);
    }
    const auto stations = ETISCountStationRows(traffic);
    EXPECT_EQ(stations[0].Cells[0], QStringLiteral(" "));
    EXPECT_EQ(ETISSegNumberFromCell(stations[0].Cells[0]), 0) << "a pick on it marks nothing";
}

// Coordinates go in as longitude then latitude, the reverse of the fixture's points. There is no
// distance limit, so even a far click finds a segment.
TEST_F(ETISLists, RightClickFindsTheNearestSegment)
{
    // The sea case tells distance measures apart. Adding the degree differences, I 65 is 10.7 +
    // 3.1 = 13.8 away and I 10 in Mississippi 10.4 + 3.5 = 13.9, giving position 3; straight-line
    // distance would give 2. In the halfway case both ends are 0.2 + 0.1 away, and the lower
    // position wins.
    const struct {
        const char* name;
        float lon, lat;
        int segment;
    } cases[] = {
        {"on a point of US 90", 89.8f, 29.9f, 1},
        {"near the east end of I 10 in Mississippi", 88.45f, 30.38f, 2},
        {"halfway between two points takes the earlier", 89.4f, 30.3f, 0},
        {"far out at sea", 85.0f, 20.0f, 3},
    };
    for (const auto& c : cases) {
        const auto s = PickETISSegment(traffic, c.lon, c.lat);
        // An empty result must stop the test here, before it is dereferenced below.
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(*s, c.segment) << c.name;
    }
    EXPECT_FALSE(PickETISSegment(TrafficState(), 90.0f, 30.0f)) << "no network: nothing to find";
}

// Unlike table cells, panel texts have no general leading blank, and the name and ID keep their
// trailing blanks.
TEST(ETISBrowse, PanelTextsOfASegment)
{
    ETISRoadSegRec s;
    s.RoadName = QStringLiteral("I 95").leftJustified(50);
    s.SegID = QStringLiteral("FL0001   ");
    s.Direction = QStringLiteral("S");
    s.RoadType = QStringLiteral("Interstate");
    s.ServiceVolume = 4200;
    s.SpeedLimit = 70;
    s.OfficialRoute = 1;
    s.Congestion = 251;
    s.EstVolume = 3100;
    const ETISBrowseTexts b = ETISBrowseTextsOf(s);
    EXPECT_EQ(b.RoadName.size(), 50);
    EXPECT_EQ(b.Direction, QStringLiteral("SOUTH"));
    // The blank holds the place of a sign, as the -5 further down shows by having none; the
    // evacuation traffic is written without it.
    EXPECT_EQ(b.ServiceVol, QStringLiteral(" 4200"));
    EXPECT_EQ(b.SpeedLimit, QStringLiteral(" 70"));
    EXPECT_EQ(b.OfficialRte, QStringLiteral("Yes"));
    EXPECT_EQ(b.Congestion, QStringLiteral("Closed"));
    EXPECT_EQ(b.Open, QStringLiteral("Open")) << "the closed flag, not the code, says open";
    EXPECT_EQ(b.EvacTraffic, QStringLiteral("3100"));
    EXPECT_EQ(b.ID, QStringLiteral("FL0001   "));
    const struct {
        int code;
        const char* word;
    } words[] = {{-1, ""}, {1001, ""}, {0, "None"}, {9, "Heavy"}};
    for (const auto& w : words) {
        s.Congestion = static_cast<int16_t>(w.code);
        EXPECT_EQ(ETISBrowseTextsOf(s).Congestion, QLatin1String(w.word)) << w.code;
    }
    // Values outside the known sets: an official route other than the tested 1 and an unknown
    // direction letter give empty texts rather than a guess.
    s.ServiceVolume = -5;
    s.OfficialRoute = 3;
    s.Direction = QStringLiteral("X");
    s.Closed = -1;
    const ETISBrowseTexts odd = ETISBrowseTextsOf(s);
    EXPECT_EQ(odd.ServiceVol, QStringLiteral("-5"));
    EXPECT_EQ(odd.OfficialRte, QString());
    EXPECT_EQ(odd.Direction, QString());
    EXPECT_EQ(odd.Open, QStringLiteral("Closed"));
}

// The first two words become route type and number, and later words are dropped: "US 90 Business"
// gives US and 90.
TEST(ETISBrowse, RouteFromTheRoadName)
{
    // Two names have no blank but differ in length: fifty characters filled to the end give two
    // empty parts, while the shorter "Causeway" becomes the type with an empty number.
    const struct {
        QString name;
        const char* type;
        const char* number;
    } cases[] = {
        {"I 95", "I", "95"},          {"US 90 Business", "US", "90"}, {"SR 528 Beachline", "SR", "528"},
        {QString(50, 'X'), "", ""},  // no blank at all
        {"Causeway", "Causeway", ""},
    };
    for (const auto& c : cases) {
        const auto r = ETISRouteOfRoadName(c.name);
        EXPECT_EQ(r.first, QLatin1String(c.type)) << c.name.toStdString();
        EXPECT_EQ(r.second, QLatin1String(c.number)) << c.name.toStdString();
    }
}

}  // namespace
