// The "Text Annotation" dialog: what it offers when it opens, the settings it
// keeps even when cancelled, the storm-info swap, and the text it hands back
// (plain characters, every line end as CR LF).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "plot/ui/AnnotateForm.h"

namespace {

// Built on the first call and shared by the tests. argc and argv are static because Qt keeps
// referring to them.
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "test_plot_annotate_ui";
    static char* argv[] = {arg0, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// The storm-info lines in the order in which the dialog puts them into the text box.
const std::array<QString, 6> kTitle{
    "KATRINA Advisory # 26", "08/29/05  4 AM CDT", "Current", "28.8N 89.6W", "130 Kt", "N at 13 Kt"};

}  // namespace

// Opening the dialog already writes its defaults, size 8 and placement 1, into the store.
TEST(AnnotateForm, FirstOpeningOffersSmallBlackAtLatLon)
{
    App();
    AnnotationStore store;
    AnnotateForm form(store, kTitle);
    EXPECT_EQ(form.windowTitle(), "Text Annotation");
    EXPECT_EQ(store.AnnotSize, 8);
    EXPECT_EQ(store.AnnotPlacement, 1);
    EXPECT_TRUE(form.SizeOption(0)->isChecked());
    EXPECT_TRUE(form.LocationOption(0)->isChecked());
    EXPECT_FALSE(form.BoldCheck()->isChecked());
    EXPECT_FALSE(form.StormInfoCheck()->isChecked());
    EXPECT_TRUE(form.Text().isEmpty());
}

TEST(AnnotateForm, ChoicesStayInTheStoreEvenWhenCancelled)
{
    App();
    AnnotationStore store;
    store.AnnotSize = 12;  // not one of the sizes: Small
    {
        // The inner block destroys the first dialog, so what the second one shows can come just
        // from the store.
        AnnotateForm form(store, kTitle);
        EXPECT_EQ(store.AnnotSize, 8);
        form.SizeOption(2)->setChecked(true);
        form.LocationOption(1)->setChecked(true);
        form.BoldCheck()->setChecked(true);
        form.ColorBtn(2)->click();
        EXPECT_EQ(form.TextBox()->font().pointSizeF(), 14);
        EXPECT_TRUE(form.TextBox()->font().bold());
        form.reject();
    }
    EXPECT_EQ(store.AnnotSize, 14);
    EXPECT_EQ(store.AnnotPlacement, 2);
    // True is stored as -1, not 1.
    EXPECT_EQ(store.AnnotBold, -1);
    // Red sits in the low byte and blue in the high one, the reverse of the usual RRGGBB order.
    EXPECT_EQ(store.AnnotColor, 0x0000FFu);  // red
    AnnotateForm again(store, kTitle);
    EXPECT_TRUE(again.SizeOption(2)->isChecked());
    EXPECT_TRUE(again.LocationOption(1)->isChecked());
    EXPECT_TRUE(again.BoldCheck()->isChecked());
    again.ColorBtn(1)->click();
    EXPECT_EQ(store.AnnotColor, 0xFF0000u);  // blue
}

// The earlier text is set aside while the storm info is shown. Unticking brings it back and drops
// the line added in between.
TEST(AnnotateForm, StormInfoReplacesTheTextAndGivesItBack)
{
    App();
    AnnotationStore store;
    store.AnnotText = "Shelters open";
    AnnotateForm form(store, kTitle);
    EXPECT_EQ(form.Text(), "Shelters open");
    form.StormInfoCheck()->setChecked(true);
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(form.Text(), QStringList(kTitle.begin(), kTitle.end()).join(crlf));
    form.TextBox()->append("edited");
    form.StormInfoCheck()->setChecked(false);
    EXPECT_EQ(form.Text(), "Shelters open");
}

TEST(AnnotateForm, TextIsPlainWithCrLfLineEnds)
{
    App();
    AnnotationStore store;
    AnnotateForm form(store, kTitle);
    EXPECT_FALSE(form.TextBox()->acceptRichText());
    // The tags must come back as typed characters, and the empty line as two CR LF pairs in a row.
    form.TextBox()->setPlainText("<b>EVACUATE</b>\nzone A\n\nnow");
    EXPECT_EQ(form.Text(), "<b>EVACUATE</b>\r\nzone A\r\n\r\nnow");
}
