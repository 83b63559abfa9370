/*
 * Adds a state list and two sort buttons to the shared table window and refills the grid when
 * another state is picked. Rows come from the callback given to the constructor, and each refill
 * ends in ApplyOrder, which follows the remembered flag byVolume_. The sort buttons set that flag
 * and reorder the rows already in the grid, without asking for them again.
 */
#include "traffic/ui/ETISRoadsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/ui/ResultGrid.h"

namespace {

int Px(int twips)
{
    return ResultGrid::TwipsToPixels(twips);
}

}  // namespace

ETISRoadsForm::ETISRoadsForm(QWidget* owner, QPoint topLeft, const QString& captionDate, const QString& captionTime,
                             const QStringList& stateNames, RowsOfState rowsOf)
    : ETISTableForm(owner, kETISRoads, topLeft, captionDate, captionTime), rowsOf_(std::move(rowsOf))
{
    stateLabel_ = new QLabel(QStringLiteral("State"), this);
    stateList_ = new QComboBox(this);
    stateList_->setEditable(false);
    stateList_->addItems(stateNames);
    AddBandWidget(stateLabel_, 400);
    AddBandWidget(stateList_, 1700);
    // Made straight on the band, not through AddBandWidget, which would put them on the first
    // line; LayoutBand places them on the second.
    sortLabel_ = new QLabel(QStringLiteral("Sort By:"), Band());
    volumeBtn_ = new QPushButton(QStringLiteral("Volume"), Band());
    alphaBtn_ = new QPushButton(QStringLiteral("Alphabet."), Band());
    connect(stateList_, &QComboBox::activated, this, &ETISRoadsForm::ChooseState);
    connect(volumeBtn_, &QPushButton::clicked, this, &ETISRoadsForm::SortByVolume);
    connect(alphaBtn_, &QPushButton::clicked, this, &ETISRoadsForm::SortAlphabetical);

    // With no network loaded the list is empty: the grid keeps its empty row.
    if (stateList_->count() > 0) {
        // setCurrentIndex does not emit activated, so the first state's rows need the direct call.
        stateList_->setCurrentIndex(0);
        ChooseState(0);
    }
    SortByVolume();
    resize(width(), Px(CollapsedTwips()));
    // Qt holds back the resize event of a hidden window until it is shown, so the layout is run
    // here directly.
    Relayout();
}

void ETISRoadsForm::ChooseState(int index)
{
    if (index < 0 || index >= stateList_->count())
        return;
    const int keep = height();
    resize(width(), Px(CollapsedTwips()));
    // FillRows expects the header and one data row; without this, rows of a longer previous state
    // would remain.
    Grid()->SetRowCount(2);
    FillRows(rowsOf_ ? rowsOf_(stateList_->itemText(index)) : std::vector<ETISTableRow>{});
    ApplyOrder();
    resize(width(), keep);
}

void ETISRoadsForm::ApplyOrder()
{
    // Column 3 is the estimated volume, column 0 the road name.
    if (byVolume_)
        Grid()->Sort({{3, ResultGrid::SortKind::Numeric, true}});
    else
        Grid()->Sort({{0, ResultGrid::SortKind::TextNoCase, false}});
    Grid()->SetCurrentRow(1);
    Grid()->SetTopRow(1);
}

void ETISRoadsForm::SortByVolume()
{
    byVolume_ = true;
    ApplyOrder();
    Grid()->setFocus();
}

void ETISRoadsForm::SortAlphabetical()
{
    byVolume_ = false;
    ApplyOrder();
    Grid()->setFocus();
}

void ETISRoadsForm::LayoutBand(int bandTop)
{
    ETISTableForm::LayoutBand(bandTop);
    const int y = Px(270);
    sortLabel_->setGeometry(Px(60), y, Px(700), Px(240));
    volumeBtn_->setGeometry(Px(800), y, Px(900), Px(240) + 2);
    alphaBtn_->setGeometry(Px(1760), y, Px(900), Px(240) + 2);
}
