// The caption band's first line of the cone and ellipse displays by mode.

#include <gtest/gtest.h>

#include "whatif/ErrorConeLayers.h"

namespace {

// Pins the exact wording of the caption line, spaces included, for chosen combinations of the
// ellipse, plus and five-day flags, and then of the separate gray-ellipse caption, which takes
// just an hour and a time text.
TEST(ConeCaption, ByModeFringeAndFiveDay)
{
    struct Case {
        bool ellipse, plus, fiveDay;
        int hour;
        const char* text;
    };
    const QString when = QStringLiteral("Mon Aug 29 4 AM CDT");
    // SOLID comes with plus, but in the cone form five-day overrides it: those two rows expect the
    // same text with plus set or clear. The cone rows leave out the hour and the time text; the
    // ellipse rows print both, with two spaces before the hour.
    const Case cases[] = {
        {false, true, false, 0,
         " -Assuming AVERAGE FORECAST ERROR - the EYE should track in SOLID white cone in next 72 hours"},
        {false, true, true, 0,
         " -Assuming AVERAGE FORECAST ERROR - the EYE should track in white cone next 3 days / grey 4-5 days"},
        {false, false, true, 0,
         " -Assuming AVERAGE FORECAST ERROR - the EYE should track in white cone next 3 days / grey 4-5 days"},
        {false, false, false, 0,
         " -Assuming AVERAGE FORECAST ERROR - the EYE should track in the white cone in next 72 hours"},
        {true, true, false, 9,
         " -Assuming AVERAGE FORECAST ERROR - EYE should be in SOLID white cone in  9 hrs..Mon Aug 29 4 AM CDT"},
        {true, false, true, 36,
         " -Assuming AVERAGE FORECAST ERROR - EYE should be in white ellipse in  36 hrs..Mon Aug 29 4 AM CDT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConeCaptionText(c.ellipse, c.plus, c.fiveDay, c.hour, when), QString::fromLatin1(c.text))
            << c.ellipse << c.plus << c.fiveDay;
    EXPECT_EQ(ExtendedEllipseCaptionText(80, when),
              QStringLiteral(
                  " -Assuming AVERAGE FORECAST ERROR - EYE should be in gray ellipse in  80 hrs..Mon Aug 29 4 AM CDT"));
}

}  // namespace
