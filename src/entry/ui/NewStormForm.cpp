/*
 * Collects the name, year, basin and first advisory number of a new storm and turns them into a
 * storm file. The constructor fills the lists and selects the core's active basin; ChooseBasin
 * writes a basin choice straight into the shared core state, so ClickOK later takes both the basin
 * and its folder from there. ClickOK packs the controls into a NewStormChoice, has it planned,
 * asks two questions, builds the first record and creates the file. A refusal at any of these
 * steps leaves the window open with its entries intact.
 */
#include "entry/ui/NewStormForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "core/ui/FormTwips.h"
#include "entry/AdvyIntoBoxes.h"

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

NewStormForm::NewStormForm(QWidget* parent, CoreState& core, Reporter& reporter, Hooks hooks)
    : QDialog(parent), core_(core), reporter_(reporter), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("NewStormForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(Px(5235), Px(3180));
    setWindowTitle(QStringLiteral("Create New Storm"));
    auto* l1 = new QLabel(QStringLiteral("If new storm is a NAMED storm...enter the name.   If new storm is a "
                                         "depression...then pick a depression from the drop-down list."),
                          this);
    l1->setGeometry(TwipRect(150, 90, 3075, 675));
    l1->setWordWrap(true);
    (new QLabel(QStringLiteral("Storm Name"), this))->setGeometry(TwipRect(180, 840, 1515, 255));
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("NewStormName"));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setGeometry(TwipRect(180, 1140, 1725, 315));
    (new QLabel(QStringLiteral("Year"), this))->setGeometry(TwipRect(2280, 840, 885, 255));
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("NewStormYear"));
    year_->setGeometry(TwipRect(2280, 1140, 885, 315));
    wpacLabel_ = new QLabel(QStringLiteral("West / S. Pacific Storm Number"), this);
    wpacLabel_->setGeometry(TwipRect(180, 1620, 2475, 225));
    wpac_ = new QListWidget(this);
    wpac_->setObjectName(QStringLiteral("WPacList"));
    wpac_->setGeometry(TwipRect(150, 1890, 1605, 450));
    auto* frame = new QGroupBox(QStringLiteral("Basin  "), this);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    frame->setGeometry(TwipRect(3270, 90, 1815, 2235));
    static constexpr int kTops[] = {240, 510, 900, 1320, 1710};
    // Button indexes run from 0 and basin numbers from 1: button 3 has the caption of basin 4, and
    // ChooseBasin(3) sets ActiveBasin to 4.
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(NewStormBasinCaption(i + 1), frame);
        o->setObjectName(QStringLiteral("BasinOption(%1)").arg(i));
        o->setGeometry(TwipRect(180, kTops[i], 1600, 390));
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseBasin(i); });
        basins_[i] = o;
    }
    auto* l4 = new QLabel(QStringLiteral("Advisory Number you are starting with... ----------->"), this);
    l4->setGeometry(TwipRect(120, 2460, 1845, 465));
    l4->setWordWrap(true);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("AdvyNumText"));
    number_->setGeometry(TwipRect(2040, 2520, 375, 345));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(TwipRect(2820, 2370, 1005, 645));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(TwipRect(3990, 2370, 1065, 645));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { ClickOK(); });

    name_->addItems(NewStormNameEntries());
    name_->setCurrentIndex(0);
    // Turns the basin number into a button index, with 0 also giving the first button. An
    // ActiveBasin above 5 checks no button and leaves the core's basin as it is.
    const int basin = std::max(core_.ActiveBasin - 1, 0);
    if (basin < 5) {
        basins_[basin]->setChecked(true);
        // setChecked does not emit clicked, so the basin has to be applied by hand here; this also
        // runs the hooks while the window is being built.
        ChooseBasin(basin);
    }
    year_->addItems(YearListEntries());
    const QDateTime now = hooks_.Now ? hooks_.Now() : QDateTime::currentDateTime();
    const int y = now.date().year();
    // The index is counted down from 2099, so 2024 gives 2099 - 2024 = 75. It fits only while
    // YearListEntries starts at 2099 and descends one year per entry. A clock outside 1886 to 2099
    // selects the first entry.
    year_->setCurrentIndex(y >= 1886 && y <= 2099 ? 2099 - y : 0);
}

void NewStormForm::ChooseBasin(int index)
{
    if (index < 0 || index >= 5)
        return;
    // Must be set before the hook runs, because ApplyBasin takes the basin from the core. Callers
    // that pass an index directly do not move the radio buttons.
    core_.ActiveBasin = index + 1;
    if (hooks_.ApplyBasin)
        hooks_.ApplyBasin();
    const bool pacific = core_.ActiveBasin == 4 || core_.ActiveBasin == 5;
    wpacLabel_->setVisible(pacific);
    wpac_->setVisible(pacific);
    // The entries depend on the basin, so moving between 4 and 5 rebuilds the list and puts the
    // selection back on its first row.
    if (pacific) {
        wpac_->clear();
        wpac_->addItems(PacificStormNumberEntries(core_.ActiveBasin));
        wpac_->setCurrentRow(0);
    }
    if (hooks_.BasinChosen)
        hooks_.BasinChosen(core_.ActiveBasin);
}

void NewStormForm::ClickOK()
{
    NewStormChoice c;
    c.Basin = core_.ActiveBasin;
    c.NameText = name_->currentText();
    // A depression only when its entry is chosen; a typed text is a name.
    const int entry = name_->currentIndex();
    // An editable combo box keeps its current index while the user types over the text. Comparing
    // the two detects this: if entry 3 was picked and then overwritten, the texts differ and
    // NameEntry becomes 0.
    c.NameEntry = entry >= 0 && name_->itemText(entry) == c.NameText ? entry : 0;
    // isVisible() is false for a control whose window is not shown, so the basin is tested as
    // well. In basins 1 to 3 with the list hidden the entry is 0.
    c.PacificEntry = wpac_->isVisible() || c.Basin == 4 || c.Basin == 5 ? wpac_->currentRow() : 0;
    c.Year = static_cast<int>(LegacyVal(year_->currentText()));
    c.AdvyNumberText = number_->text();
    const std::optional<NewStormPlan> plan = PlanNewStorm(c, reporter_);
    if (!plan)
        return;
    if (!reporter_.AskYesNo(NewStormBasinQuestion(c, *plan)))
        return;
    const QString dir = core_.Basin.BasinDataDir;
    // Folder and name are joined without a separator, so BasinDataDir has to end in one. The test
    // comes before the last question and before creation, so an existing storm file is not
    // replaced.
    if (QFileInfo::exists(dir + plan->FileName)) {
        reporter_.Message(QStringLiteral("The storm file ") + plan->FileName +
                          QStringLiteral(" already exists on disk"));
        return;
    }
    if (!reporter_.AskYesNo(NewStormFileQuestion(c, *plan)))
        return;
    const Config2Settings& cfg = core_.Settings.Config2;
    // The daylight saving offset comes from the configured time zone's row; when no row is found,
    // the offset already held in core_.Time is used.
    const std::optional<TimeZoneInfo> zone = TimeZoneRow(cfg.TimeZoneCode, cfg.UserTZOffset, cfg.UserTZLabel);
    const int dst = zone ? zone->DstOffset : core_.Time.TZDstOffset;
    const QDateTime now = hooks_.Now ? hooks_.Now() : QDateTime::currentDateTime();
    const AdvyRec first = NewStormFirstRecord(c, *plan, now, dst);
    QByteArray bytes;
    const std::optional<QString> path = CreateNewStormFile(core_, *plan, first, reporter_, &bytes);
    if (!path)
        return;
    // Filled only after the file was created and before accept(), so the getters are ready when
    // the window closes and stay empty after a cancel.
    createdName_ = plan->FileName;
    createdPath_ = *path;
    createdBytes_ = bytes;
    accept();
}
