/*
 * Runs the setup window for a historical track scan, from choosing criteria to handing the picked
 * storms to the map. The constructor builds the controls, connects their handlers and then fills
 * them from the shared program state. Execute copies the controls back into that state, searches
 * and lists the hits; Display turns the ticked hits into tracks and closes the window. While the
 * code itself changes controls, settingControls_ keeps linked handlers from undoing each other.
 * Each way of closing passes through Unload, which saves the settings and, unless tracks were
 * chosen, puts the map back into its normal display mode.
 */
#include "history/ui/HistoricalScanForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "core/ui/ListDock.h"
#include "history/ChosenTracks.h"
#include "history/HistoricalScan.h"
#include "history/YearlyPlot.h"
#include "state/ProgramState.h"

namespace {

int Tw(int twips)
{
    return formtwips::Px(twips);
}
QRect TwRect(int l, int t, int w, int h)
{
    return QRect(Tw(l), Tw(t), Tw(w), Tw(h));
}

// Three letters a month without separators, so month m (from 0) starts at 3 * m: September, m = 8,
// is at 24.
const char* const kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Sets a list's entry with the window's handlers held off.
void SetIndex(QComboBox* box, int index)
{
    // An index outside the list is ignored. Passing -1 on to the box would clear its selection.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

}  // namespace

HistoricalScanForm::HistoricalScanForm(ProgramState& state, Reporter& reporter, Hooks hooks, int currentYear,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      s_(state),
      reporter_(reporter),
      hooks_(std::move(hooks)),
      currentYear_(currentYear)
{
    setWindowTitle(QStringLiteral("Historical Track Scan Setup"));
    // The map has to stay usable while this window is open, because the scan area is placed with a
    // right-click on it.
    setModal(false);
    setFixedSize(Tw(7200), Tw(4410));

    // Controls inside a group box are placed relative to that box, not to the window.
    auto* f1 = new QGroupBox(QStringLiteral("Target Area Dimensions"), this);
    f1->setGeometry(TwRect(135, 90, 3615, 1230));
    (new QLabel(QStringLiteral("Width"), f1))->setGeometry(TwRect(90, 315, 510, 195));
    width_ = new QComboBox(f1);
    width_->setGeometry(TwRect(720, 225, 1725, 315));
    (new QLabel(QStringLiteral("Height"), f1))->setGeometry(TwRect(90, 630, 510, 240));
    height_ = new QComboBox(f1);
    height_->setGeometry(TwRect(720, 585, 1725, 315));
    // The "All ..." boxes take the room from the lists to the frame's edge,
    // so that their captions show whole in a wider font.
    allAreas_ = new QCheckBox(QStringLiteral("All Areas"), f1);
    allAreas_->setGeometry(TwRect(2520, 360, 1050, 465));
    (new QLabel(QStringLiteral("RIGHT-Click on Map to position Scan Area"), f1))
        ->setGeometry(TwRect(315, 945, 3120, 195));

    auto* f2 = new QGroupBox(QStringLiteral("Range of Years"), this);
    f2->setGeometry(TwRect(135, 1395, 3615, 690));
    yearFrom_ = new QComboBox(f2);
    yearFrom_->setGeometry(TwRect(135, 270, 960, 315));
    (new QLabel(QStringLiteral("to"), f2))->setGeometry(TwRect(1170, 315, 240, 195));
    yearTo_ = new QComboBox(f2);
    yearTo_->setGeometry(TwRect(1485, 270, 960, 315));
    allYears_ = new QCheckBox(QStringLiteral("All Years"), f2);
    allYears_->setGeometry(TwRect(2520, 225, 1050, 375));

    auto* f3 = new QGroupBox(QStringLiteral("Range of Months"), this);
    f3->setGeometry(TwRect(135, 2115, 3615, 690));
    monthFrom_ = new QComboBox(f3);
    monthFrom_->setGeometry(TwRect(135, 225, 960, 315));
    (new QLabel(QStringLiteral("to"), f3))->setGeometry(TwRect(1170, 270, 240, 195));
    monthTo_ = new QComboBox(f3);
    monthTo_->setGeometry(TwRect(1485, 225, 960, 315));
    allMonths_ = new QCheckBox(QStringLiteral("All Months"), f3);
    allMonths_->setGeometry(TwRect(2520, 180, 1050, 375));

    auto* f4 = new QGroupBox(QStringLiteral("Max SS Category Reached by Storm"), this);
    f4->setGeometry(TwRect(135, 2835, 3615, 780));
    // The position is also the index into the stored Cats: 0 is TS, and 1 to 5 are the categories
    // themselves.
    const char* catNames[] = {"TS", "1", "2", "3", "4", "5"};
    for (int i = 0; i < 6; ++i) {
        cats_[static_cast<size_t>(i)] = new QCheckBox(QLatin1String(catNames[i]), f4);
        cats_[static_cast<size_t>(i)]->setGeometry(TwRect(135 + 570 * i, 225, 540, 255));
    }
    // Radio buttons exclude each other within one parent, so this pair and the display pair in the
    // other group box work independently.
    catArea_[0] = new QRadioButton(QStringLiteral("In Target Area"), f4);
    catArea_[0]->setGeometry(TwRect(225, 495, 1600, 255));
    catArea_[1] = new QRadioButton(QStringLiteral("Anywhere"), f4);
    catArea_[1]->setGeometry(TwRect(1980, 495, 1400, 255));

    auto* f5 = new QGroupBox(QStringLiteral("OR.......Scan by Storm Name ONLY"), this);
    f5->setGeometry(TwRect(450, 3690, 2850, 600));
    name_ = new QLineEdit(f5);
    name_->setGeometry(TwRect(135, 225, 1905, 285));

    execute_ = new QPushButton(QStringLiteral("&Execute Scan"), this);
    execute_->setGeometry(TwRect(4680, 45, 1815, 330));
    (new QLabel(QStringLiteral("Results  -->"), this))->setGeometry(TwRect(4050, 405, 870, 240));
    results_ = new QLabel(this);
    results_->setGeometry(TwRect(4950, 405, 600, 240));
    selected_ = new QLabel(QStringLiteral("Selected ->"), this);
    selected_->setGeometry(TwRect(5715, 405, 1230, 240));
    list_ = new QListWidget(this);
    list_->setGeometry(TwRect(4050, 675, 2985, 1185));
    // Sorting means a row's number says nothing about its place in the hit list; each item carries
    // its own hit index for that.
    list_->setSortingEnabled(true);
    markAll_ = new QPushButton(QStringLiteral("&Mark All"), this);
    markAll_->setGeometry(TwRect(4050, 1890, 1005, 285));
    clearAll_ = new QPushButton(QStringLiteral("&Clear All"), this);
    clearAll_->setGeometry(TwRect(5175, 1890, 1005, 285));
    (new QLabel(QStringLiteral("Select Items from List Above to Display"), this))
        ->setGeometry(TwRect(4050, 2205, 3030, 240));
    auto* f6 = new QGroupBox(QStringLiteral("Display Options..."), this);
    f6->setGeometry(TwRect(4005, 2655, 3030, 1095));
    display_[0] = new QRadioButton(QStringLiteral("Lines Only"), f6);
    display_[0]->setGeometry(TwRect(90, 225, 1100, 255));
    display_[1] = new QRadioButton(QStringLiteral("Lines w/6hr boxes"), f6);
    display_[1]->setGeometry(TwRect(1215, 225, 1700, 255));
    colors_ = new QCheckBox(QStringLiteral("Color lines to show intensity"), f6);
    colors_->setGeometry(TwRect(135, 540, 2580, 195));
    nameTags_ = new QCheckBox(QStringLiteral("Show storm name tags"), f6);
    nameTags_->setGeometry(TwRect(135, 810, 2625, 240));
    displayBtn_ = new QPushButton(QStringLiteral("&Display Tracks"), this);
    displayBtn_->setGeometry(TwRect(4005, 3825, 1320, 465));
    cancel_ = new QPushButton(QStringLiteral("Cancel / E&xit"), this);
    cancel_->setGeometry(TwRect(5805, 3825, 1230, 465));

    // Handlers.
    connect(allAreas_, &QCheckBox::toggled, this, [this](bool on) {
        // Changes made by Load or by the size handler stop here, since those callers set the
        // dependent controls and state themselves.
        if (settingControls_)
            return;
        // Without this, setting the size lists below would run their handler, which unticks All
        // Areas again.
        settingControls_ = true;
        if (on) {
            s_.history.ScanAllAreas = -1;
            // With no target area the category can only be judged over the whole track, so the
            // choice moves to Anywhere before the other button is disabled.
            catArea_[1]->setChecked(true);
            catArea_[0]->setEnabled(false);
            width_->setCurrentIndex(0);
            height_->setCurrentIndex(0);
        } else {
            s_.history.ScanAllAreas = 0;
            catArea_[0]->setEnabled(true);
            // Entry 5 stands for 5 * 60 = 300 nautical miles, the same default that Load uses.
            width_->setCurrentIndex(5);
            height_->setCurrentIndex(5);
        }
        settingControls_ = false;
        hooks_.PlotStormOnMap();
    });
    // Picking a size means the user wants a target area, so All Areas is switched off. The tick is
    // removed under the guard, because its own handler would otherwise set both lists to 300 miles
    // and lose the pick. The box is recomputed before the map is redrawn, so the redraw shows the
    // new size.
    auto sizePicked = [this](int) {
        if (settingControls_)
            return;
        settingControls_ = true;
        allAreas_->setChecked(false);
        catArea_[0]->setEnabled(true);
        s_.history.ScanAllAreas = 0;
        settingControls_ = false;
        SetHistoricalScanBox();
        hooks_.PlotStormOnMap();
    };
    connect(width_, &QComboBox::currentIndexChanged, this, sizePicked);
    connect(height_, &QComboBox::currentIndexChanged, this, sizePicked);
    connect(allYears_, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking leaves the lists as they are; the tick also goes away when a year is picked by
        // hand, and that pick has to stay.
        if (!on)
            return;
        // The earlier value is put back rather than false, because Load ticks this box while
        // holding the guard itself; clearing it here would release the handlers in the middle of
        // loading.
        const bool was = settingControls_;
        settingControls_ = true;
        // The years are listed newest first, so the oldest one is the last entry.
        yearFrom_->setCurrentIndex(yearFrom_->count() - 1);
        yearTo_->setCurrentIndex(0);
        settingControls_ = was;
    });
    connect(allMonths_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        // Saved and restored for the same reason as with the years.
        const bool was = settingControls_;
        settingControls_ = true;
        monthFrom_->setCurrentIndex(0);
        monthTo_->setCurrentIndex(11);
        settingControls_ = was;
    });
    // A year picked by hand ends All Years. That in turn calls the toggle handler with false,
    // which returns at once, so the two do not chase each other.
    auto yearPicked = [this](int) {
        if (!settingControls_)
            allYears_->setChecked(false);
    };
    connect(yearFrom_, &QComboBox::currentIndexChanged, this, yearPicked);
    connect(yearTo_, &QComboBox::currentIndexChanged, this, yearPicked);
    auto monthPicked = [this](int) {
        if (!settingControls_)
            allMonths_->setChecked(false);
    };
    connect(monthFrom_, &QComboBox::currentIndexChanged, this, monthPicked);
    connect(monthTo_, &QComboBox::currentIndexChanged, this, monthPicked);
    // Both buttons of a pair report a change, one going off and one going on; acting on the latter
    // stores the choice once.
    connect(display_[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            s_.history.ScanLinesOnly = -1;
    });
    connect(display_[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            s_.history.ScanLinesOnly = 0;
    });
    // Runs for each tick that changes, so marking three rows recounts three times and the last
    // count is the final one.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { ResultsClicked(); });
    connect(markAll_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setCheckState(Qt::Checked);
    });
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setCheckState(Qt::Unchecked);
        displayBtn_->setEnabled(false);
    });
    connect(execute_, &QPushButton::clicked, this, &HistoricalScanForm::ExecuteScan);
    connect(displayBtn_, &QPushButton::clicked, this, &HistoricalScanForm::DisplayTracks);
    // Rejecting leads to done(), so Cancel saves the settings like any other way of closing.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Has to be last: it fills controls created above and relies on handlers already being
    // connected, such as the one that makes All Years select the full range.
    Load();
}

HistoricalScanForm::~HistoricalScanForm()
{
    // Destroyed with its owner: the main window may be going away, so it is
    // not asked to redraw; only the map's right click is given back.
    if (!unloaded_)
        s_.history.HistScanFormOpen = 0;
}

// Works in layers: the lists are filled and given defaults, then stored settings replace the
// defaults, then All Areas overrides the sizes. The scan mode is switched on only after that, and
// the map is redrawn at the end.
void HistoricalScanForm::Load()
{
    HistoryState& h = s_.history;
    // At the top-left of the main window's map area, under the map's caption
    // lines (the screen's corner where there is no main window).
    const QRect area = DockedListAreaOf(parentWidget());
    PlaceFrameAt(this, area.isEmpty() ? QPoint(0, 0) : area.topLeft());
    // Held until all controls are set, so that restoring one stored value does not reset another
    // or redraw the map halfway.
    settingControls_ = true;

    const TrkYearRange r = h.TrkYears;
    // Without track files the years start right after Last, where the storm files take over.
    int oldest = r.First != 0 ? r.First : r.Last + 1;
    // Without some decade files the years run back only as far as the files
    // are there without a gap, so that a scan of all years reads no missing
    // file; the user is told which files are missing.
    if (r.First != 0) {
        const QStringList missing = MissingTrackFiles(s_.core.AppDir, s_.core.ActiveBasin);
        if (!missing.isEmpty()) {
            // The start year can only move later: with a first year of 1945 and the 1960s file
            // missing, it becomes 1970.
            oldest = std::max(oldest, OldestUnbrokenTrackYear(s_.core.AppDir, s_.core.ActiveBasin));
            reporter_.Message(MissingTrackFilesMessage(missing), MsgIcon::Exclamation);
        }
    }
    // Both lists run down from the current year without gaps, so a year's index is currentYear_
    // minus the year: with 2024 on top, 2020 is entry 4. The stored years are restored below by
    // the same sum, so a gap in the list would break it.
    for (int y = currentYear_; y >= oldest; --y) {
        yearFrom_->addItem(SignedNumText(y));
        yearTo_->addItem(SignedNumText(y));
    }
    allYears_->setChecked(true);
    yearFrom_->setCurrentIndex(yearFrom_->count() - 1);
    yearTo_->setCurrentIndex(0);
    for (int m = 0; m < 12; ++m) {
        const QString text = QLatin1Char(' ') + QString::fromLatin1(kMonths + 3 * m, 3);
        monthFrom_->addItem(text);
        monthTo_->addItem(text);
    }
    allMonths_->setChecked(true);
    monthFrom_->setCurrentIndex(0);
    monthTo_->setCurrentIndex(11);
    // Entry n stands for n * 60 nautical miles, so the sizes run from 0 to 1020. Saving and
    // restoring depend on this step.
    for (int n = 0; n <= 17; ++n) {
        width_->addItem(ScanSizeEntry(n));
        height_->addItem(ScanSizeEntry(n));
    }
    width_->setCurrentIndex(5);
    height_->setCurrentIndex(5);

    // A stored year outside the lists (another basin's range) leaves that list alone.
    if (h.Scan.YearFrom != 0)
        SetIndex(yearFrom_, currentYear_ - h.Scan.YearFrom);
    if (h.Scan.YearTo != 0)
        SetIndex(yearTo_, currentYear_ - h.Scan.YearTo);
    // Worked out from the lists, because the guard kept the restored years from unticking the box
    // themselves.
    allYears_->setChecked(yearFrom_->currentIndex() == yearFrom_->count() - 1 && yearTo_->currentIndex() == 0);
    if (h.Scan.MonthFrom != 0)
        SetIndex(monthFrom_, h.Scan.MonthFrom - 1);
    if (h.Scan.MonthTo != 0)
        SetIndex(monthTo_, h.Scan.MonthTo - 1);
    allMonths_->setChecked(monthFrom_->currentIndex() == 0 && monthTo_->currentIndex() == 11);
    nameTags_->setChecked(h.ScanNameTags == -1);
    colors_->setChecked(h.ScanColorByCat == -1);
    // Tells whether any category was stored. With none ticked, category 1 is chosen as the
    // starting point.
    bool anyCat = false;
    for (int i = 0; i < 6; ++i) {
        cats_[static_cast<size_t>(i)]->setChecked(h.Scan.Cats[static_cast<size_t>(i)] == -1);
        anyCat = anyCat || h.Scan.Cats[static_cast<size_t>(i)] == -1;
    }
    if (!anyCat)
        cats_[1]->setChecked(true);
    // Turns miles back into an entry: 300 / 60 = 5. A stored 0 counts as nothing saved and keeps
    // the default.
    if (h.ScanWidthNm != 0)
        SetIndex(width_, h.ScanWidthNm / 60);
    if (h.ScanHeightNm != 0)
        SetIndex(height_, h.ScanHeightNm / 60);
    displayBtn_->setEnabled(false);
    // Comes after the sizes, which it overrides. The guard makes the toggle handler return early,
    // so its effects on the buttons and lists are repeated here.
    if (s_.history.ScanAllAreas == -1) {
        allAreas_->setChecked(true);
        catArea_[1]->setChecked(true);
        catArea_[0]->setEnabled(false);
        width_->setCurrentIndex(0);
        height_->setCurrentIndex(0);
    } else {
        allAreas_->setChecked(false);
    }
    display_[h.ScanLinesOnly != 0 ? 0 : 1]->setChecked(true);
    // With All Areas on, Anywhere is already selected and the other button disabled, so the stored
    // choice is left unused.
    if (s_.history.ScanAllAreas != -1)
        catArea_[h.Scan.CatInBoxOnly == 0 ? 1 : 0]->setChecked(true);

    settingControls_ = false;
    displayChosen_ = false;
    // The hooks take no arguments, so the state is complete before they are called. A selected
    // count of 0 starts the scan mode with no chosen tracks.
    s_.history.HistScanFormOpen = -1;
    s_.mainwindow.DisplayMode = 9;
    s_.history.ScanSelectedCount = 0;
    s_.history.HistScanDisplayOn = -1;
    hooks_.UpdateMenuChecks();
    hooks_.PlotStormOnMap();
}

// Copies the controls into the shared state, where the next window finds them again. It runs
// before a scan, before a display and on closing, so a control changed after a scan also applies
// to the display.
void HistoricalScanForm::SetGlobalParams()
{
    ScanCriteria& c = s_.history.Scan;
    c.YearFrom = static_cast<int16_t>(LegacyVal(yearFrom_->currentText()));
    c.YearTo = static_cast<int16_t>(LegacyVal(yearTo_->currentText()));
    // The order of the two picks does not matter: 2020 to 1990 is stored as 1990 to 2020.
    if (c.YearFrom > c.YearTo)
        std::swap(c.YearFrom, c.YearTo);
    c.MonthFrom = static_cast<int16_t>(monthFrom_->currentIndex() + 1);
    c.MonthTo = static_cast<int16_t>(monthTo_->currentIndex() + 1);
    // Months are swapped too, so NOV to FEB is stored as FEB to NOV and not as a range across the
    // new year.
    if (c.MonthFrom > c.MonthTo)
        std::swap(c.MonthFrom, c.MonthTo);
    for (int i = 0; i < 6; ++i)
        c.Cats[static_cast<size_t>(i)] = cats_[static_cast<size_t>(i)]->isChecked() ? -1 : 0;
    // A list without a selection reports index -1, which would give a size of -60; it is taken as
    // 0 instead.
    s_.history.ScanWidthNm = static_cast<int16_t>(std::max(width_->currentIndex(), 0) * 60);
    s_.history.ScanHeightNm = static_cast<int16_t>(std::max(height_->currentIndex(), 0) * 60);
    s_.history.ScanNameTags = nameTags_->isChecked() ? -1 : 0;
    s_.history.ScanColorByCat = colors_->isChecked() ? -1 : 0;
    c.CatInBoxOnly = catArea_[1]->isChecked() ? 0 : -1;
}

// The leading :: reaches the free function; without it the name would find this method.
void HistoricalScanForm::SetHistoricalScanBox()
{
    HistoryState& h = s_.history;
    ::SetHistoricalScanBox(h.Scan, h.ScanWidthNm, h.ScanHeightNm, width_->currentIndex(), height_->currentIndex(),
                           s_.history.ScanBoxCenterLat, s_.history.ScanBoxCenterLon);
}

// A storm name takes precedence over the target area. Without a name, the scan needs either All
// Areas or a placed box, and it is refused before the other controls are copied into the state.
void HistoricalScanForm::ExecuteScan()
{
    HistoryState& h = s_.history;
    const QString name = name_->text().trimmed();
    if (!name.isEmpty()) {
        h.Scan.StormName = name.toUpper();
        // A search by name needs no target area, so it runs over all areas and skips the check for
        // a placed box.
        s_.history.ScanAllAreas = -1;
    } else {
        h.Scan.StormName.clear();
        if (s_.history.ScanAllAreas == 0 && s_.history.ScanBoxPlaced == 0) {
            reporter_.Message(QStringLiteral(
                "You need to position your target area on the Map with a RIGHT-click or specify All Areas"));
            return;
        }
    }
    SetGlobalParams();
    // A copy, so that the change to CatInBoxOnly below applies to this search alone and the user's
    // stored choice survives.
    ScanCriteria c = h.Scan;
    c.AllAreas = s_.history.ScanAllAreas;
    // All areas: the category is taken over the whole track.
    if (c.AllAreas == -1)
        c.CatInBoxOnly = 0;
    const ScanSearchResult r =
        SearchHistoricalTracks(c, s_.core.ActiveBasin, h.TrkYears, s_.core.AppDir, currentYear_, reporter_);
    s_.mainwindow.DisplayMode = 9;
    // A failed search leaves the earlier hits, their list and the counts in place.
    if (!r.Ok)
        return;
    h.ScanHits = r.Hits;
    h.ScanHitCount = static_cast<int16_t>(r.Hits.size());
    {
        // Keeps ResultsClicked quiet while the list is rebuilt; the counts are set once
        // afterwards. The block ends with the braces, so later ticks are heard again.
        const QSignalBlocker block(list_);
        list_->clear();
        for (size_t i = 0; i < r.Hits.size(); ++i) {
            auto* item = new QListWidgetItem(ScanResultLine(r.Hits[i]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
            // Remembers the hit's place in ScanHits, since the list sorts its rows by text.
            item->setData(Qt::UserRole, static_cast<int>(i));
            list_->addItem(item);
        }
    }
    results_->setText(SignedNumText(h.ScanHitCount));
    if (h.ScanHitCount > 0)
        displayBtn_->setEnabled(true);
    selected_->setText(QStringLiteral("Selected ->") + SignedNumText(h.ScanHitCount));
}

// Counts the ticks afresh instead of adjusting a running number, so it stays right however many
// rows change. With nothing ticked there is nothing to display, and the button is disabled.
void HistoricalScanForm::ResultsClicked()
{
    int n = 0;
    for (int i = 0; i < list_->count(); ++i)
        n += list_->item(i)->checkState() == Qt::Checked ? 1 : 0;
    displayBtn_->setEnabled(n > 0);
    selected_->setText(QStringLiteral("Selected ->") + SignedNumText(n));
}

void HistoricalScanForm::DisplayTracks()
{
    // Comes first because the year range passed on below is read from the state it fills.
    SetGlobalParams();
    HistoryState& h = s_.history;
    std::vector<ScanHitRec> chosen;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        const int hit = item->data(Qt::UserRole).toInt();
        // The index is checked against the hits held now before it is used to pick one.
        if (item->checkState() == Qt::Checked && hit >= 0 && hit < static_cast<int>(h.ScanHits.size()))
            chosen.push_back(h.ScanHits[static_cast<size_t>(hit)]);
    }
    h.ScanTracks = ComputeHistoricScanIndex(chosen, h.Scan.YearFrom, h.Scan.YearTo, s_.core.ActiveBasin, h.TrkYears,
                                            s_.core.AppDir, reporter_);
    s_.history.ScanSelectedCount = static_cast<int16_t>(h.ScanTracks.Index.size());
    s_.mainwindow.DisplayMode = 9;
    s_.history.HistScanDisplayOn = -1;
    hooks_.UpdateMenuChecks();
    hooks_.PlotStormOnMap();
    // Set before close(), because closing runs Unload, which would otherwise turn the scan display
    // off and return the map to mode 1.
    displayChosen_ = true;
    close();
}

// Closing by the title bar or by close() arrives here, while Cancel and Escape go through done().
// QDialog rejects a visible dialog when it is closed, so one closing can pass through both, and
// Unload has to bear being called twice.
void HistoricalScanForm::closeEvent(QCloseEvent* event)
{
    Unload();
    QDialog::closeEvent(event);
}

void HistoricalScanForm::done(int result)
{
    Unload();
    QDialog::done(result);
}

// Does its work once. Load runs only from the constructor, so a window that has been unloaded is
// finished and the next scan needs a new one.
void HistoricalScanForm::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // The settings are kept even on Cancel, so the next window opens with them.
    SetGlobalParams();
    // After Display the map has already been redrawn with the chosen tracks, so the mode is reset
    // only when the window closes without them.
    if (!displayChosen_) {
        s_.mainwindow.DisplayMode = 1;
        s_.history.HistScanDisplayOn = 0;
        hooks_.UpdateMenuChecks();
        hooks_.PlotStormOnMap();
    }
    s_.history.HistScanFormOpen = 0;
}
