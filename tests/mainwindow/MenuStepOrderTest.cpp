// The menu state's subsystem steps that read what the storm plot's step
// decided about the briefing display: ending it in the same call must leave
// the traffic plot and the lat/lon marks alone, keeping it must end them in
// that call, and the city-names item shows the switch from before.

#include <gtest/gtest.h>

#include "mainwindow/MenuState.h"

namespace {

struct BriefingCase {
    const char* name;
    int16_t mode;  // 6 keeps the briefing display, any other mode ends it
    bool briefingGoesOn;
};

class MenuAfterBriefingDecision : public ::testing::TestWithParam<BriefingCase> {};

TEST_P(MenuAfterBriefingDecision, TrafficAndMapFollowIt)
{
    const BriefingCase& c = GetParam();
    ProgramState ps;
    ps.mainwindow.DisplayMode = c.mode;
    ps.plot.BriefingMode = -1;
    ps.traffic.ETISPlotOn = -1;
    ps.map.LatLonMarksOn = -1;
    ps.map.CityNamesOn = 0;
    MenuContext ctx;
    ctx.ActiveAdvy = 1;
    ctx.AdvyCount = 1;
    ComputeMenuChecks(ps, ctx);
    const MenuModel& m = ps.mainwindow.Menu;
    EXPECT_EQ(ps.plot.BriefingMode != 0, c.briefingGoesOn);
    EXPECT_EQ(ps.traffic.ETISPlotOn, c.briefingGoesOn ? 0 : -1);
    EXPECT_EQ(m.Checked("mainmenu_Traffic_ETISPlot"), !c.briefingGoesOn);
    EXPECT_EQ(ps.map.LatLonMarksOn, c.briefingGoesOn ? 0 : -1);
    EXPECT_EQ(m.Checked("mainmenu_Map_SetDefaults_LatLonMarks"), !c.briefingGoesOn);
    EXPECT_EQ(ps.map.CityNamesOn, c.briefingGoesOn ? -1 : 0);
    EXPECT_FALSE(m.Checked("mainmenu_Map_CityNames"));
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuAfterBriefingDecision,
                         ::testing::Values(BriefingCase{"Kept", 6, true}, BriefingCase{"EndedBySingleTrack", 1, false},
                                           BriefingCase{"EndedByYearlyPlot", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
