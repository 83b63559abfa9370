/*
 * Shows the attributes of one road segment in read-only boxes beside a picture of its route
 * shield. The constructor creates the labels and boxes from one table of twip positions and sets
 * up an off-screen canvas for the shield. ShowSegment then finds each box by its object name,
 * fills it, redraws the canvas and hands the image to a label. Closing the window notifies the
 * owner through OnClosed.
 */
#include "traffic/ui/ETISBrowseForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "basemap/MapCanvas.h"
#include "core/ui/ResultGrid.h"
#include "traffic/RoadLogos.h"

namespace {

int Px(int twips)
{
    return ResultGrid::TwipsToPixels(twips);
}

struct Control {
    const char* Name;
    const char* Caption;  // labels; null for a text box
    int Left, Top, Width, Height;
};

// The names become object names, and ShowSegment looks the text boxes up by them. A name changed
// here alone raises no error: that box just stops being filled. A null caption makes the entry a
// text box, anything else a label.
const Control kControls[] = {
    {"Label1", "Road Name", 945, 0, 1410, 195},
    {"RoadNameText", nullptr, 945, 225, 2985, 285},
    {"Label10", "Direction", 4095, 0, 825, 195},
    {"DirectionText", nullptr, 4095, 225, 870, 285},
    {"Label2", "Type", 5175, 0, 960, 195},
    {"RoadTypeText", nullptr, 5130, 225, 915, 285},
    {"Label3", "Service Vol", 6075, 0, 915, 195},
    {"ServiceVolText", nullptr, 6165, 225, 735, 285},
    {"Label4", "Official Rte", 7065, 0, 885, 195},
    {"OfficialRteText", nullptr, 7110, 225, 645, 285},
    {"Label9", "Limit", 7965, 0, 420, 240},
    {"SpeedLimitText", nullptr, 7965, 225, 465, 285},
    {"Label5", "Open/Closed", 8505, 0, 1050, 195},
    {"OpenText", nullptr, 8595, 225, 780, 285},
    {"Label8", "I.D. #", 405, 675, 510, 240},
    {"IDText", nullptr, 945, 630, 780, 285},
    {"Label6", "Predicted  Congestion Level", 2250, 675, 2130, 195},
    {"CongestionText", nullptr, 4500, 630, 1005, 285},
    {"Label7", "Predicted  Total Evacuation Traffic", 5895, 675, 2625, 240},
    {"EvacTrafficText", nullptr, 8595, 630, 780, 285},
};

}  // namespace

ETISBrowseForm::ETISBrowseForm(QWidget* owner, QPoint topLeft)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setModal(false);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    setProperty("helpContextId", 900);
    setWindowTitle(QStringLiteral("Evacuation Traffic Info System  (RIGHT-click on road segment for info)"));
    for (const Control& c : kControls) {
        QWidget* w = nullptr;
        if (c.Caption) {
            w = new QLabel(QLatin1String(c.Caption), this);
        } else {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            w = e;
        }
        w->setObjectName(QLatin1String(c.Name));
        w->setGeometry(Px(c.Left), Px(c.Top), Px(c.Width), Px(c.Height));
    }
    logo_ = std::make_unique<MapCanvas>(QSize(Px(kLogoPictureWidthTwips), Px(kLogoPictureHeightTwips)));
    // Takes the window's colour as background so the area around a shield blends into the form.
    // Colour and scale are set before the first Clear, and the picture stays blank until a segment
    // is shown.
    logo_->SetBackColor(FromQColor(palette().color(QPalette::Window)));
    SetLogoPictureScale(*logo_);
    logo_->Clear();
    logoPicture_ = new QLabel(this);
    logoPicture_->setObjectName(QStringLiteral("LogoPicture"));
    // The picture spans 135 to 870 twips across, which keeps it clear of the road name box
    // starting at 945.
    logoPicture_->setGeometry(Px(135), Px(180), Px(kLogoPictureWidthTwips), Px(kLogoPictureHeightTwips));
    logoPicture_->setPixmap(QPixmap::fromImage(logo_->Image()));
    move(topLeft);
    resize(Px(9670), Px(1035));
}

// Defined here because destroying the canvas held by unique_ptr needs the complete MapCanvas type.
ETISBrowseForm::~ETISBrowseForm() = default;

// Returns null when no text box has this name, so callers must test the result.
QLineEdit* ETISBrowseForm::Box(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

const QImage& ETISBrowseForm::LogoImage() const
{
    return logo_->Image();
}

void ETISBrowseForm::ShowSegment(const ETISBrowseTexts& t, const QString& routeType, const QString& routeNumber)
{
    const std::pair<const char*, const QString*> boxes[] = {
        {"RoadNameText", &t.RoadName},       {"DirectionText", &t.Direction},
        {"RoadTypeText", &t.RoadType},       {"ServiceVolText", &t.ServiceVol},
        {"OfficialRteText", &t.OfficialRte}, {"OpenText", &t.Open},
        {"SpeedLimitText", &t.SpeedLimit},   {"CongestionText", &t.Congestion},
        {"EvacTrafficText", &t.EvacTraffic}, {"IDText", &t.ID},
    };
    for (const auto& [name, text] : boxes)
        if (QLineEdit* e = Box(QLatin1String(name)))
            e->setText(*text);
    // The two browse positions select the panel branch, which draws on the second argument; the
    // first only fills the map parameter. That branch clears the picture first, so a route type
    // without a shield leaves it blank instead of showing the previous segment's.
    DrawRoadLogos(*logo_, logo_.get(), routeType, routeNumber, kETISBrowsePosition, kETISBrowsePosition);
    // The copy separates the label's image from the canvas buffer, which the next segment redraws.
    logoPicture_->setPixmap(QPixmap::fromImage(logo_->Image().copy()));
}

void ETISBrowseForm::closeEvent(QCloseEvent* e)
{
    // The flag is set before the callback runs, so a close event raised from inside OnClosed, or a
    // later one, does not report a second time.
    if (!closedReported_) {
        closedReported_ = true;
        if (OnClosed)
            OnClosed();
    }
    QDialog::closeEvent(e);
}
