// The SAMPLE mark of the shipped illustration files and the lead of their
// captions; the storms whose strike probabilities are samples.

#include <gtest/gtest.h>

#include "core/SampleMark.h"

namespace {

// The mark counts only as the whole word SAMPLE in capitals. A bracket, hyphen, quote or blank may
// stand next to it, but a letter may not, so SAMPLES fails while SAMPLE-Res passes.
TEST(SampleMark, WordSampleInCapitals)
{
    const struct {
        const char* text;
        bool sample;
    } cases[] = {
        {"SAMPLE DATA - NOT AN HPC FORECAST", true},
        {"I 10 New Orleans - Kenner (SAMPLE)", true},
        {"SAMPLE-Res", true},
        {"\"SAMPLE DATA - 08/29/2005 1200 UTC\"", true},
        {"LOC SAMPLE Pearl River at Bogalusa LA", true},
        {"SAMPLES", false},
        {"Sample data", false},
        {"SMPL Hosp", false},
        {"NATIONAL RIVER FLOOD OUTLOOK", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarksSample(QString::fromLatin1(c.text)), c.sample) << c.text;
}

// Removal accepts the lead with or without its dash, and a caption that has no lead comes back
// unchanged, so it can be applied to any caption.
TEST(SampleMark, LeadAndItsRemoval)
{
    EXPECT_EQ(SampleLead(true), QStringLiteral("SAMPLE DATA - "));
    EXPECT_TRUE(SampleLead(false).isEmpty());
    EXPECT_EQ(WithoutSampleLead(QStringLiteral("SAMPLE DATA - 08/29/2005 1200 UTC")),
              QStringLiteral("08/29/2005 1200 UTC"));
    EXPECT_EQ(WithoutSampleLead(QStringLiteral("SAMPLE DATA 08/29")), QStringLiteral("08/29"));
    EXPECT_EQ(WithoutSampleLead(QStringLiteral("08/28/2005 1400 UTC")), QStringLiteral("08/28/2005 1400 UTC"));
}

// Name and year must both match: KATRINA of 1999 is not a sample. A first site of 101 stands for
// no probabilities and overrides the match, while 0 is an ordinary value.
TEST(SampleMark, StrikeProbabilitiesOfTheShippedStormsOnly)
{
    const struct {
        const char* name;
        int year;
        int16_t site1;
        bool sample;
    } cases[] = {
        {"KATRINA     ", 2005, 0, true},    {"ISABEL      ", 2003, 5, true},
        {"KATRINA     ", 2005, 101, false},  // no probabilities at all
        {"KATRINA     ", 1999, 0, false},   {"LAURA       ", 2020, 0, false},
    };
    for (const auto& c : cases) {
        // A fresh record for each row keeps the other sites at their defaults, so only the three
        // fields set here differ between rows.
        AdvyRec a;
        a.StormName = QString::fromLatin1(c.name);
        a.AdvyYear = static_cast<int16_t>(c.year);
        a.Probs[1] = c.site1;
        EXPECT_EQ(HasSampleStrikeProbs(a), c.sample) << c.name << c.year << " " << c.site1;
    }
}

}  // namespace
