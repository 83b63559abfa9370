/*
 * Edits a list of coast stretches under watch or warning. The area buttons fill the From and To
 * lists, the type buttons set type_, and ClickAdd joins both choices into an entry of items_.
 * items_ holds the real data; the visible list is rebuilt from it by ShowLines after a change, so
 * the row numbers of the two must stay equal. Opening, restoring and taking over the previous
 * advisory's items go through LoadItems, which also sets the type button.
 */
#include "entry/ui/WarnForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Reporter.h"
#include "core/ui/FormTwips.h"

namespace {
int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}
}  // namespace

WarnForm::WarnForm(QWidget* parent, const ReferenceTables& tables, Setup setup, Reporter& reporter)
    : QDialog(parent), tables_(tables), setup_(std::move(setup)), reporter_(reporter)
{
    setObjectName(QStringLiteral("WarnForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(Px(7875), Px(5790));
    // The caption is read from the member because the parameter was moved into it by the
    // initializer list and no longer holds reliable text.
    setWindowTitle(setup_.Caption);

    auto* areaFrame = new QGroupBox(QStringLiteral("Areas "), this);
    areaFrame->setGeometry(TwipRect(120, 60, 7635, 735));
    static const char* const kAreas[] = {" US Coast",    "Bahamas + Caribbean", "Mexico + Central   and S. America.",
                                         "East Pacific", "Central Pacific",     "US Bays + Sounds"};
    for (int i = 0; i < kWarnAreaCount; ++i) {
        auto* o = new QRadioButton(QLatin1String(kAreas[i]), areaFrame);
        o->setObjectName(QStringLiteral("AreaOption(%1)").arg(i));
        // Buttons 1240 twips wide stand 1255 apart: the sixth starts at 90 + 5 * 1255 = 6365 and
        // ends at 7605, just inside the frame's 7635.
        o->setGeometry(TwipRect(90 + 1255 * i, 240, 1240, 450));
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseArea(i); });
        areas_[i] = o;
    }
    auto* typeFrame = new QGroupBox(QStringLiteral("Type "), this);
    typeFrame->setGeometry(TwipRect(120, 900, 2175, 1815));
    static const char* const kTypes[] = {"&Hurricane WARNING", "Hurricane Watch", "&Trop.Storm Warning",
                                         "Trop.Storm Watch"};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QLatin1String(kTypes[i]), typeFrame);
        o->setObjectName(QStringLiteral("TypeOption(%1)").arg(i));
        o->setGeometry(TwipRect(120, 300 + 360 * i, 1995, 300));
        // i is captured by value, since the loop variable is gone by the time a click arrives.
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseType(i); });
        types_[i] = o;
    }
    (new QLabel(QStringLiteral("From ...."), this))->setGeometry(TwipRect(2400, 900, 2500, 225));
    (new QLabel(QStringLiteral("To :"), this))->setGeometry(TwipRect(5100, 900, 2500, 225));
    fromList_ = new QListWidget(this);
    fromList_->setObjectName(QStringLiteral("FromList"));
    fromList_->setGeometry(TwipRect(2400, 1140, 2600, 1575));
    toList_ = new QListWidget(this);
    toList_->setObjectName(QStringLiteral("ToList"));
    toList_->setGeometry(TwipRect(5100, 1140, 2600, 1575));
    (new QLabel(QStringLiteral("List of Watches/Warnings :"), this))->setGeometry(TwipRect(2400, 2820, 3000, 225));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("WatchWarnList"));
    list_->setGeometry(TwipRect(2400, 3060, 5300, 1575));

    // Makes one push button and connects it to fn. autoDefault is off so that Enter in one of the
    // lists does not press a button unasked.
    auto button = [&](const char* name, const QString& text, QRect r, auto fn) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    button("AddToListBtn", QStringLiteral("&Add to List  >>"), TwipRect(120, 2820, 2175, 345), [this] { ClickAdd(); });
    button("DeleteBtn", QStringLiteral("&Delete Selected Item"), TwipRect(120, 3210, 2175, 345),
           [this] { ClickDelete(); });
    button("ClearBtn", QStringLiteral("Delete All Items"), TwipRect(120, 3600, 2175, 345), [this] { ClickClear(); });
    button("RestoreBtn", QStringLiteral("&Restore Original  Items"), TwipRect(120, 3990, 2175, 345),
           [this] { ClickRestore(); });
    button("UseLastBtn", QStringLiteral("Use Items from Previous Advisory"), TwipRect(120, 4380, 2175, 345),
           [this] { ClickUseLast(); });
    // Cancel leaves items_ as edited, so a caller must check the dialog's result before using
    // Entries.
    button("CancelBtn", QStringLiteral("&Cancel/Exit"), TwipRect(5160, 4740, 1215, 555), [this] { reject(); });
    button("OKBtn", QStringLiteral("&OK"), TwipRect(6480, 4740, 1215, 555), [this] { ClickOK(); });
    auto* note = new QLabel(
        QStringLiteral(
            "Note- In case of overlapping areas...highest category of watch/warning in overlap area will show"),
        this);
    note->setGeometry(TwipRect(120, 5340, 7600, 400));
    note->setWordWrap(true);

    areas_[0]->setChecked(true);
    // setChecked does not emit clicked, so the lists must be filled by a direct call here.
    ChooseArea(0);
    LoadItems(setup_.Shown, false);
}

void WarnForm::ChooseArea(int area)
{
    if (area < 0 || area >= kWarnAreaCount)
        return;
    area_ = area;
    // Both lists get the same names in the same order, so a row number means the same point in
    // either one. The comparison of rows in ClickAdd depends on this.
    const WarnAreaLists lists = AreaSegmentLists(tables_, area, setup_.Lat24, setup_.Lon24);
    for (QListWidget* l : {fromList_, toList_}) {
        l->clear();
        l->addItems(lists.Names);
        l->setCurrentRow(-1);
        l->clearSelection();
        // item gives null for a row past the end, so scrolling is skipped when the first line to
        // show does not exist, as with an empty list.
        if (lists.TopLine < l->count())
            l->scrollToItem(l->item(lists.TopLine), QAbstractItemView::PositionAtTop);
    }
}

void WarnForm::ChooseType(int index)
{
    // Buttons count from 0 but types from 1: index 2, the tropical storm warning, becomes type 3.
    // Other indexes leave the type unchanged.
    if (index >= 0 && index < 4)
        type_ = index + 1;
}

void WarnForm::ShowLines()
{
    // Refilling drops the selection, so a second delete needs a new pick.
    list_->clear();
    list_->addItems(items_.Lines());
}

void WarnForm::LoadItems(const WarnEntries& e, bool reportBadType)
{
    int last = 1;
    const bool ok = items_.Load(e, tables_, &last);
    ShowLines();
    // An empty list falls back to type 1; otherwise the type that Load gave back is used. It must
    // lie in 1..4, because it indexes types_ in the next step.
    type_ = items_.Count() == 0 ? 1 : last;
    types_[type_ - 1]->setChecked(true);
    if (!ok && reportBadType)
        reporter_.Message(QStringLiteral("Error when running this routine"));
}

void WarnForm::ClickAdd()
{
    // A row can be current without being highlighted, so both are tested; -1 stands for no choice
    // and is passed on to Add.
    const int f = fromList_->currentItem() && fromList_->currentItem()->isSelected() ? fromList_->currentRow() : -1;
    const int t = toList_->currentItem() && toList_->currentItem()->isSelected() ? toList_->currentRow() : -1;
    // The texts are taken before the lists exchange their rows. f, t and both texts keep the
    // user's own picks: with From on row 3 and To on row 7 the lists change to 7 and 3, while Add
    // still receives 3 and 7.
    const QString fromText = f >= 0 ? fromList_->item(f)->text() : QString();
    const QString toText = t >= 0 ? toList_->item(t)->text() : QString();
    if (f >= 0 && t >= 0 && f < t) {
        // The from point is the one further down the list: the lists show the exchange.
        fromList_->setCurrentRow(t);
        toList_->setCurrentRow(f);
    }
    // Add returns a text when it refuses the entry; the visible list is then left alone and the
    // selections stay for another try.
    if (const std::optional<QString> refused = items_.Add(type_, f, fromText, t, toText, tables_)) {
        reporter_.Message(*refused);
        return;
    }
    ShowLines();
    // Puts the sixth line from the end on top so the new entry is in view: with 9 items that is
    // row 3, with 6 or fewer it is row 0.
    const int top = std::max(0, items_.Count() - 1 - 5);
    list_->scrollToItem(list_->item(top), QAbstractItemView::PositionAtTop);
}

void WarnForm::ClickDelete()
{
    const int s = list_->currentRow();
    if (list_->count() == 0 || s < 0 || !list_->currentItem()->isSelected())
        return;
    // The visible row serves directly as the index into items_.
    items_.Delete(s);
    ShowLines();
}

void WarnForm::ClickClear()
{
    items_.Clear();
    ShowLines();
}

void WarnForm::ClickRestore()
{
    items_.Clear();
    // Unlike at opening, a failed load is reported here, because the user asked for it.
    LoadItems(setup_.Shown, true);
}

void WarnForm::ClickUseLast()
{
    items_.Clear();
    // The emptied list is shown first, so without a previous advisory the button leaves no items.
    ShowLines();
    if (setup_.Previous)
        LoadItems(*setup_.Previous, false);
}

void WarnForm::ClickOK()
{
    accept();
}
