/*
 * Keeps one tide gage's graph as an image in memory and lets buttons, clicks and arrow keys change
 * how it is drawn. An input alters the shared browser state, then DoNOAATideGraph loads the data,
 * has the Draw hook paint the image, copies the value texts to the boxes and repaints the canvas.
 * Draw takes that state by reference, so it can write back to it; the click handler relies on its
 * hour width, which nothing here sets. An empty hook just skips its step.
 */
#include "hydro/ui/NOAATideForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/NumberText.h"
#include "core/ui/FormTwips.h"

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

// Left and right edges of the plot in hundredths of the canvas width, the unit ClickCanvasAt
// takes.
constexpr double kPlotLeft = 7, kPlotRight = 92;

// The graph canvas: shows the kept picture.
class GraphCanvas : public QWidget {
public:
    GraphCanvas(QWidget* parent, const QImage& picture) : QWidget(parent), picture_(picture)
    {
        // A plain QWidget takes no focus from a click or Tab, and the arrow keys reach the event
        // filter only while the canvas has the focus.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, picture_);
    }

private:
    // Refers to the form's own image, so after a redraw update() is enough to show it; the form
    // must not paint the canvas once that image is gone.
    const QImage& picture_;
};

}  // namespace

NOAATideForm::NOAATideForm(QWidget* owner, NOAATideFormHooks hooks) : QDialog(owner), hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Tide Browser   -   RIGHT-click on Tide Gage circle to select location"));
    setProperty("helpContextId", 990);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setModal(false);
    resize(formtwips::Px(9540), formtwips::Px(3900));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    picture_ = QImage(kNOAAPictureWidth, kNOAAPictureHeight, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    canvas_ = new GraphCanvas(this, picture_);
    canvas_->setObjectName(QStringLiteral("NOAATidePicture"));
    canvas_->setGeometry(Twips(90, 60, 9345, 3135));
    // Clicks and keys of the canvas are handled in the form's eventFilter, as GraphCanvas itself
    // only paints.
    canvas_->installEventFilter(this);

    auto label = [this](const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        return l;
    };
    // The data label takes its text's width: the room to the time box beside
    // it holds the text whole in the desktop font, where its twip box alone
    // shows "NOAA  NO".
    QLabel* source = label(QStringLiteral("   NOAA  NOS Data"), Twips(630, 3300, 795, 435));
    source->resize(std::max(source->width(), source->sizeHint().width()), source->height());
    auto box = [this](const QString& caption, int left, int width) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(Twips(left, 3270, width, 210));
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setGeometry(Twips(left, 3480, width, 285));
        return e;
    };
    time_ = box(QStringLiteral("Selected Time"), 2250, 1095);
    obs_ = box(QStringLiteral("Observed"), 3480, 615);
    pred_ = box(QStringLiteral("Predicted"), 4320, 615);
    residual_ = box(QStringLiteral("Residual"), 5220, 615);
    label(QStringLiteral("Scale"), Twips(6420, 3270, 600, 210));
    label(QStringLiteral("Time Frame"), Twips(7140, 3270, 900, 210));
    auto button = [this](const QString& text, QRect r, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(r);
        b->setToolTip(tip);
        return b;
    };
    higher_ = button(QStringLiteral("\u2195"), Twips(6300, 3510, 345, 285), QStringLiteral("Taller curves"));
    lower_ = button(QStringLiteral("\u2194"), Twips(6720, 3510, 375, 285), QStringLiteral("Flatter curves"));
    shorter_ = button(QStringLiteral("-"), Twips(7260, 3510, 315, 315), QStringLiteral("Shorter time frame"));
    longer_ = button(QStringLiteral("+"), Twips(7620, 3510, 315, 315), QStringLiteral("Longer time frame"));
    auto* print = button(QStringLiteral("&Print"), Twips(8220, 3480, 525, 285), {});
    auto* close = button(QStringLiteral("&Close"), Twips(8880, 3480, 585, 285), {});
    connect(higher_, &QPushButton::clicked, this, &NOAATideForm::ClickHigher);
    connect(lower_, &QPushButton::clicked, this, &NOAATideForm::ClickLower);
    connect(shorter_, &QPushButton::clicked, this, &NOAATideForm::ClickShorter);
    connect(longer_, &QPushButton::clicked, this, &NOAATideForm::ClickLonger);
    connect(print, &QPushButton::clicked, this, &NOAATideForm::ClickPrint);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    if (hooks_.DockedTopLeft)
        move(hooks_.DockedTopLeft());
    // The starting state must be set before the first drawing, which passes it to Draw. From a
    // cursor of -1 the first right arrow leads to hour index 0.
    st_.TimeFrameStep = 6;
    st_.ScaleFactor = 2;
    st_.TimeCursor = -1;
    DoNOAATideGraph();
}

void NOAATideForm::DoNOAATideGraph()
{
    if (hooks_.LoadNOAATideDataIfNeeded)
        hooks_.LoadNOAATideDataIfNeeded();
    if (hooks_.Draw) {
        QPainter p(&picture_);
        // A failed drawing leaves hasGraph_ as it was, so once true it stays true for the life of
        // the window.
        if (hooks_.Draw(p, picture_.size(), st_, texts_))
            hasGraph_ = true;
    }
    obs_->setText(texts_.Obs);
    pred_->setText(texts_.Predicted);
    residual_->setText(texts_.Residual);
    time_->setText(texts_.Time);
    canvas_->update();
    // A clicked button has taken the focus; giving it back lets the arrow keys work at once. The
    // constructor's call skips this because the window is not shown yet.
    if (isVisible())
        canvas_->setFocus();
}

// A larger factor means flatter curves. Five clicks from 2 reach the limit of 3, where the button
// goes off; ClickHigher turns it on again.
void NOAATideForm::ClickLower()
{
    st_.ScaleFactor = static_cast<float>(st_.ScaleFactor + 0.2f);
    if (st_.ScaleFactor > 1)
        higher_->setEnabled(true);
    if (st_.ScaleFactor >= 3) {
        st_.ScaleFactor = 3;
        lower_->setEnabled(false);
    }
    DoNOAATideGraph();
}

// Mirrors ClickLower down to a limit of 1. The clamp also removes the rounding error that repeated
// float steps of 0.2 build up.
void NOAATideForm::ClickHigher()
{
    st_.ScaleFactor = static_cast<float>(st_.ScaleFactor - 0.2f);
    if (st_.ScaleFactor < 3)
        lower_->setEnabled(true);
    if (st_.ScaleFactor <= 1) {
        st_.ScaleFactor = 1;
        higher_->setEnabled(false);
    }
    DoNOAATideGraph();
}

void NOAATideForm::ClickLonger()
{
    st_.TimeFrameStep += 2;
    if (st_.TimeFrameStep > 6)
        shorter_->setEnabled(true);
    // The last step is shorter: 6, 8, 10, 12, then 14 is cut to 13.
    if (st_.TimeFrameStep > 12) {
        st_.TimeFrameStep = 13;
        longer_->setEnabled(false);
    }
    DoNOAATideGraph();
}

void NOAATideForm::ClickShorter()
{
    // Undoes the cut of ClickLonger, so that 13 goes back to 12 and not to 11, and the way down
    // uses the same even steps.
    if (st_.TimeFrameStep == 13)
        st_.TimeFrameStep = 14;
    st_.TimeFrameStep -= 2;
    longer_->setEnabled(true);
    if (st_.TimeFrameStep <= 6) {
        st_.TimeFrameStep = 6;
        shorter_->setEnabled(false);
    }
    DoNOAATideGraph();
}

void NOAATideForm::ClickCanvasAt(double x)
{
    // Without a positive hour width the division below has no meaning, so the click is ignored.
    if (st_.HourWidth <= 0)
        return;
    // With an hour width of 2, x = 20 gives 13 / 2 = 6.5, which rounds half to even to 6, so the
    // cursor becomes 5. Results below 0 become 0.
    int cursor = static_cast<int>(RoundHalfEven((x - kPlotLeft) / st_.HourWidth)) - 1;
    st_.TimeCursor = cursor < 0 ? 0 : cursor;
    // A click in the margins still moves the stored cursor, but it shows only at the next redraw.
    if (x > kPlotLeft && x < kPlotRight)
        DoNOAATideGraph();
}

// The left arrow stops at 0 and leaves -1 alone. The right arrow has no upper limit here.
void NOAATideForm::PressKey(int key)
{
    if (key == Qt::Key_Right)
        ++st_.TimeCursor;
    else if (key == Qt::Key_Left && st_.TimeCursor > 0)
        --st_.TimeCursor;
    DoNOAATideGraph();
}

void NOAATideForm::ClickPrint()
{
    if (hooks_.Print)
        hooks_.Print(picture_);
    if (isVisible())
        canvas_->setFocus();
}

bool NOAATideForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // Pixels become hundredths of the width: 150 on a canvas 600 wide gives 25.
            ClickCanvasAt(m->position().x() * 100.0 / canvas_->width());
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            PressKey(static_cast<QKeyEvent*>(event)->key());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NOAATideForm::reject()
{
    // QDialog::reject only hides the window and sends no close event, so close() must follow for
    // closeEvent to run OnClosed.
    QDialog::reject();
    close();
}

void NOAATideForm::closeEvent(QCloseEvent* event)
{
    // OnClosed must not delete the form, because the base handler still runs on it afterwards.
    if (OnClosed)
        OnClosed();
    QDialog::closeEvent(event);
}
