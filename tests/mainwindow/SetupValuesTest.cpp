// What the setup window stores from its boxes and buttons.

#include <gtest/gtest.h>

#include "core/ui/SetupValues.h"

namespace {

// The leading number is read and any text after it ignored; text without a number gives 0. Halves
// go to the even neighbour, so 5.5 becomes 6 but 4.5 becomes 4, and values too large for 16 bits
// stop at 32767.
TEST(SetupValues, CustomZoneOffsetAndLabel)
{
    struct Case {
        const char* text;
        int offset;
    };
    for (Case c :
         {Case{"5.5", 6}, Case{"4.5", 4}, Case{"-5", -5}, Case{"abc", 0}, Case{"  -3 hours", -3}, Case{"99999", 32767}})
        EXPECT_EQ(CustomOffsetFromText(c.text), c.offset) << c.text;
    // Labels are trimmed, put in capitals and made exactly three characters long, by cutting or by
    // padding with blanks.
    EXPECT_EQ(CustomLabelFromText("  ast "), "AST");
    EXPECT_EQ(CustomLabelFromText("abcd"), "ABC");
    EXPECT_EQ(CustomLabelFromText("x"), "X  ");
}

// Steps are 20 wide except between 240 and 255. Input outside 0 to 255 is pulled in before the
// step: -40 counts as 0 and goes up to 20, 300 counts as 255 and goes down to 240.
TEST(SetupValues, ColorSteps)
{
    struct Case {
        double from;
        bool up;
        int to;
    };
    for (Case c : {Case{255, false, 240}, Case{240, false, 220}, Case{220, false, 200}, Case{245, false, 225},
                   Case{10, false, 0}, Case{240, true, 255}, Case{0, true, 20}, Case{-40, true, 20},
                   Case{300, false, 240}, Case{-5, false, 0}})
        EXPECT_EQ(c.up ? ColorStepUp(c.from) : ColorStepDown(c.from), c.to) << c.from << (c.up ? " up" : " down");
}

TEST(SetupValues, PathsAndFirewall)
{
    EXPECT_EQ(BoxTextOr("   ", "\\windows\\notepad.exe"), "\\windows\\notepad.exe");
    EXPECT_EQ(BoxTextOr(" /usr/bin/gedit ", "none"), "/usr/bin/gedit");
    FirewallChoice a = FirewallFromBoxes(true, "", "");
    EXPECT_EQ(a.BehindFirewall, 0);
    EXPECT_EQ(a.FirewallIP, "NONE");
    EXPECT_EQ(a.FirewallLogon, "NONE");
    // "none" switches the firewall off in small letters too, and the text is kept as typed.
    FirewallChoice b = FirewallFromBoxes(true, "none", "me");
    EXPECT_EQ(b.BehindFirewall, 0);
    EXPECT_EQ(b.FirewallIP, "none");
    FirewallChoice c = FirewallFromBoxes(true, " 10.0.0.1 ", "");
    EXPECT_EQ(c.BehindFirewall, -1);
    EXPECT_EQ(c.FirewallIP, "10.0.0.1");
}

TEST(SetupValues, StateAndCountyEntries)
{
    // The count is padded to two characters, which puts the blank inside the brackets.
    EXPECT_EQ(StateEntryText("LOUISIANA      ", 0), "LOUISIANA ( 0)");
    EXPECT_EQ(StateEntryText("FLORIDA        ", 2), "FLORIDA ( 2)");
    CountyRec county;
    county.StateIdx = 8;
    county.CountyCode = "LA051";
    county.CountyName = QString("JEFFERSON").leftJustified(20);
    CountyRec facility = county;
    // The number 501 in the code, against 051 above, is what makes this entry a facility.
    facility.CountyCode = "LA501";
    facility.CountyName = QString("CHARITY HOSPITAL").leftJustified(20);
    EXPECT_EQ(CountyItemText(county, false), county.CountyName);
    EXPECT_TRUE(CountyItemText(facility, false).isEmpty());
    EXPECT_EQ(CountyItemText(county, true), "JEFFERSON County");
    EXPECT_EQ(CountyItemText(facility, true), facility.CountyName);
    // In state 3 the name stays as stored, without " County".
    county.StateIdx = 3;
    EXPECT_EQ(CountyItemText(county, true), county.CountyName);
}

TEST(SetupValues, AlertCountyIsClearedWhenNoneMatches)
{
    std::vector<StateRec> states(3);
    states[1].PostalCode = "LA";
    states[2].PostalCode = "MS";
    std::vector<CountyRec> counties(3);
    counties[0].StateIdx = 1;
    counties[0].CountyName = QString("Orleans").leftJustified(20);
    counties[1].StateIdx = 2;
    counties[1].CountyName = QString("HANCOCK").leftJustified(20);
    counties[2].StateIdx = 1;
    counties[2].CountyName = QString("ORLEANS").leftJustified(20);
    EXPECT_EQ(AlertCountyIndexFor(counties, states, "LA", "ORLEANS  "), 2);
    EXPECT_EQ(AlertCountyIndexFor(counties, states, "MS", "Hancock"), 1);
    // HANCOCK exists, but under MS; the state has to match as well.
    EXPECT_EQ(AlertCountyIndexFor(counties, states, "AL", "HANCOCK"), -1);
}

}  // namespace
