/*
 * Builds fixed-size floating tool dialogs from a static table measured in twips, and stacks them
 * on the screen by their window frames. The constructor looks up its bar's entry, makes one group
 * box per frame and puts each button in the box that its frame index names. Stacking places and
 * shows the bars from top to bottom, then moves the owner's other windows out from under them. If
 * a bar has no window manager frame yet, the stacking is repeated later with the same arguments.
 */
#include "mainwindow/ui/FloatingToolBars.h"

#include <QApplication>
#include <QGroupBox>

#include <algorithm>

#include "core/ui/ListDock.h"
#include "mainwindow/ui/ToolButton.h"

namespace {

// Converts at 15 twips to the pixel, which is 96 pixels to the inch. Adding 7 rounds a
// non-negative length to the nearest pixel: 7 twips give 14 / 15 = 0, 8 give 15 / 15 = 1, and 465
// give 31.
int Px(int twips)
{
    return (twips + 7) / 15;
}

QRect TwipRect(int l, int t, int w, int h)
{
    return QRect(Px(l), Px(t), Px(w), Px(h));
}

// Measured in twips from the dialog's top-left corner. The name becomes the group box's object
// name.
struct FrameDef {
    const char* name;
    const char* caption;
    int left, top, width, height;
};
// The position is relative to the frame, not to the dialog, because the frame is the button's
// parent.
struct ButtonDef {
    int frame;  // index into the bar's frames
    const char* control;
    const char* tip;
    bool checkable;
    int left, top, width, height;
};
// Width and height are the client size, without the window manager's frame.
struct BarDef {
    const char* caption;
    int width, height;
    std::vector<FrameDef> frames;
    std::vector<ButtonDef> buttons;
};

// Bar numbers start at 1 and are clamped, so 0 gives the first entry and 4 the third. The table is
// static, so the returned reference stays valid after the call.
const BarDef& Def(int bar)
{
    static const BarDef kBars[3] = {
        {"Storm",
         1605,
         1605,
         {{"Frame1", " Move -", 0, 0, 1605, 780}, {"Frame2", "Change - ", 0, 780, 1605, 795}},
         {{0, "BackwardBtn", "Move Back 1 Hr / Rgt= Back 6 Hours", false, 60, 240, 465, 465},
          {0, "ForewardBtn", "Move Ahead 1Hr /Rgt=Ahead 6Hr", false, 570, 240, 465, 465},
          {0, "AnimateBtn", "", true, 1080, 240, 465, 465},
          {1, "OpenStormFileBtn", "Load Storm File / Rgt=Load as Overlay", false, 90, 225, 465, 510},
          {1, "EarlierAdvyBtn", "Previous  Advisory /Rgt= -3", false, 630, 240, 435, 495},
          {1, "LaterAdvyBtn", "Next Advisory /Rgt=+3", false, 1110, 240, 435, 495}}},
        {"Display ",
         1605,
         2025,
         {{"Frame3", "Map -", 0, 30, 1605, 1200}, {"Frame4", "Display Mode.....", 0, 1230, 1605, 765}},
         {{0, "ZoomFullBtn", "Full Extent Map /Rgt=Local Map", false, 90, 210, 435, 435},
          {0, "ZoomOutBtn", "Zoom OUT /Rgt=OUT+", false, 600, 210, 435, 435},
          {0, "DefaultCursorBtn", "Area Selection: Click map+drag to zoom / Rgt click = map menu", true, 1110, 210, 405,
           435},
          {0, "ZoomToEyeBtn", "Zoom To Storm /Rgt=Zoom Close", false, 90, 690, 435, 435},
          {0, "ZoomInBtn", "Zoom IN /Rgt=IN+", false, 600, 690, 435, 435},
          {0, "PanToolBtn", "Pan Tool / Rgt click on map= map menu", true, 1110, 720, 405, 405},
          {1, "WindSwathBtn", "Hurricane Center Forecast Wind Swath", true, 90, 240, 435, 435},
          {1, "ErrorSwathBtn", "Average Error Swath / Rgt = Error Plus Winds", true, 600, 240, 435, 435},
          {1, "SingleTrackBtnon", "Single Track Plot / Rgt= Briefing Display", true, 1110, 240, 435, 435}}},
        {"Other",
         1605,
         1185,
         {{"OtherFrame", "", 0, -30, 1605, 1200}},
         {{0, "HPCRainBtn", "HPC Rain Forecast Toggle  / Rgt = Next Day", true, 90, 180, 435, 435},
          {0, "StatsBtn", "Toggle Storm Stats Graph / Rgt= Stats Table", true, 600, 180, 435, 435},
          {0, "DownloadBtn", "Auto-Download Latest / Rgt= Specify Your Downloads ", true, 1110, 180, 435, 435},
          {0, "FloodModeBtn", "Toggle NWS Flood Outlook / Rgt=Toggle NWS River Gages", true, 90, 660, 435, 435},
          {0, "LabelBtn", "Toggle Storm Plot Labeling / Rgt=Label Setup", true, 600, 660, 435, 435},
          {0, "TextViewBtn", "Advisory Text Viewer / Rgt=Full Height Viewer", true, 1110, 660, 435, 435}}}};
    return kBars[std::clamp(bar, 1, 3) - 1];
}

}  // namespace

QSize FloatingToolBar::DesignSizeTwips(int bar)
{
    const BarDef& d = Def(bar);
    return QSize(d.width, d.height);
}

// Qt's parent ownership deletes the boxes and buttons with the dialog; buttons_ only points at
// them. CustomizeWindowHint switches off the default title bar hints, leaving those listed.
FloatingToolBar::FloatingToolBar(int bar, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint), bar_(bar)
{
    const BarDef& d = Def(bar);
    setObjectName(QStringLiteral("FloatingToolBar%1").arg(bar));
    setWindowTitle(QLatin1String(d.caption));
    setModal(false);
    setFixedSize(Px(d.width), Px(d.height));
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    std::vector<QGroupBox*> frames;
    for (const FrameDef& f : d.frames) {
        auto* box = new QGroupBox(QLatin1String(f.caption), this);
        box->setObjectName(QLatin1String(f.name));
        box->setGeometry(TwipRect(f.left, f.top, f.width, f.height));
        frames.push_back(box);
    }
    // b.frame indexes frames without a check, so the boxes must be made first, in table order, and
    // each index must be below the bar's number of frames.
    for (const ButtonDef& b : d.buttons) {
        auto* t = new ToolButton(QLatin1String(b.control), QLatin1String(b.tip), b.checkable,
                                 frames[static_cast<size_t>(b.frame)]);
        t->setGeometry(TwipRect(b.left, b.top, b.width, b.height));
        buttons_.push_back(t);
    }
}

namespace {

// The windows of owner that the bars' frames cover go to the dock area's
// left edge, right of the bars, as wide as the area lets them.
void MoveClearOfBars(const std::vector<QPointer<FloatingToolBar>>& bars, QWidget* owner)
{
    const QRect area = DockedListAreaOf(owner);
    if (area.isEmpty())
        return;
    // Skips hidden windows, windows whose direct parent is not owner, the bars themselves and
    // modal dialogs.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->parentWidget() != owner || qobject_cast<FloatingToolBar*>(w) || w->isModal())
            continue;
        const QRect frame = FrameRectOf(w);
        const bool covered = std::any_of(bars.begin(), bars.end(), [&](const QPointer<FloatingToolBar>& b) {
            return b && b->isVisible() && FrameRectOf(b).intersects(frame);
        });
        if (!covered)
            continue;
        // QRect::right() is left + width - 1, hence the + 1. The frame's extra width is taken off
        // because resize() sets the client size: an area 800 wide and a frame 8 wider than its
        // client leave room for 792.
        const int room = area.right() + 1 - area.left() - (frame.width() - w->width());
        // A window that cannot shrink to the room keeps its width and is still moved. The max
        // keeps the width at 1 when room is 0.
        if (w->width() > room && w->minimumWidth() <= room)
            w->resize(std::max(1, room), w->height());
        PlaceFrameAt(w, QPoint(area.left(), frame.top()));
    }
}

}  // namespace

// Each bar's top comes from the measured frame of the one before it, so placing, showing and
// measuring must stay in this order. Bars already deleted are null and take up no space.
void StackFloatingToolBars(const std::vector<QPointer<FloatingToolBar>>& bars, QPoint firstFrame, QWidget* owner)
{
    int top = firstFrame.y();
    bool allFramed = true;
    for (const QPointer<FloatingToolBar>& tb : bars) {
        if (!tb)
            continue;
        PlaceFrameAt(tb, QPoint(firstFrame.x(), top));
        if (!tb->isVisible())
            tb->show();
        // bottom() is the last row inside the frame: a frame at 100 that is 150 high ends at 249,
        // and the next starts at 250.
        top = FrameRectOf(tb).bottom() + 1;
        allFramed = allFramed && IsFramed(tb);
    }
    MoveClearOfBars(bars, owner);
    if (allFramed)
        return;
    // Stacked again once the last of them is framed: a bar framed taller or
    // shorter than foreseen would stand over the next or leave a gap.
    QPointer<QWidget> guard(owner);
    // The callback holds copies of the guarded pointers, so bars or an owner deleted while it
    // waits are noticed instead of being used.
    for (const QPointer<FloatingToolBar>& tb : bars)
        if (tb && !IsFramed(tb))
            WhenFramed(tb, [bars, firstFrame, guard] {
                // With several bars waiting, a callback that finds another still unframed does
                // nothing. The pass started once all are framed returns early and registers no
                // more callbacks.
                const bool ready = std::all_of(bars.begin(), bars.end(),
                                               [](const QPointer<FloatingToolBar>& b) { return !b || IsFramed(b); });
                if (ready && guard)
                    StackFloatingToolBars(bars, firstFrame, guard);
            });
}
