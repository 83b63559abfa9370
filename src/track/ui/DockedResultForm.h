#pragma once
// What the docked result windows share: they lie over the top of the map
// (placed once, when they open: in the main window's map area, a dozen rows
// high), go back to that height with Up or grow by 1250 twips up to 7500 (or
// the map's bottom) with Down, keep their grid at the
// top and their button strip 750 twips above the bottom edge, and compute
// 100 ms after they open so that they are on screen first.

#include <QDialog>
#include <QHBoxLayout>
#include <QTimer>

#include <functional>
#include <vector>

class QPushButton;
class QProgressBar;
class ResultGrid;

class DockedResultForm : public QDialog {
    Q_OBJECT
    static constexpr int ResultGridPx(int twips) { return (twips + 7) / 15; }

public:
    static constexpr int kCollapsedTwips = 1330;
    static constexpr int kGrowTwips = 1250;
    static constexpr int kMaxTwips = 7500;
    static constexpr int kStripTwips = 750;

    // owner is the main window (may be null in tests); listWindowLeftTwips is
    // the offset of the docked windows from the main window's left edge.
    DockedResultForm(QWidget* owner, int columns, int widthTwips, int listWindowLeftTwips);
    ~DockedResultForm() override;

    ResultGrid* Grid() const { return grid_; }
    QPushButton* UpButton() const { return upBtn_; }
    QPushButton* DownButton() const { return downBtn_; }
    QPushButton* UpdateButton() const { return updateBtn_; }

    // Runs the deferred first computation now (tests; the timer then does nothing).
    void RunPendingCompute();
    void ClickUp();
    void ClickDown();
    // The Update button: collapse, "Re-compute...", compute and load again,
    // restore the height, then AfterUpdate().
    void ClickUpdate();

    // Called when the window closes (the print request goes back to 0).
    std::function<void()> OnClosed;

protected:
    // The window's computation and grid loading.
    virtual void ComputeAndLoad() = 0;
    // After the first computation (timer) and after Update.
    virtual void AfterFirstLoad() {}
    // Widens the window to show every column after the first load, within
    // the map area.
    void WidenToEveryColumn();
    virtual void AfterUpdate() {}
    // The strip of buttons under the grid; subclasses add their controls
    // before Up, Down, Update and the progress bar.
    QHBoxLayout* Strip() const { return strip_; }
    QProgressBar* Progress() const { return progress_; }
    void FinishStrip();
    // Adds a gap, "Scan:" and the All and Local buttons to the strip; the
    // caller connects them.
    void AddScanButtons(QPushButton*& all, QPushButton*& local);
    // The button of the scan in use is white, the other grey.
    static void PaintScanButtons(QPushButton* all, QPushButton* local, bool localOnly);

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Layout();
    // Docks the window in its owner's map area for its present caption.
    void PlaceForTitle();
    ResultGrid* grid_ = nullptr;
    QWidget* stripHost_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    QPushButton* upBtn_ = nullptr;
    QPushButton* downBtn_ = nullptr;
    QPushButton* updateBtn_ = nullptr;
    QProgressBar* progress_ = nullptr;
    // The opening height and the tallest Down reaches, in pixels.
    int openHeight_ = ResultGridPx(kCollapsedTwips);
    int maxHeight_ = ResultGridPx(kMaxTwips);
    // The client size asked of the dock area (0 x 0: the window is not
    // docked in a map area).
    int dockWidth_ = 0;
    int dockHeight_ = 0;
    QTimer timer_;
    bool computed_ = false;
    bool closedReported_ = false;
};
