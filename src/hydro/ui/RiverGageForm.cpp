/*
 * Builds the gage window and paints one of three views into a single kept image, which the label
 * shows and Print hands out. A view button sets view_, turns the scale buttons on or off and calls
 * the matching Do method; that method asks src_ for the gage afresh, blanks the image, draws if
 * there is a gage and ends in ShowPicture. RiverGageFormRefresh repeats the drawing for view_ when
 * the selection has changed elsewhere. The Map button and imageFile_ are brought up to date by the
 * graph drawing alone.
 */
#include "hydro/ui/RiverGageForm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTwipsPerPixel = 15;
// Whole division drops the remainder: 1000 twips give 66 pixels, not 66.7.
int Px(int twips)
{
    return twips / kTwipsPerPixel;
}

// The Graph button answers a press of any mouse button (not its access key).
class PressButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void()> OnPress;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QPushButton::mousePressEvent(e);
        if (OnPress)
            OnPress();
    }
};

}  // namespace

RiverGageForm::RiverGageForm(QWidget* owner, QPoint dockedAt, RiverGageFormSource source)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                         Qt::CustomizeWindowHint),
      src_(std::move(source))
{
    setModal(false);
    setWindowTitle(QStringLiteral("River Gage Browser   -   RIGHT-click on River Gage circle to select location"));
    setProperty("helpContextId", 980);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    pictureLabel_ = new QLabel(this);
    pictureLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel_->setAutoFillBackground(true);
    QPalette pal = pictureLabel_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pictureLabel_->setPalette(pal);
    pictureLabel_->setGeometry(Px(120), Px(90), Px(8535), Px(3135));

    column_ = new QWidget(this);
    auto* col = new QVBoxLayout(column_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto* source1 = new QLabel(QStringLiteral("   NOAA  NWS Data"), column_);
    source1->setWordWrap(true);
    col->addWidget(source1);
    auto* graph = new PressButton(QStringLiteral("&Graph"), column_);
    graph->OnPress = [this] { ClickGraph(); };
    graphBtn_ = graph;
    col->addWidget(graphBtn_);
    auto* scaleRow = new QHBoxLayout;
    upBtn_ = new QToolButton(column_);
    downBtn_ = new QToolButton(column_);
    upBtn_->setArrowType(Qt::UpArrow);
    downBtn_->setArrowType(Qt::DownArrow);
    upBtn_->setToolTip(tr("Larger scale"));
    downBtn_->setToolTip(tr("Smaller scale"));
    scaleRow->addWidget(upBtn_);
    scaleRow->addWidget(downBtn_);
    col->addLayout(scaleRow);
    impactsBtn_ = new QPushButton(QStringLiteral("&Impacts"), column_);
    crestsBtn_ = new QPushButton(QStringLiteral("C&rests"), column_);
    mapBtn_ = new QPushButton(QStringLiteral("&Map"), column_);
    printBtn_ = new QPushButton(QStringLiteral("&Print"), column_);
    closeBtn_ = new QPushButton(QStringLiteral("&Close"), column_);
    for (QPushButton* b : {impactsBtn_, crestsBtn_, mapBtn_, printBtn_, closeBtn_}) {
        // A push button in a dialog is auto-default unless told otherwise; with this off, Enter
        // does not press one of them.
        b->setAutoDefault(false);
        col->addWidget(b);
    }
    graphBtn_->setAutoDefault(false);
    col->addStretch(1);
    connect(upBtn_, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(downBtn_, &QToolButton::clicked, this, [this] { ClickDown(); });
    connect(impactsBtn_, &QPushButton::clicked, this, [this] { ClickImpacts(); });
    connect(crestsBtn_, &QPushButton::clicked, this, [this] { ClickCrests(); });
    connect(mapBtn_, &QPushButton::clicked, this, [this] { ClickMap(); });
    connect(printBtn_, &QPushButton::clicked, this, [this] { ClickPrint(); });
    connect(closeBtn_, &QPushButton::clicked, this, [this] { close(); });

    resize(Px(9540), Px(3480));
    move(dockedAt);
    // The image and the Map button must exist before DoRiverGraph, which paints the one and shows
    // or hides the other.
    picture_ = QImage(RiverPictureSize(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    SetScaleButtons(true);
    DoRiverGraph();
}

RiverGageForm::~RiverGageForm() = default;

void RiverGageForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The picture widens with the window and the button column keeps its
    // distance from its right edge; the graph itself is not redrawn.
    const int pictureWidth = std::max(Px(1000), width() - Px(1100));
    // At the starting width of 636 pixels the picture gets 636 - 73 = 563, and the column starts
    // at 8 + 563 + 4 = 575. The floor of 66 pixels keeps the width from going negative in a very
    // narrow window.
    pictureLabel_->setGeometry(Px(120), Px(90), pictureWidth, Px(3135));
    column_->setGeometry(Px(120) + pictureWidth + Px(60), Px(90), Px(840), height() - Px(120));
}

void RiverGageForm::SetScaleButtons(bool enabled)
{
    upBtn_->setEnabled(enabled);
    downBtn_->setEnabled(enabled);
}

void RiverGageForm::ShowPicture()
{
    pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
}

// Blanks the image first, so an early return leaves a white picture and not the previous gage's
// curve. The stamp for the time labels joins the first five and the last two characters of the
// data time: "09/14/06 18" would give "09/14 18".
void RiverGageForm::DoRiverGraph()
{
    const RiverGageRec* g = src_.Gage ? src_.Gage() : nullptr;
    picture_.fill(Qt::white);
    if (!g) {
        ShowPicture();
        return;
    }
    const QString appDir = src_.AppDir ? src_.AppDir() : QString();
    imageFile_ = RiverGageImagePath(appDir, g->NWSId);
    // Settled before the time labels, so a gage with a bad data time still offers its map image.
    mapBtn_->setVisible(!appDir.isEmpty() && QFileInfo(imageFile_).isFile());

    // The time labels first: a data time that makes no date stops the graph.
    if (src_.TimeLabels && !src_.TimeLabels(g->DataTime.left(5) + QLatin1Char(' ') + g->DataTime.right(2), labels_)) {
        ShowPicture();
        return;
    }
    RiverGraphInputs in;
    in.Gage = g;
    in.Slot = src_.Slot ? src_.Slot() : 0;
    in.Labels = &labels_;
    if (src_.AgeHours)
        in.AgeHours = src_.AgeHours(g->DataTime);
    QPainter p(&picture_);
    DrawRiverGraph(p, in, scale_);
    // The painter is ended before the image is copied to the label; the other two views get the
    // same from the block around their painter.
    p.end();
    ShowPicture();
}

void RiverGageForm::DoImpactsInfo()
{
    const RiverGageRec* g = src_.Gage ? src_.Gage() : nullptr;
    picture_.fill(Qt::white);
    if (g) {
        QPainter p(&picture_);
        DrawRiverImpacts(p, *g);
    }
    ShowPicture();
}

void RiverGageForm::DoCrestsInfo()
{
    const RiverGageRec* g = src_.Gage ? src_.Gage() : nullptr;
    picture_.fill(Qt::white);
    if (g) {
        QPainter p(&picture_);
        DrawRiverCrests(p, *g);
    }
    ShowPicture();
}

// The Do methods leave view_ alone, so after a caller draws the crests directly, the next refresh
// goes back to the view of the last button.
void RiverGageForm::RiverGageFormRefresh()
{
    switch (view_) {
        case GraphView:
            DoRiverGraph();
            break;
        case ImpactsView:
            DoImpactsInfo();
            break;
        case CrestsView:
            DoCrestsInfo();
            break;
        default:
            break;
    }
}

void RiverGageForm::ClickGraph()
{
    view_ = GraphView;
    SetScaleButtons(true);
    DoRiverGraph();
}

void RiverGageForm::ClickImpacts()
{
    view_ = ImpactsView;
    // The scale applies to the graph alone; scale_ itself is kept, so Graph comes back at the
    // scale last used.
    SetScaleButtons(false);
    DoImpactsInfo();
}

void RiverGageForm::ClickCrests()
{
    view_ = CrestsView;
    SetScaleButtons(false);
    DoCrestsInfo();
}

void RiverGageForm::ClickUp()
{
    RiverScaleUp(scale_);
    DoRiverGraph();
}

void RiverGageForm::ClickDown()
{
    // A false return from RiverScaleDown beeps if there is a Beep hook; the graph is redrawn
    // either way.
    if (!RiverScaleDown(scale_) && src_.Beep)
        src_.Beep();
    DoRiverGraph();
}

void RiverGageForm::ClickMap()
{
    // Shown only while the image exists; checked again, the file may have gone.
    if (!QFileInfo(imageFile_).isFile() || !src_.ShowMap)
        return;
    src_.ShowMap(imageFile_, this);
}

void RiverGageForm::ClickPrint()
{
    // The image keeps the size from RiverPictureSize, so the print does not depend on how wide the
    // window is.
    if (src_.Print)
        src_.Print(picture_);
}

void RiverGageForm::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
    // The flag is set before the call, so OnClosed runs once at most, even if the window is shown
    // and closed again or the callback closes it.
    if (!closedReported_ && OnClosed) {
        closedReported_ = true;
        OnClosed();
    }
}
