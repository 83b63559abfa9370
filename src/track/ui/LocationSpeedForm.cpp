/*
 * Fills a docked seven-column table with the positions, speeds, winds and pressures of a storm.
 * All data comes through the optional callbacks of the window source given to the constructor. A
 * refresh first has the source compute the statistics and then reads the finished rows back, so
 * the compute has to stay ahead of the load.
 */
#include "track/ui/LocationSpeedForm.h"

#include <QProgressBar>
#include <QPushButton>

#include "core/ui/ResultGrid.h"
#include "track/ui/TrackRowColours.h"

LocationSpeedForm::LocationSpeedForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source)
    : DockedResultForm(owner, 7, 9670, listWindowLeftTwips), src_(std::move(source))
{
    setWindowTitle(tr("Location/Speed/Stats Table"));
    Grid()->SetColumns(
        {QStringLiteral("Date/Time "), QStringLiteral("Data From.."), QStringLiteral("Lat."), QStringLiteral("Lon."),
         QStringLiteral("Implied Speed"), QStringLiteral("Maximum Wind"), QStringLiteral("Pressure")},
        {1700, 1200, 800, 1000, 1700, 1600, 1200});
    graphBtn_ = new QPushButton(tr("Graph "), this);
    Strip()->addWidget(graphBtn_);
    FinishStrip();
    connect(graphBtn_, &QPushButton::clicked, this, [this] {
        if (OnGraph)
            OnGraph();
    });
}

void LocationSpeedForm::ComputeAndLoad()
{
    if (src_.ComputeLocationSpeed)
        src_.ComputeLocationSpeed();
    LoadLocationSpeedIntoGrid();
}

void LocationSpeedForm::LoadLocationSpeedIntoGrid()
{
    // A callback that is not set counts as no data: the table then has no data rows and the
    // caption gets an empty name and number 0.
    const std::vector<GridRow> rows = src_.LocationSpeedRows ? src_.LocationSpeedRows() : std::vector<GridRow>{};
    const QString name = src_.StormName ? src_.StormName() : QString();
    setWindowTitle(LocationSpeedCaption(name, src_.AdvyNumber ? src_.AdvyNumber() : 0));
    ResultGrid& g = *Grid();
    // The maximum is kept at 1 or more because QProgressBar treats a range of 0 to 0 as a busy
    // indicator.
    Progress()->setRange(0, std::max<int>(1, static_cast<int>(rows.size())));
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        PutGridRow(g, static_cast<int>(i) + 1, rows[i]);
        g.SetRecordIndex(static_cast<int>(i) + 1, static_cast<int>(i) + 1);
        Progress()->setValue(static_cast<int>(i) + 1);
    }
    listed_ = static_cast<int>(rows.size());
    Progress()->hide();
}

void LocationSpeedForm::AfterUpdate()
{
    Grid()->SetCurrentRow(1);
    Grid()->setFocus();
}
