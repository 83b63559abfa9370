// The envelope selection dialog offscreen: rows from the catalogue titles,
// the preselected row and its scroll position, a wanted identifier that is
// missing (the nearest of its approach, or none), an empty catalogue, and
// OK, Enter, Escape and Cancel.

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "whatif/WindEnvelopeFile.h"
#include "whatif/ui/MEOWSelectForm.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_whatif_form";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

WindEnvelopeData Catalogue(int count)
{
    WindEnvelopeData d;
    for (int k = 1; k <= count; ++k) {
        d.MEOWIds[static_cast<size_t>(k)] = MEOWCatalogueId(3, 60 + k, 12);
        d.MEOWTitles[static_cast<size_t>(k)] = MEOWCatalogueTitle(3, 60 + k, 12).leftJustified(kMEOWTitleLength);
    }
    d.MEOWCount = static_cast<int16_t>(count);
    return d;
}

TEST(MEOWSelectForm, PreselectsTheWantedEntryFiveRowsBelowTheTop)
{
    App();
    const WindEnvelopeData d = Catalogue(40);
    MEOWSelectForm f(nullptr, d, MEOWCatalogueId(3, 80, 12));  // entry 20
    f.show();
    QApplication::processEvents();
    QListWidget* l = f.List();
    ASSERT_EQ(l->count(), 40);
    EXPECT_EQ(l->item(0)->text(), MEOWCatalogueTitle(3, 61, 12));  // trailing blanks gone
    EXPECT_EQ(l->currentRow(), 19);
    EXPECT_EQ(l->indexAt(QPoint(2, 2)).row(), 14);
    f.ClickOk();
    EXPECT_EQ(f.DialogResult(), 0);
    EXPECT_EQ(f.ChosenEntry(), 20);
}

// Fault: a storm whose class the files did not hold got row 0, the Gulf's
// weakest envelope, whatever its coast and strength.
TEST(MEOWSelectForm, MissingIdentifierSelectsTheNearestOfItsApproachOrNone)
{
    App();
    const WindEnvelopeData d = Catalogue(10);  // Gulf, 61 to 70 kt, 12 kt
    {
        MEOWSelectForm f(nullptr, d, MEOWCatalogueId(3, 125, 17));
        EXPECT_EQ(f.List()->currentRow(), 9);
        ASSERT_NE(f.List()->currentItem(), nullptr);
        EXPECT_TRUE(f.List()->currentItem()->isSelected());
        // Enter in the list is OK.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.List(), &enter);
        EXPECT_EQ(f.DialogResult(), 0);
        EXPECT_EQ(f.ChosenEntry(), 10);
    }
    {
        // No Northeast envelope at all: nothing is chosen for the user.
        MEOWSelectForm f(nullptr, d, QStringLiteral("NEUS11050"));
        EXPECT_EQ(f.List()->count(), 10);
        EXPECT_TRUE(f.List()->selectedItems().isEmpty());
        f.ClickOk();
        EXPECT_EQ(f.DialogResult(), 0);
        EXPECT_EQ(f.ChosenEntry(), 0);
    }
}

TEST(MEOWSelectForm, EmptyCatalogueAndCancelling)
{
    App();
    {
        MEOWSelectForm f(nullptr, WindEnvelopeData{}, QStringLiteral("SEUS06508"));
        EXPECT_EQ(f.List()->count(), 0);
        f.ClickOk();
        EXPECT_EQ(f.DialogResult(), 0);
        EXPECT_EQ(f.ChosenEntry(), 0);
    }
    const WindEnvelopeData d = Catalogue(5);
    {
        MEOWSelectForm f(nullptr, d, MEOWCatalogueId(3, 62, 12));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.List(), &esc);
        EXPECT_EQ(f.DialogResult(), 2);
        EXPECT_EQ(f.ChosenEntry(), 0);
    }
    {
        MEOWSelectForm f(nullptr, d, MEOWCatalogueId(3, 62, 12));
        f.ClickCancel();
        EXPECT_EQ(f.DialogResult(), 2);
    }
    {
        MEOWSelectForm f(nullptr, d, MEOWCatalogueId(3, 62, 12));
        f.show();
        f.close();  // the window's close box counts as Cancel
        EXPECT_EQ(f.DialogResult(), 2);
    }
}

}  // namespace
