// The rows and caption of the error-cone affected list.

#include <gtest/gtest.h>

#include "whatif/ErrorSwathRows.h"

namespace {

TEST(ErrorSwathRows, TimesWindsAndScope)
{
    // Hours 0 to 120 need 121 entries. Hour 0 is 08/26 23:00, so hour 15 is 08/27 14:00, and the
    // EDT zone supplies the "E".
    std::vector<QDateTime> local(121);
    std::vector<QString> zone(121, QStringLiteral("EDT"));
    for (int h = 0; h <= 120; ++h)
        local[h] = QDateTime(QDate(2005, 8, 26), QTime(23, 0)).addSecs(3600LL * h);
    const HourlyTimeView times{local, zone};
    EXPECT_EQ(ErrorSwathTimeText(0, times), QStringLiteral("  Existing"));
    EXPECT_EQ(ErrorSwathTimeText(15, times), QStringLiteral("08/27 14E   "));
    EXPECT_EQ(ErrorSwathTimeText(-3, times), QStringLiteral("  Existing"));

    std::vector<StateRec> states(3);
    states[1].PostalCode = "LA";
    states[2].PostalCode = "MS";
    // Flags are set as -1. County 0 is in the cone, county 1 only in the fringe and the only local
    // one, county 2 in neither.
    std::vector<CountyRec> c(4);
    c[0].StateIdx = 1;
    c[0].CountyName = "ORLEANS";
    c[0].InErrorCone = -1;
    c[0].CPAHour = 15;
    c[0].EarliestHour = -2;
    c[0].LatestHour = 26;
    c[1].StateIdx = 2;
    c[1].CountyName = "HARRISON";
    c[1].InConeFringe = -1;
    c[1].CPAHour = 20;
    c[1].IsLocal = -1;
    c[2].StateIdx = 2;
    c[2].CountyName = "JACKSON";  // neither
    c[3].StateIdx = 9;            // a state index outside the table
    c[3].CountyName = "NOWHERE";
    c[3].InErrorCone = -1;

    struct Case {
        bool fringe, local;
        std::vector<int> indices;
    };
    // Without the fringe only cone counties 0 and 3 are listed; the fringe adds 1; the local scope
    // then leaves just 1, since 0 and 3 are not local.
    const Case cases[] = {{false, false, {0, 3}}, {true, false, {0, 1, 3}}, {true, true, {1}}};
    for (const Case& k : cases) {
        const auto rows = ErrorSwathRows(c, states, times, k.fringe, k.local);
        ASSERT_EQ(rows.size(), k.indices.size()) << k.fringe << k.local;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].CountyIndex, k.indices[i]);
    }
    const auto rows = ErrorSwathRows(c, states, times, true, false);
    EXPECT_EQ(rows[0].Cells[0], QStringLiteral("LA ORLEANS             "));
    EXPECT_EQ(rows[0].Cells[1], QStringLiteral("   Around  08/27 14E   "));
    // EarliestHour is -2: an hour before the start reads the same as hour 0.
    EXPECT_EQ(rows[0].Cells[2], QStringLiteral("  Existing"));
    EXPECT_EQ(rows[0].Cells[4], QStringLiteral(" Max Winds (near Eye)"));
    EXPECT_EQ(rows[1].Cells[4], QStringLiteral(" Fringe Winds > 34kt(39)"));
    // State index 9 lies outside the three-entry table: the county is still listed, with blanks
    // where the postal code would stand.
    EXPECT_EQ(rows[2].Cells[0].left(3), QStringLiteral("   "));
    // "Existing" sorts after every dated row.
    EXPECT_GT(rows[0].TimeKeys[1], rows[0].TimeKeys[2]);
    // A later hour is its own sort key, here the CPAHour of 15.
    EXPECT_EQ(rows[0].TimeKeys[0], 15);
}

TEST(ErrorSwathRows, Caption)
{
    // The name comes in padded with blanks, which must not show up before the "#".
    EXPECT_EQ(ErrorSwathCaption(QStringLiteral("KATRINA     "), 26, 12, "Earliest", "All"),
              QStringLiteral("Forecast Error Swath - KATRINA # 26 -  12 Locations    Sort: Earliest    Scan: All"));
}

}  // namespace
