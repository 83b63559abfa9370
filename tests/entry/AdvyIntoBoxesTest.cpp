// An advisory into the entry boxes: the record a number text names, the
// box texts of real Katrina advisories and back, the date and time lists and
// the forecast rows' valid times.

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "core/NumberText.h"
#include "entry/AdvyIntoBoxes.h"
#include "entry/EntryBoxes.h"

namespace {

// Makes a record that has just a number and a kind; the search for a record looks at nothing else.
AdvyRec Rec(int number, int kind)
{
    AdvyRec r;
    r.AdvyNumber = static_cast<int16_t>(number);
    r.AdvyKind = static_cast<int16_t>(kind);
    return r;
}

TEST(AdvyIntoBoxes, NumberTextNamesTheAdvisoryOrTheOneANewNumberFollows)
{
    // Records count from 1 and index 0 is unused, hence one place more than the maximum.
    std::vector<AdvyRec> recs(kMaxAdvys + 1);
    recs[1] = Rec(11, 1);
    recs[2] = Rec(12, 1);
    recs[3] = Rec(12, 3);
    recs[4] = Rec(13, 1);
    // For each typed text: the number and kind it is read as, and the index of the record then
    // shown.
    struct Case {
        const char* text;
        int number, kind, shown;
    };
    // A plain number is kind 1, an A makes it 3, and a C, alone or after an A, makes it 5. If no
    // record fits exactly, the last one before it is shown: 12C is not there, so record 3 (12A)
    // comes up, and 99 gives the last record, 4. Number 0 has nothing before it and falls back to
    // record 1.
    const Case cases[] = {
        {"12", 12, 1, 2}, {" 12a", 12, 3, 3}, {"12C", 12, 5, 3}, {"12AC", 12, 5, 3},
        {"99", 99, 1, 4}, {"0", 0, 1, 1},     {"", 0, 1, 1},     {"13", 13, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AdvyNumberChoice choice = ParseAdvyNumberText(QLatin1String(c.text));
        EXPECT_EQ(choice.Number, c.number);
        EXPECT_EQ(choice.Kind, c.kind);
        EXPECT_EQ(FindAdvyForNumber(recs, 4, choice), c.shown);
    }
    // Two records of one number and kind: the later one.
    recs[5] = Rec(13, 1);
    EXPECT_EQ(FindAdvyForNumber(recs, 5, {13, 1}), 5);
    EXPECT_EQ(FindAdvyForNumber(recs, 0, {1, 1}), 1);  // an empty file still shows record 1
}

TEST(AdvyIntoBoxes, KatrinaAdvisoriesGoIntoTheBoxesAndReadBackUnchanged)
{
    REQUIRE_CORPUS();
    entrytest::KatrinaFolder k;
    // Without this floor an almost empty file would let the loop below pass after hardly any
    // comparisons.
    ASSERT_GT(k.core.AdvyCount, 20);
    // A record's index is not its advisory number, since intermediate advisories take records of
    // their own; the index has to be looked up.
    const int i26 = k.IndexOf(26);
    ASSERT_GT(i26, 0);
    const AdvyRec& r = k.core.EditAdvys[i26];
    const EntryBoxTexts b = BoxTextsOfRecord(r);
    EXPECT_EQ(b.Lat[0], ShortNumber(r.Points[0].Lat));
    EXPECT_EQ(b.Lon[0], ShortNumber(r.Points[0].Lon));
    EXPECT_EQ(b.MaxWind[0], QString::number(r.Points[0].MaxWind));
    EXPECT_EQ(b.Press, QString::number(r.Pressure));
    // The radius boxes form one flat row of 24, 4 radii for each of 6 points. RadiusBox turns the
    // pair into an index, radius first and point second.
    EXPECT_EQ(b.R64[RadiusBox(2, 0)], QString::number(r.Points[0].R64[2]));
    // Every advisory of the file: the box texts read back as the stored values.
    for (int i = 1; i <= k.core.AdvyCount; ++i) {
        const AdvyRec& a = k.core.EditAdvys[i];
        const SavedBoxValues v = SaveBoxValues(BoxTextsOfRecord(a));
        for (int p = 0; p < 8; ++p) {
            // The box shows a latitude without its sign, so the value read back is compared with
            // the magnitude. Longitude is compared as stored.
            EXPECT_FLOAT_EQ(v.Lat[p], std::fabs(a.Points[p].Lat)) << i << " " << p;
            EXPECT_FLOAT_EQ(v.Lon[p], a.Points[p].Lon) << i << " " << p;
            EXPECT_EQ(v.Wind[p], a.Points[p].MaxWind);
        }
        // Radii are compared for the first 6 points only, while position and wind exist for all 8.
        for (int q = 0; q < 4; ++q)
            for (int p = 0; p < 6; ++p) {
                EXPECT_EQ(v.R34[RadiusBox(q, p)], a.Points[p].R34[q]);
                EXPECT_EQ(v.R50[RadiusBox(q, p)], a.Points[p].R50[q]);
                EXPECT_EQ(v.R64[RadiusBox(q, p)], a.Points[p].R64[q]);
            }
        EXPECT_EQ(v.Press, a.Pressure);
    }
}

TEST(AdvyIntoBoxes, SouthernAndMissingValuesShowAsTheirMagnitudeOrZero)
{
    // Only point 0 and the pressure are set; the checks on the other boxes rely on the zeros of a
    // fresh record, and 7 and 23 are the last box of their rows.
    AdvyRec r;
    r.Points[0].Lat = -15.5f;
    // A longitude past 180 goes into its box unchanged instead of being turned into one of the
    // other hemisphere.
    r.Points[0].Lon = 185.25f;
    r.Pressure = 1002;
    const EntryBoxTexts b = BoxTextsOfRecord(r);
    EXPECT_EQ(b.Lat[0], "15.5");
    EXPECT_EQ(b.Lon[0], "185.25");  // hundredths keep their digits
    EXPECT_EQ(b.Lat[1], "0");
    EXPECT_EQ(b.MaxWind[7], "0");
    EXPECT_EQ(b.R50[23], "0");
    EXPECT_EQ(b.Press, "1002");
}

TEST(AdvyIntoBoxes, MonthLengthsAndTheDayList)
{
    EXPECT_EQ(MonthLength(2008, 2), 29);
    EXPECT_EQ(MonthLength(2005, 2), 28);
    // A century year is a leap year only if 400 divides it, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(MonthLength(1900, 2), 28);
    EXPECT_EQ(MonthLength(2000, 2), 29);
    EXPECT_EQ(MonthLength(2005, 6), 30);
    // A month outside 1 to 12 gives length 0 instead of an error.
    EXPECT_EQ(MonthLength(2005, 13), 0);
    const QStringList days = DayListEntries(2005, 6);
    ASSERT_EQ(days.size(), 30);
    // The list runs from the last day to the first, and each day has one blank before it whether
    // it has one digit or two.
    EXPECT_EQ(days.front(), " 30");
    EXPECT_EQ(days.back(), " 1");
    EXPECT_EQ(MonthListEntries().front(), "DEC");
    // The months run backwards too, so month m stands at 12 - m: August, month 8, at index 4.
    EXPECT_EQ(MonthListEntries().at(12 - 8), "AUG");
    EXPECT_EQ(MonthOfListText(QStringLiteral("AUG")), 8);
    // The hour comes from the Z time in front, 18, and not from the local hour 14 in the brackets.
    EXPECT_EQ(HourOfTimeListText(QStringLiteral(" 1800 Z  .. (14EDT)")), 18);
}

TEST(AdvyIntoBoxes, IssueTimesShowTheLocalHourAndZoneOfThatDay)
{
    // The user's offset and label matter only for the custom zone, 11; the eastern rows, zone 2,
    // leave them at 0 and empty.
    struct Case {
        const char* name;
        int year, month, day, zone, userOffset;
        const char* userLabel;
        int utcHour;
        const char* entry;
    };
    // The local hour is the Z hour plus the zone's offset on that date: 18 - 4 = 14 in August, 18
    // - 5 = 13 in January, and 0 + 9 = 9 for the custom zone.
    const Case cases[] = {
        {"eastern summer", 2005, 8, 28, 2, 0, "", 18, " 1800 Z  .. (14EDT)"},
        {"eastern winter", 2005, 1, 10, 2, 0, "", 18, " 1800 Z  .. (13EST)"},
        {"first Sunday of April 2005 before 6 Z", 2005, 4, 3, 2, 0, "", 5, " 0500 Z  .. (00EST)"},
        {"first Sunday of April 2005 from 6 Z", 2005, 4, 3, 2, 0, "", 6, " 0600 Z  .. (02EDT)"},
        {"custom zone", 2005, 8, 28, 11, 9, "JST", 0, " 0000 Z  .. (09JST)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter rep;
        const std::optional<Next24Hours> n = ComputeNext24Hours(c.year, c.month, c.day, c.zone, c.userOffset,
                                                                QLatin1String(c.userLabel), {}, rep, {}, 0);
        ASSERT_TRUE(n);
        const QStringList entries = TimeListEntries(*n);
        ASSERT_EQ(entries.size(), 24);
        // The latest hour comes first, so hour h stands at 23 - h: 18 Z is entry 5.
        EXPECT_EQ(entries[23 - c.utcHour], QLatin1String(c.entry));
        EXPECT_TRUE(rep.messages.isEmpty());
    }
    RecordingReporter rep;
    // June has 30 days, so this date yields no list and exactly one message; a fresh reporter
    // keeps the count apart from the loop above.
    EXPECT_FALSE(ComputeNext24Hours(2005, 6, 31, 2, 0, {}, {}, rep, QStringLiteral("KATRINA"), 26));
    ASSERT_EQ(rep.messages.size(), 1);
    EXPECT_TRUE(rep.messages[0].contains("was generated in ComputeNext24Hours")) << rep.messages[0].toStdString();
}

TEST(AdvyIntoBoxes, ForecastRowsShowTheirValidDayAndHour)
{
    struct Case {
        int day, month, year, hour;
        const char* plus12;
        const char* plus120;
    };
    // The rows count from the 6-hourly time three hours before the issue hour. Issued at 21 Z on
    // June 30, they start from 18 Z: 12 hours later is 06 Z on the 1st, and 120 hours later is 18
    // Z on the 5th. Issued at 15 Z on August 28, they start from 12 Z and give 00 Z on the 29th.
    const Case cases[] = {
        {30, 6, 2005, 21, " 1/06Z", " 5/18Z"},  // the month's end turns to day 1
        // 00..02 Z come from the 18 Z positions of the day before: the
        // +12 h point falls on the issue day itself.
        {28, 8, 2005, 1, "28/06Z", " 1/18Z"},
        {15, 8, 2004, 1, "15/06Z", "19/18Z"},
        {1, 9, 2005, 0, " 1/06Z", " 5/18Z"},
        {28, 8, 2005, 15, "29/00Z", " 2/12Z"},
        {5, 8, 2005, 3, " 5/12Z", "10/00Z"},
        {28, 2, 2008, 9, "28/18Z", " 4/06Z"},
        {28, 2, 2005, 15, " 1/00Z", " 5/12Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        const auto labels = ForecastTimeLabels(c.day, c.month, c.year, c.hour);
        // The first row is the position itself and carries this word in place of a day and hour.
        EXPECT_EQ(labels[0], "Initial");
        EXPECT_EQ(labels[1], QLatin1String(c.plus12));
        EXPECT_EQ(labels[7], QLatin1String(c.plus120));
    }
    // After February 28 of a leap year comes the 29th.
    EXPECT_EQ(ForecastTimeLabels(28, 2, 2008, 21)[1], "29/06Z");
    // The same issue hour in a common year steps from February 28 straight to March 1.
    EXPECT_EQ(ForecastTimeLabels(28, 2, 2005, 21)[1], " 1/06Z");
    // A 02 Z advisory is made from the same positions as the 21 Z advisory
    // of the day before: every row carries the same valid time.
    const auto late = ForecastTimeLabels(15, 8, 2004, 2);
    // From 18 Z on the 14th the rows step by 12, 24, 36, 48, 72, 96 and 120 hours, so from the
    // 17th on there is just one row a day.
    const char* const expected[] = {"Initial", "15/06Z", "15/18Z", "16/06Z", "16/18Z", "17/18Z", "18/18Z", "19/18Z"};
    for (int k = 0; k < kAdvyPointCount; ++k)
        EXPECT_EQ(late[k], QLatin1String(expected[k])) << k;
    EXPECT_EQ(late, ForecastTimeLabels(14, 8, 2004, 21));
}

}  // namespace
