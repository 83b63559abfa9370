/*
 * Shows the tide graph for a place chosen through three dependent lists: state, county and
 * location. A change in one list refills those below it, then GoGetTideInfo computes the tide into
 * the shared tide state and PlotTidalGraph draws it into a kept image that the label and Print
 * both use. The display range redraws without a new computation. While filling_ is set, list
 * changes start neither lookup nor drawing. The picks are stored in the tide state when the window
 * closes and restored by the next constructor.
 */
#include "hydro/ui/TideForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "core/CoreState.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "hydro/TideConfig.h"
#include "hydro/TideFloodGraph.h"
#include "hydro/TidePrediction.h"
#include "hydro/ui/TideAnomalyForm.h"

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

constexpr int kHelpTopic = 970;

}  // namespace

// The order of the steps matters: the tide files are read before the lists are filled from them,
// and each list is restored before the one below it is loaded, since the lower list is selected by
// the upper one's text. One lookup at the end serves the whole set-up.
TideForm::TideForm(QWidget* owner, TideState& tides, const CoreState& core, int displayHour, Reporter& reporter,
                   TideFormHooks hooks)
    : QDialog(owner),
      tides_(tides),
      core_(core),
      displayHour_(displayHour),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Pre - 34kt (39 mph) sustained wind  Tidal Considerations"));
    setProperty("helpContextId", kHelpTopic);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(formtwips::Px(11325), formtwips::Px(7680));
    setModal(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* note = new QLabel(
        QStringLiteral(
            "NOTE -  Even before the arrival of winds surrounding a tropical cyclone,  tides can be a threat "
            "to some low evacuation routes.   This situation can be caused by a combination of high  "
            "ASTRONOMICAL TIDES (due to normal tidal forces)   and  a significant TIDAL  ANOMALY for the "
            "day, caused by complex interactions between a storm and offshore currents.   The daily Tidal "
            "Anomaly is usually a foot or less, but can range up to 3 ft in extreme cases (Carla 1961)."),
        this);
    note->setWordWrap(true);
    note->setGeometry(Twips(135, 135, 11040, 690));
    graph_ = new QLabel(this);
    graph_->setObjectName(QStringLiteral("TideGraph"));
    graph_->setGeometry(Twips(135, 945, 11040, 5955));
    // The window has a fixed size, so the image can be made once at the label's size.
    picture_ = QImage(graph_->size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);

    auto label = [this](const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
    };
    label(QStringLiteral("State"), Twips(180, 7020, 825, 195));
    label(QStringLiteral("County"), Twips(1125, 7020, 1320, 195));
    label(QStringLiteral("Location"), Twips(3015, 7020, 960, 195));
    label(QStringLiteral("Display Range"), Twips(6660, 7020, 1095, 195));
    auto list = [this](const char* name, QRect r) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(r);
        return c;
    };
    stateList_ = list("StateList", Twips(180, 7245, 825, 315));
    countyList_ = list("CountyList", Twips(1125, 7245, 1725, 315));
    locationList_ = list("LocationList", Twips(2970, 7245, 3480, 315));
    dateRangeList_ = list("DateRangeList", Twips(6660, 7245, 1095, 315));
    auto* anomaly = new QPushButton(QStringLiteral("&Set Tidal Anomaly"), this);
    anomaly->setGeometry(Twips(7875, 7200, 1500, 375));
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setGeometry(Twips(9540, 7200, 690, 375));
    auto* exitBtn = new QPushButton(QStringLiteral("E&xit"), this);
    exitBtn->setGeometry(Twips(10395, 7200, 780, 375));
    connect(anomaly, &QPushButton::clicked, this, &TideForm::ClickSetAnomaly);
    connect(print, &QPushButton::clicked, this, &TideForm::ClickPrint);
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Each opening starts from what is on disk.
    GetTidalConfig(tides_, core_.AppDir, reporter_);
    if (hooks_.ComputeDirectHitTimes)
        hooks_.ComputeDirectHitTimes();

    for (int h = 12; h <= 72; h += 12)
        dateRangeList_->addItem(SignedNumText(h) + QStringLiteral(" hours"));
    // Set before the signals are connected: filling and restoring the lists below fires them, and
    // each would otherwise run its own lookup or drawing. It is cleared after the single
    // GoGetTideInfo at the end.
    filling_ = true;
    connect(stateList_, &QComboBox::currentIndexChanged, this, &TideForm::StateClicked);
    connect(countyList_, &QComboBox::currentIndexChanged, this, &TideForm::CountyClicked);
    connect(locationList_, &QComboBox::currentIndexChanged, this, &TideForm::LocationClicked);
    connect(dateRangeList_, &QComboBox::currentIndexChanged, this, &TideForm::DateRangeClicked);
    // The entries run 12, 24, 36, 48, 60, 72, so index 5 is 72 hours.
    dateRangeList_->setCurrentIndex(5);
    LoadStateList();
    // A remembered pick beyond its list leaves that list without a selection.
    auto restore = [](QComboBox* c, int pick) { c->setCurrentIndex(c->count() >= pick + 1 && pick >= 0 ? pick : -1); };
    // A pick of 3 needs at least four entries; with three the list is left at -1. An empty state
    // text then normally matches no county, and the lists below stay empty too.
    restore(stateList_, tides_.TideFormStatePick);
    // Loaded again although StateClicked may have done so: restoring a pick that is already
    // current fires no signal.
    LoadCountyList();
    restore(countyList_, tides_.TideFormCountyPick);
    LoadLocationList();
    restore(locationList_, tides_.TideFormLocPick);
    GoGetTideInfo();
    filling_ = false;
}

// The records count from 1, and the loop stops at the count or the end of the vector, whichever
// comes first. Only neighbours are compared, so the records must be grouped by state: FL, FL, GA
// gives two entries, but FL, GA, FL would give three. Entries get a leading blank, which is why
// readers of the list trim its text.
void TideForm::LoadStateList()
{
    QString last;
    for (int i = 1; i <= tides_.TideLocCount && i < static_cast<int>(tides_.TideLocs.size()); ++i) {
        const QString& s = tides_.TideLocs[i].State;
        if (i == 1 || s != last)
            stateList_->addItem(QLatin1Char(' ') + s);
        last = s;
    }
}

void TideForm::LoadCountyList()
{
    const QString state = stateList_->currentText().trimmed().toUpper();
    countyList_->clear();
    QString last;
    // Makes sure the first matching county is listed even if its name is empty and so equals the
    // initial value of last.
    bool any = false;
    for (int i = 1; i <= tides_.TideLocCount && i < static_cast<int>(tides_.TideLocs.size()); ++i) {
        const TideLocRec& l = tides_.TideLocs[i];
        // The list text was put in upper case above, so a record matches only if its state is
        // stored in upper case. As with the states, a county is listed once only if its records
        // stand together.
        if (l.State != state || (any && l.County == last))
            continue;
        countyList_->addItem(QLatin1Char(' ') + l.County);
        last = l.County;
        any = true;
    }
}

void TideForm::LoadLocationList()
{
    const QString state = stateList_->currentText().trimmed().toUpper();
    const QString county = countyList_->currentText().trimmed();
    locationList_->clear();
    for (int i = 1; i <= tides_.TideLocCount && i < static_cast<int>(tides_.TideLocs.size()); ++i) {
        const TideLocRec& l = tides_.TideLocs[i];
        // Both county names are compared trimmed, because the list text has lost its blanks.
        // Locations are not checked for duplicates.
        if (l.State == state && l.County.trimmed() == county)
            locationList_->addItem(QLatin1Char(' ') + l.Location.trimmed());
    }
}

void TideForm::GoGetTideInfo()
{
    ++lookups_;
    // The result is kept for later redraws, which run without a new lookup and must know whether
    // the tide held belongs to the place shown.
    haveLocation_ =
        ComputeTidalFlooding(tides_, stateList_->currentText().trimmed(), countyList_->currentText().trimmed(),
                             locationList_->currentText().trimmed(), core_.Time.HourlyUTCTime[0], reporter_);
    PlotTidalGraph();
}

void TideForm::PlotTidalGraph()
{
    ++draws_;
    TideGraphInput in;
    // The span is read back from the list text, "72 hours" giving 72; a number outside 12 to 72
    // falls back to 72.
    in.SpanHours = static_cast<int>(LegacyVal(dateRangeList_->currentText()));
    if (in.SpanHours < 12 || in.SpanHours > 72)
        in.SpanHours = 72;
    in.State = stateList_->currentText().trimmed();
    in.County = countyList_->currentText().trimmed();
    in.Location = locationList_->currentText().trimmed();
    // The tide held after a failed lookup is the place looked up before.
    in.HasTideLocation =
        haveLocation_ && tides_.CurTideLoc >= 1 && tides_.CurTideLoc < static_cast<int>(tides_.TideLocs.size());
    if (in.HasTideLocation) {
        // Read from the record at each drawing, so a redraw after ClickSetAnomaly takes up new
        // amounts without another lookup.
        const TideLocRec& l = tides_.TideLocs[tides_.CurTideLoc];
        in.FloodLevel = l.FloodLevel;
        in.Anomaly = l.Anomaly;
        in.AnomalyChange = l.AnomalyChange;
    }
    in.HourlyTide = tides_.HourlyTide;
    const std::optional<int> arrive =
        hooks_.Arrive34Hour ? hooks_.Arrive34Hour(in.State, in.County) : std::optional<int>();
    // HasArrival is needed beside the hour: without an arrival the hour is 0 as well, and 0 alone
    // would not tell the two apart.
    in.HasArrival = arrive.has_value();
    in.Arrive34Hour = arrive.value_or(0);
    in.StormName = core_.AdvyCount > 0 ? core_.AdvyRecs[1].StormName : QString();
    in.AdvyNumber = core_.Active().AdvyNumber;
    in.LocalTimes = &core_.Time.HourlyLocalTime;
    in.TZLabels = &core_.Time.HourlyTZLabel;
    in.DisplayHour = displayHour_;
    QPainter p(&picture_);
    // The leading :: picks the free function; inside this class the plain name finds the member,
    // which takes no arguments. The header text it returns is passed on to the hook below.
    const QString header = ::PlotTidalGraph(p, picture_.size(), in);
    p.end();
    graph_->setPixmap(QPixmap::fromImage(picture_));
    if (hooks_.SetAdvyDateTimeText)
        hooks_.SetAdvyDateTimeText(header);
}

// Refilling the lists fires CountyClicked and LocationClicked from within this call. With filling_
// set they skip their lookups, so one click costs one lookup. The former value is put back, not
// simply false: a nested CountyClicked must leave the flag set for the rest of this method, and so
// must this method while the constructor is running.
void TideForm::StateClicked()
{
    const bool wasFilling = filling_;
    filling_ = true;
    LoadCountyList();
    countyList_->setCurrentIndex(countyList_->count() > 0 ? 0 : -1);
    LoadLocationList();
    locationList_->setCurrentIndex(locationList_->count() > 0 ? 0 : -1);
    filling_ = wasFilling;
    if (!wasFilling)
        GoGetTideInfo();
}

// Works as StateClicked does, one level down: the first location is chosen quietly, then looked up
// once unless an outer fill is under way.
void TideForm::CountyClicked()
{
    const bool wasFilling = filling_;
    filling_ = true;
    LoadLocationList();
    locationList_->setCurrentIndex(locationList_->count() > 0 ? 0 : -1);
    filling_ = wasFilling;
    if (!wasFilling)
        GoGetTideInfo();
}

void TideForm::LocationClicked()
{
    if (!filling_)
        GoGetTideInfo();
}

void TideForm::DateRangeClicked()
{
    // The range changes only how much is drawn, so the tide already computed is used again.
    if (!filling_)
        PlotTidalGraph();
}

void TideForm::ClickSetAnomaly()
{
    const QString state = stateList_->currentText().trimmed().toUpper();
    bool accepted = false;
    // A hook, when set, stands in for the dialog and must itself update the tide state before it
    // returns true; otherwise the dialog is built here and run modally.
    if (hooks_.ShowAnomalyForm) {
        accepted = hooks_.ShowAnomalyForm(this, tides_, state);
    } else {
        TideAnomalyForm f(this, tides_, state);
        accepted = f.exec() == QDialog::Accepted;
    }
    // The anomalies set go to the state anomaly files at once: every opening
    // of this window reads those files again, and the evacuation timing
    // must not fall back to older values then.
    if (accepted) {
        QString error;
        if (!WriteTideFiles(tides_, core_.AppDir, &error))
            reporter_.Message(QStringLiteral("The tidal anomaly files could not be written: ") + error,
                              MsgIcon::Exclamation);
    }
    // Redrawn whether the anomalies were set or not.
    PlotTidalGraph();
}

void TideForm::ClickPrint()
{
    if (hooks_.Print)
        hooks_.Print(picture_);
}

// Exit, Esc and the title bar's close all end here through reject(), so the picks are stored
// whichever way the window closes. A list without a selection stores -1, which the next opening
// restores as no selection.
void TideForm::done(int result)
{
    tides_.TideFormStatePick = static_cast<int16_t>(stateList_->currentIndex());
    tides_.TideFormCountyPick = static_cast<int16_t>(countyList_->currentIndex());
    tides_.TideFormLocPick = static_cast<int16_t>(locationList_->currentIndex());
    QDialog::done(result);
}
