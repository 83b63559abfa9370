#pragma once
// "Tide Browser": the docked window of the NOAA tide gage last picked on the
// map. It shows the gage's graph and, for one selected hour, the observed
// and predicted levels, their difference and the local time; the picture
// buttons change the vertical scale and the time frame, the mouse and the
// arrow keys move the selected hour. Modeless, owned by the main window.

#include <functional>

#include <QDialog>
#include <QImage>

#include "hydro/NOAATideGraph.h"

class QLineEdit;
class QPushButton;
class QWidget;

struct NOAATideFormHooks {
    // Loads the gage data when they are not loaded yet.
    std::function<void()> LoadNOAATideDataIfNeeded;
    // Draws the graph of the selected gage on the painter with the
    // browser's state (DoNOAATideGraph with the program's inputs).
    std::function<bool(QPainter&, QSize, NOAATideBrowserState&, NOAATideValueTexts&)> Draw;
    // The print dialog for the graph picture.
    std::function<void(const QImage&)> Print;
    // Screen position of the docked windows' top-left corner.
    std::function<QPoint()> DockedTopLeft;
};

class NOAATideForm : public QDialog {
    Q_OBJECT
public:
    // owner may be null in tests.
    NOAATideForm(QWidget* owner, NOAATideFormHooks hooks);

    // Draws the graph from the start (every button, key and click does; the
    // constructor draws the first).
    void DoNOAATideGraph();
    // A drawing succeeded since the window was made: the picture shows a
    // gage's graph.
    bool HasGraph() const { return hasGraph_; }
    void NOAATideFormRefresh() { DoNOAATideGraph(); }

    void ClickLower();
    void ClickHigher();
    void ClickLonger();
    void ClickShorter();
    // A click on the canvas at x (hundredths of its width).
    void ClickCanvasAt(double xHundredths);
    void PressKey(int key);  // Qt::Key_Left / Qt::Key_Right; any key redraws
    void ClickPrint();

    const NOAATideBrowserState& State() const { return st_; }
    NOAATideBrowserState& State() { return st_; }
    const QImage& Picture() const { return picture_; }
    QLineEdit* ObsTideText() const { return obs_; }
    QLineEdit* PredictedTideText() const { return pred_; }
    QLineEdit* ResidualText() const { return residual_; }
    QLineEdit* TimeText() const { return time_; }
    QPushButton* HigherBtn() const { return higher_; }
    QPushButton* LowerBtn() const { return lower_; }
    QPushButton* ShorterTFBtn() const { return shorter_; }
    QPushButton* LongerTFBtn() const { return longer_; }
    QWidget* Canvas() const { return canvas_; }

    std::function<void()> OnClosed;

    // Escape closes the window like its Close button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NOAATideFormHooks hooks_;
    NOAATideBrowserState st_;
    NOAATideValueTexts texts_;
    QImage picture_;
    bool hasGraph_ = false;
    QWidget* canvas_ = nullptr;
    QLineEdit* obs_ = nullptr;
    QLineEdit* pred_ = nullptr;
    QLineEdit* residual_ = nullptr;
    QLineEdit* time_ = nullptr;
    QPushButton* higher_ = nullptr;
    QPushButton* lower_ = nullptr;
    QPushButton* shorter_ = nullptr;
    QPushButton* longer_ = nullptr;
};
