// The range-mark and measurement windows show and hand back their values.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "basemap/ui/MeasurementForm.h"
#include "basemap/ui/RMarkSetupForm.h"

namespace {

// Drives the two windows without a user: each test builds a form on the stack, gives it values,
// clicks a control in code and reads the outcome through the form's getters or signals. Widgets
// cannot exist before a QApplication, so the fixture makes one ahead of its first test and leaves
// it alive until the process ends.
class FormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QApplication::instance() == nullptr) {
            // QApplication keeps a reference to argc and the argv pointers, so these are static to
            // live as long as it does.
            static int argc = 1;
            static char arg0[] = "test_basemap_ui";
            static char* argv[] = {arg0, nullptr};
            static QApplication* app = new QApplication(argc, argv);
            (void)app;
        }
    }
};

TEST_F(FormsTest, RangeMarkSetupOpensWithStoredValuesAndTakesTheLastClick)
{
    Config3Settings s;
    s.RangeMileType = 2;
    s.RangeMarkStep = 50;
    s.RangeCenterLat = 25;
    // Longitudes are held in degrees west, so 190 is shown as 360 - 190 = 170 east.
    s.RangeCenterLon = 190;
    int16_t on = 0;
    RMarkSetupForm form(s, on, 27.5f, 81.25f);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Range Mark Setup"));
    RangeMarkFormValues v = form.Values();
    EXPECT_FALSE(v.Statute);
    EXPECT_EQ(v.Mileage, QStringLiteral(" 50"));
    EXPECT_EQ(v.Lat, QStringLiteral(" 25"));
    EXPECT_EQ(v.Lon, QStringLiteral("170.E"));
    // Ticking the box replaces the stored centre with the click given to the constructor, 27.5 and
    // 81.25.
    form.findChild<QCheckBox*>()->click();
    v = form.Values();
    EXPECT_EQ(v.Lat, QStringLiteral(" 27.5"));
    EXPECT_EQ(v.Lon, QStringLiteral(" 81.25W"));
    EXPECT_EQ(on, 0);  // nothing stored before OK
}

TEST_F(FormsTest, MeasurementWindowShowsTextsAndReportsButtons)
{
    MeasurementForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Coordinates and Measurement "));
    MeasureTexts t;
    t.BeginLat = QStringLiteral("25.");
    t.TotNaut = QStringLiteral("120");
    form.SetTexts(t);
    EXPECT_EQ(form.Texts().BeginLat, t.BeginLat);
    EXPECT_EQ(form.Texts().TotNaut, t.TotNaut);
    int exit = 0, closed = 0;
    QObject::connect(&form, &MeasurementForm::ExitRequested, [&] { ++exit; });
    QObject::connect(&form, &MeasurementForm::Closed, [&] { ++closed; });
    form.show();
    // children() lists direct children only and the text must match exactly, so moving the button
    // into a group box or giving it a mnemonic would leave both counts at 0.
    for (QObject* o : form.children())
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->text() == QStringLiteral("Exit"))
            b->click();
    EXPECT_EQ(exit, 1);
    EXPECT_EQ(closed, 1);
}

}  // namespace
