#pragma once
// The river gage browser: the modeless window of the river gage display
// that shows the gage picked on the map as its stage graph (DoRiverGraph),
// its impact statements (DoImpactsInfo) or its crests and low-water marks
// (DoCrestsInfo), with buttons to switch the view, step the graph's scale,
// open the gage's map image, print the picture and close.
//
// Public entry points other windows rely on (keep them stable):
// DoRiverGraph, DoCrestsInfo, DoImpactsInfo, RiverGageFormRefresh, View(),
// Picture() and the scale state. The window reads the selected gage through
// its source on every drawing; it never changes the gage records.

#include <functional>
#include <optional>

#include <QDialog>
#include <QImage>

#include "hydro/GageTimeLabels.h"
#include "hydro/RiverGageGraph.h"
#include "hydro/RiverState.h"

class QLabel;
class QPushButton;
class QToolButton;

struct RiverGageFormSource {
    // The gage to show (SelRiverGage) and its slot; null when none is selected.
    std::function<const RiverGageRec*()> Gage;
    std::function<int()> Slot;
    // GetGageTimes for a data-time text: fills labels; false on a bad stamp
    // (the message was shown), which ends the graph.
    std::function<bool(const QString& stamp, GageTimeLabels& labels)> TimeLabels;
    // Whole hours from a data time to now (GageDataAgeHours with the clock).
    std::function<std::optional<int>(const QString& dataTime)> AgeHours;
    // The program folder, for the gage map images.
    std::function<QString()> AppDir;
    std::function<void()> Beep;
    // "&Print": the picture as it stands goes to the print options dialog.
    std::function<void(const QImage& picture)> Print;
    // "&Map": shows the image file modally over the browser.
    std::function<void(const QString& imageFile, QWidget* owner)> ShowMap;
};

class RiverGageForm : public QDialog {
    Q_OBJECT
public:
    enum View { GraphView = 1, ImpactsView = 2, CrestsView = 3 };

    // owner: the main window (may be null in tests). dockedAt: the top-left
    // corner in screen pixels where the docked result windows stand.
    RiverGageForm(QWidget* owner, QPoint dockedAt, RiverGageFormSource source);
    ~RiverGageForm() override;

    void DoRiverGraph();
    void DoImpactsInfo();
    void DoCrestsInfo();
    // Redraws the view shown for the gage now selected.
    void RiverGageFormRefresh();

    // The buttons as the user presses them.
    void ClickGraph();
    void ClickImpacts();
    void ClickCrests();
    void ClickUp();
    void ClickDown();
    void ClickMap();
    void ClickPrint();

    int CurrentView() const { return view_; }
    const RiverGraphScale& Scale() const { return scale_; }
    // The kept picture (what printing and saving use).
    const QImage& Picture() const { return picture_; }
    // GageImageFile: the map image of the last graph's gage.
    const QString& GageImageFile() const { return imageFile_; }
    QPushButton* MapButton() const { return mapBtn_; }
    QToolButton* UpButton() const { return upBtn_; }
    QToolButton* DownButton() const { return downBtn_; }

    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShowPicture();
    void SetScaleButtons(bool enabled);
    QPixmap Blank() const;

    RiverGageFormSource src_;
    int view_ = GraphView;
    RiverGraphScale scale_;
    GageTimeLabels labels_ = MakeGageTimeLabels(GageStampKind::River);
    QImage picture_;
    QString imageFile_;
    QLabel* pictureLabel_ = nullptr;
    QWidget* column_ = nullptr;
    QPushButton* graphBtn_ = nullptr;
    QToolButton* upBtn_ = nullptr;
    QToolButton* downBtn_ = nullptr;
    QPushButton* impactsBtn_ = nullptr;
    QPushButton* crestsBtn_ = nullptr;
    QPushButton* mapBtn_ = nullptr;
    QPushButton* printBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
    bool closedReported_ = false;
};
