// The level rules of the definition: thresholds read whole after "<", "<=",
// ">" and ">=", every condition present holding,
// the first matching level winning and the last level otherwise; the sign
// rules of a change.

#include <gtest/gtest.h>

#include "riskprofile/RiskClassifiers.h"
#include "riskprofile/RiskFixtures.h"

using namespace riskfix;

namespace {

// Levels count from 1: the first rule goes into Levels[1], slot 0 stays empty and LevelCount ends
// as the highest slot filled. Nothing here checks the index against the size of Levels, so the
// list has to fit.
RiskCriterion WithRules(std::initializer_list<const char*> rules)
{
    RiskCriterion c;
    int l = 0;
    for (const char* r : rules)
        c.Levels[static_cast<size_t>(++l)].Rule = QLatin1String(r);
    c.LevelCount = static_cast<int16_t>(l);
    return c;
}

struct AmountCase {
    const char* rule;
    float value;
    bool matches;
};

class AmountRule : public testing::TestWithParam<AmountCase> {};

// One rule on level 1 and a rule that never matches on level 2: level 1
// means the rule held.
TEST_P(AmountRule, Holds)
{
    const AmountCase& c = GetParam();
    // A rule that fails gives 2 through the fallback to the last level, not because "never"
    // matched: 12.4 against "<=12" must come out as 2.
    const RiskCriterion crit = WithRules({c.rule, "never"});
    EXPECT_EQ(AmountLevel(crit, c.value), c.matches ? 1 : 2) << c.rule << " " << c.value;
}

// The near misses tell apart ways of reading a number. 150 against "<1000" would fail if only the
// first digit were read, 3.9 against "<3.5" would hold if the threshold were rounded to 4, and
// 12.4 against "<=12" would hold if the value were cut to 12. "Red" and the empty rule contain no
// condition and must count as no match, not as nothing violated.
INSTANTIATE_TEST_SUITE_P(Rules, AmountRule,
                         testing::Values(AmountCase{"<=12", 12.0f, true}, AmountCase{"<=12", 12.4f, false},
                                         AmountCase{">=3 <6", 3.0f, true}, AmountCase{">=3 <6", 5.9f, true},
                                         AmountCase{">=3 <6", 6.0f, false},
                                         // the whole number is read, fraction and all
                                         AmountCase{"<1000", 150.0f, true}, AmountCase{"<1000", 999.0f, true},
                                         AmountCase{"<1000", 1000.0f, false}, AmountCase{">=1500", 1499.0f, false},
                                         AmountCase{"<2.5", 2.0f, true}, AmountCase{"<2.5", 2.5f, false},
                                         AmountCase{"<3.5", 3.9f, false}, AmountCase{"<=12.5", 12.5f, true},
                                         AmountCase{">24 <=48hrs", 48.0f, true},
                                         // "<=" drops the lone "<"
                                         AmountCase{"<5 <=10", 7.0f, true}, AmountCase{">5 <=10", 7.0f, true},
                                         AmountCase{">5 <=10", 5.0f, false}, AmountCase{">5 <=10", 11.0f, false},
                                         AmountCase{"Red", 0.0f, false}, AmountCase{"", 0.0f, false},
                                         AmountCase{">-5", -4.0f, true}, AmountCase{"< 24 hrs", 23.0f, true}));

TEST(AmountRules, FirstMatchingLevelWinsAndTheLastOtherwise)
{
    const RiskCriterion crit = WithRules({"<=24", "<=48", ">48"});
    // 10 satisfies "<=48" as well, so the 1 shows that the order of the levels decides.
    EXPECT_EQ(AmountLevel(crit, 10.0f), 1);
    EXPECT_EQ(AmountLevel(crit, 30.0f), 2);
    EXPECT_EQ(AmountLevel(crit, 73.0f), 3);
    const RiskCriterion words = WithRules({"high", "low"});
    EXPECT_EQ(AmountLevel(words, 10.0f), 2);
    // A criterion without levels has no last level to fall back on, hence 0.
    EXPECT_EQ(AmountLevel(RiskCriterion{}, 10.0f), 0);
}

TEST(AmountRules, AThresholdBeyondTheSixteenBitRangeIsAnError)
{
    // Starting from true shows that the call itself writes the false. 1 lies below 40000, yet the
    // unusable threshold gives 0, neither a match nor the fallback to 2. 32767, the largest signed
    // 16-bit value, still reads, and that call has to set ok back to true.
    bool ok = true;
    EXPECT_EQ(AmountLevel(WithRules({"<40000", ">0"}), 1.0f, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AmountLevel(WithRules({"<32767", ">0"}), 1.0f, &ok), 1);
    EXPECT_TRUE(ok);
}

TEST(DifferenceRules, SignOfTheChange)
{
    const RiskCriterion crit = WithRules({"<", "=", ">"});
    EXPECT_EQ(DifferenceLevel(crit, 0.0f), 2);
    // A change of half a unit is already a decrease; rounding it to 0 first would give level 2.
    EXPECT_EQ(DifferenceLevel(crit, -0.5f), 1);
    EXPECT_EQ(DifferenceLevel(crit, 3.0f), 3);
    // "<=" holds a decrease and no change
    EXPECT_EQ(DifferenceLevel(WithRules({"<=", ">"}), 0.0f), 1);
    EXPECT_EQ(DifferenceLevel(WithRules({"x", "y"}), 1.0f), 2);
}

// The classifiers write the current criterion of their own profile.
TEST(Classifiers, WriteLevelAndTextOfTheCurrentCriterion)
{
    RiskWorld w;
    auto table = [](RiskCriterion c) {
        RiskCriteriaTable t;
        t.GroupCount = 1;
        // Slot 0 is unused in both vectors, so one group needs two slots and two criteria need
        // three.
        t.Groups.resize(2);
        t.Groups[1].CriterionCount = 2;
        t.Groups[1].Criteria.resize(3);
        t.Groups[1].Criteria[2] = c;
        return t;
    };
    w.rp.RPLocalCriteria = table(WithRules({"<=24", ">24"}));
    w.rp.RPStateCriteria = table(WithRules({"<", "=", ">"}));
    w.rp.RPCurrentGroup = 1;
    w.rp.RPCurrentCriterion = 2;
    // Built once: the later change of RPCurrentCriterion has to reach the routines through this
    // same context.
    RiskContext ctx = w.Context();

    GetAmountCategory(ctx, 12.5f);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[2].ResultLevel, 1);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[2].ResultText, "12.5");
    GetAmountCategory(ctx, -3.0f);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[2].ResultText, "-3");
    GetAmountCategory(ctx, 0.5f);
    EXPECT_EQ(w.rp.RPLocalCriteria.Groups[1].Criteria[2].ResultText, "0.5");

    GetDifferenceCategoryState(ctx, 0.0f);
    EXPECT_EQ(w.rp.RPStateCriteria.Groups[1].Criteria[2].ResultLevel, 2);
    EXPECT_EQ(w.rp.RPStateCriteria.Groups[1].Criteria[2].ResultText, "No Change");
    GetDifferenceCategoryState(ctx, -1.0f);
    EXPECT_EQ(w.rp.RPStateCriteria.Groups[1].Criteria[2].ResultText, "Decrease");
    // With the reporter still empty here, the single message counted below must come from the
    // out-of-range call.
    EXPECT_TRUE(w.reporter.messages.isEmpty());

    // A current criterion outside the profile: the message, nothing written.
    w.rp.RPCurrentCriterion = 3;
    GetAmountCategoryState(ctx, 1.0f);
    ASSERT_EQ(w.reporter.messages.size(), 1);
    EXPECT_EQ(w.reporter.messages[0], "error in risk profile routine GetAmountCategoryState");
    GetDifferenceCategoryState(ctx, 1.0f);
    EXPECT_EQ(w.reporter.messages.last(), "error in risk profile routine GetDifferenceCategory");
}

}  // namespace
