/*
 * Lists the wind forecast of one place hour by hour, with timeline entries between the hours when
 * switched on. Each load has the source compute for the picked point or the chosen county, then
 * rebuilds caption and rows from the shared track state. The timeline switch lives in that shared
 * state, and timelineOn_ is a copy refreshed from it before use. Hour rows carry their hour as
 * record index and timeline rows carry -1, which is how an hour is found again in the grid.
 */
#include "track/ui/TimingSingleLocForm.h"

#include <QProgressBar>
#include <QPushButton>

#include "core/ui/ResultGrid.h"
#include "track/ui/TrackRowColours.h"

TimingSingleLocForm::TimingSingleLocForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source,
                                         SingleLocPlace place)
    : DockedResultForm(owner, 8, 9670, listWindowLeftTwips), src_(std::move(source)), place_(std::move(place))
{
    setWindowTitle(QString());
    Grid()->SetColumns(
        {QStringLiteral("Date/Time (hr)"), QStringLiteral("Wind Speed"), QStringLiteral("From Direction"),
         QStringLiteral("34kt distance"), QStringLiteral("50kt distance"), QStringLiteral("64kt distance"),
         QStringLiteral("Eye distance"), QStringLiteral("Hour ")},
        {1700, 1200, 1300, 1100, 1100, 1100, 1200, 500});
    timelineBtn_ = new QPushButton(tr("Timeline Off"), this);
    Strip()->addWidget(timelineBtn_);
    FinishStrip();
    Progress()->setRange(0, 72);
    // Decided once per window: entries added to the timeline later do not enable the button here.
    const bool hasTimeline = src_.Timeline && !src_.Timeline().empty();
    timelineBtn_->setEnabled(hasTimeline);
    connect(timelineBtn_, &QPushButton::clicked, this, &TimingSingleLocForm::ToggleTimeline);
    // Each opening starts without the timeline rows.
    if (src_.SetTimelineOn)
        src_.SetTimelineOn(false);
    setCursor(Qt::WaitCursor);
}

void TimingSingleLocForm::ComputeAndLoad()
{
    // Asked for again at each compute, so a changed selection takes effect on the next one. A
    // picked point has no such callback and passes -1.
    const int county = place_.CountyIdx ? place_.CountyIdx() : -1;
    if (src_.ComputeSingleLoc)
        src_.ComputeSingleLoc(place_.AtPick, place_.PickLat, place_.PickLon, county);
    LoadSingleLocIntoGrid();
}

void TimingSingleLocForm::LoadSingleLocIntoGrid()
{
    const QString name = src_.StormName ? src_.StormName() : QString();
    const int advy = src_.AdvyNumber ? src_.AdvyNumber() : 0;
    if (place_.AtPick) {
        setWindowTitle(SingleLocCaptionAtPoint(name, advy, place_.PickLat, place_.PickLon));
    } else {
        const std::span<const CountyRec> counties = src_.Counties ? src_.Counties() : std::span<const CountyRec>{};
        const std::span<const StateRec> states = src_.States ? src_.States() : std::span<const StateRec>{};
        const int idx = place_.CountyIdx ? place_.CountyIdx() : -1;
        // Two blanks hold the place of the postal code when the county or its state is outside its
        // table. An index of -1 thus gives a caption without a place name and reads nothing out of
        // range.
        QString postal = QStringLiteral("  ");
        QString county;
        if (idx >= 0 && static_cast<size_t>(idx) < counties.size()) {
            const CountyRec& c = counties[static_cast<size_t>(idx)];
            county = c.CountyName;
            if (c.StateIdx >= 0 && static_cast<size_t>(c.StateIdx) < states.size())
                postal = states[static_cast<size_t>(c.StateIdx)].PostalCode;
        }
        setWindowTitle(SingleLocCaptionForCounty(name, advy, postal, county));
    }
    // The switch is shared with the evacuation single-place list, which
    // clears it when it opens; the rows follow the shared value.
    if (src_.Track && src_.SetTimelineOn)
        timelineOn_ = src_.Track().TimelineOn != 0;
    std::vector<TimelineRowItem> timeline;
    if (timelineOn_ && src_.Timeline)
        timeline = src_.Timeline();
    // A named local, because ts refers to it for the rest of the method when the source has no
    // track state.
    const TrackState empty;
    const TrackState& ts = src_.Track ? src_.Track() : empty;
    const std::vector<GridRow> rows = SingleLocRows(ts, src_.Times ? src_.Times() : HourlyTimeView{}, timeline);
    ResultGrid& g = *Grid();
    // One spare row after the last written, as the list has always ended.
    g.SetRowCount(static_cast<int>(rows.size()) + 2);
    int hour = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        PutGridRow(g, r, rows[i]);
        // Only hour rows advance the counter. Hour 0, a timeline entry and hour 1 in rows 1 to 3
        // get the record indexes 0, -1 and 1. This relies on the hour rows arriving in order from
        // 0 without gaps.
        const bool isHour = rows[i].Class != RowClass::Timeline;
        g.SetRecordIndex(r, isHour ? hour : -1);
        if (isHour)
            Progress()->setValue(std::min(72, hour++));
    }
    // The spare row is reset by hand because its number may have held data before: when 78 rows
    // shrink to 73, it moves from row 79 to row 74.
    g.SetRowColours(static_cast<int>(rows.size()) + 1, Qt::black, ResultGrid::PlainBack());
    for (int c = 0; c < g.columnCount(); ++c)
        g.SetTextMatrix(static_cast<int>(rows.size()) + 1, c, QString());
    unsetCursor();
    Progress()->hide();
}

// A linear search from row 1. Row 0 is the heading, so 0 is free to mean not found, and the -1 of
// timeline rows matches no real hour.
int TimingSingleLocForm::HourRowOf(int hour) const
{
    for (int r = 1; r < Grid()->RowCount(); ++r)
        if (Grid()->RecordIndex(r) == hour)
            return r;
    return 0;
}

void TimingSingleLocForm::ToggleTimeline()
{
    ClickUp();
    // Read again before flipping, since another list may have changed the shared switch in the
    // meantime. Flipping a stale copy could leave the setting as it was.
    if (src_.Track && src_.SetTimelineOn)
        timelineOn_ = src_.Track().TimelineOn != 0;
    timelineOn_ = !timelineOn_;
    if (src_.SetTimelineOn)
        src_.SetTimelineOn(timelineOn_);
    timelineBtn_->setText(timelineOn_ ? tr("Timeline ON") : tr("Timeline Off"));
    Grid()->ShowPlaceholder(QStringLiteral("Re-compute..."));
    ComputeAndLoad();
    Grid()->SetCurrentRow(1);
    Grid()->setFocus();
}

void TimingSingleLocForm::AfterUpdate()
{
    Grid()->SetCurrentRow(1);
    Grid()->setFocus();
}
