// The result grid's columns and the twip layouts against the font the
// windows really show: a column widens to its longest text (never narrows,
// a hidden column stays hidden), and twips grow with a larger font.

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

#include "core/ui/FormTwips.h"
#include "core/ui/ResultGrid.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_core_ui_grid";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

int TextNeed(const ResultGrid& g, const QString& text)
{
    return QFontMetrics(g.font()).horizontalAdvance(text);
}

// Cells and titles of the real lists that were cut off at their drawn widths.
TEST(ResultGridColumns, WidenToTheirLongestText)
{
    App();
    struct Case {
        const char* header;
        int twips;
        const char* cell;
    };
    const Case cases[] = {
        {"Location", 1300, " I 10 Pascagoula - Mobile (SAMPLE)                          "},
        {"Estimated Vol.", 300, "12"},
        {" May Be As Early As..", 1600, "08/29 05EDT"},
        {"Peak Wind", 1300, ">34kt"},
    };
    ResultGrid g(4);
    QStringList headers;
    QList<int> widths;
    for (const Case& c : cases) {
        headers << QLatin1String(c.header);
        widths << c.twips;
    }
    g.SetColumns(headers, widths);
    g.SetRowCount(3);
    for (int c = 0; c < 4; ++c) {
        g.SetTextMatrix(1, c, QLatin1String(cases[c].cell));
        g.SetTextMatrix(2, c, QStringLiteral("x"));
    }
    for (int c = 0; c < 4; ++c) {
        const Case& k = cases[c];
        EXPECT_GE(g.columnWidth(c), ResultGrid::TwipsToPixels(k.twips)) << k.header;
        EXPECT_GT(g.columnWidth(c), TextNeed(g, QLatin1String(k.cell))) << k.cell;
        EXPECT_GE(g.columnWidth(c), g.horizontalHeader()->sectionSizeHint(c)) << k.header;
    }
    // A short text later never narrows a column.
    const int wide = g.columnWidth(0);
    g.SetTextMatrix(1, 0, QStringLiteral("a"));
    EXPECT_EQ(g.columnWidth(0), wide);
}

TEST(ResultGridColumns, AHiddenColumnStaysHiddenAndAGivenWidthStillShowsItsText)
{
    App();
    ResultGrid g(2);
    g.SetColumns({QStringLiteral("Name"), QStringLiteral("Key")}, {600, 600});
    g.SetTextMatrix(1, 0, QStringLiteral("SAMPLE DATA - illustrative clearance times"));
    g.SetColumnWidthTwips(1, 0);
    g.SetTextMatrix(1, 1, QStringLiteral("a hidden sort text that is long"));
    EXPECT_EQ(g.columnWidth(1), 0);
    // Giving the width again after the rows were filled keeps the text whole.
    g.SetColumnWidthTwips(0, 300);
    EXPECT_GT(g.columnWidth(0), TextNeed(g, QStringLiteral("SAMPLE DATA - illustrative clearance times")));
}

// A larger desktop font grows the twip layouts by its size over the drawn
// font's; a font no larger than the drawn one leaves 15 twips a pixel.
TEST(FormTwips, GrowWithTheApplicationFont)
{
    App();
    const QFont kept = QApplication::font();
    QFont small = kept;
    small.setPixelSize(9);
    QApplication::setFont(small);
    EXPECT_DOUBLE_EQ(formtwips::FontScale(), 1.0);
    EXPECT_EQ(formtwips::Px(1500), 100);
    EXPECT_EQ(formtwips::Rect(150, 300, 1500, 450), QRect(10, 20, 100, 30));

    QFont large = kept;
    large.setPixelSize(26);  // twice a 13-pixel line
    QApplication::setFont(large);
    const double s = formtwips::FontScale();
    EXPECT_GE(s, 2.0);
    EXPECT_NEAR(formtwips::Px(1500), 100 * s, 1.0);
    // Neighbours that touch in twips still touch in pixels.
    const QRect a = formtwips::Rect(100, 0, 1000, 300);
    const QRect b = formtwips::Rect(1100, 0, 1000, 300);
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_NEAR(formtwips::ToTwips(formtwips::Px(1500)), 1500, 15 / s + 1);
    // The drawn-size font measures like the drawn-for font.
    const QFont drawn = formtwips::DrawnFont(large);
    EXPECT_NEAR(drawn.pixelSize(), 26 / s, 1.0);
    QApplication::setFont(kept);
}

}  // namespace
