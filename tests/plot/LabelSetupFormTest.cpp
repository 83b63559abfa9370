// The label setup window shows the choices it is given and hands them back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "plot/ui/LabelSetupForm.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "test_plot_ui";
    static char* argv[] = {arg0, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(LabelSetupForm, ShowsAndReturnsTheChoices)
{
    App();
    LabelSetupChoices c;
    c.Items = {true, false, true, false, true, false, true, false};
    c.FcstPoints = true;
    c.Bold = true;
    c.IntervalOption = 4;
    c.Knots = true;
    c.FcstPointsEnabled = false;
    LabelSetupForm form(c);
    EXPECT_EQ(form.windowTitle(), "Advisory Plot Labels  - Setup");
    EXPECT_EQ(form.Choices().Items, c.Items);
    EXPECT_EQ(form.Choices().IntervalOption, 4);
    EXPECT_TRUE(form.Choices().Knots);
    EXPECT_TRUE(form.Choices().Bold);
    EXPECT_FALSE(form.Choices().FcstPointsEnabled);

    // An interval none of the options holds shows no option chosen.
    c.IntervalOption = -1;
    LabelSetupForm none(c);
    EXPECT_EQ(none.Choices().IntervalOption, -1);
    int checked = 0;
    for (QRadioButton* b : none.findChildren<QRadioButton*>())
        checked += b->isChecked() && b->text() != "knots" && b->text() != "mph";
    EXPECT_EQ(checked, 0);
}
