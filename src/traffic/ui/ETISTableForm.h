#pragma once
// What the six ETIS table windows share: a strip 9670 twips wide over the
// top of the map holding one grid and, under it, a band of buttons that open
// the five other tables, with Down (1250 twips taller, at most 7500) and Up
// (back to the collapsed height) at its right end. The grid starts with its
// header row and one empty data row; rows come from the table's filler.
//
// The window does no file work and changes no program state itself: the
// navigation, the row pick and the closing go to the callbacks, which the
// traffic commands set.

#include <functional>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "traffic/ETISTableRows.h"

class QPushButton;
class ResultGrid;

// The table codes (ETISTableTarget) of the six windows.
enum ETISTableKind : int {
    kETISRoads = 1,
    kETISStateToState = 2,
    kETISReversals = 3,
    kETISCounts = 4,
    kETISClosures = 5,
    kETISEvacCounties = 6,
};

class ETISTableForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 9670;
    static constexpr int kGrowTwips = 1250;
    static constexpr int kMaxTwips = 7500;

    // kind: 1..6. topLeft: the strip's top-left corner on the screen in
    // pixels. captionDate, captionTime: the loaded forecast's texts.
    ETISTableForm(QWidget* owner, int kind, QPoint topLeft, const QString& captionDate, const QString& captionTime);
    ~ETISTableForm() override;

    int Kind() const { return kind_; }
    ResultGrid* Grid() const { return grid_; }
    QPushButton* UpButton() const { return upBtn_; }
    QPushButton* DownButton() const { return downBtn_; }
    // The navigation button that opens the table of the given code; null for
    // this window's own code.
    QPushButton* NavButton(int kind) const;
    // The opening height (Up returns to it): 1300 twips (1600 for the road
    // table), or in the main window's map area a dozen rows.
    int CollapsedTwips() const { return openTwips_; }
    // The most Down reaches: 7500 twips, cut to the map's bottom when docked.
    int MaxTwips() const { return maxTwips_; }
    int BandTwips() const;
    // Window height in twips (15 to a pixel).
    int HeightTwips() const;
    void SetHeightTwips(int twips);

    void ClickUp();
    void ClickDown();
    // Writes the rows into row 1 onwards (row 1 stays empty for none).
    void FillRows(const std::vector<ETISTableRow>& rows);
    // The row pick: the segment number at the end of column 0 of the row.
    void PickRow(int dataRow);

    // The caption as designed for a table code ("... Road Segments Table").
    static QString DesignedCaption(int kind);
    static QStringList Headers(int kind);
    static QList<int> WidthsTwips(int kind);
    // PrintRequest of a table code: 13..18.
    static int PrintCode(int kind);

    std::function<void(int kind)> OnNavigate;
    std::function<void(int segNumber)> OnRowPicked;  // road and count-station tables only
    std::function<void()> OnClosed;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The band's first line, left to right, before Down and Up; the road
    // window puts its state list first and a second line under it.
    QWidget* Band() const { return band_; }
    void AddBandWidget(QWidget* w, int widthTwips);
    virtual void LayoutBand(int bandTop);
    void Relayout() { Layout(); }

private:
    void Layout();
    int kind_;
    ResultGrid* grid_ = nullptr;
    QWidget* band_ = nullptr;
    std::vector<std::pair<QWidget*, int>> bandWidgets_;
    std::vector<std::pair<int, QPushButton*>> navButtons_;
    QPushButton* upBtn_ = nullptr;
    QPushButton* downBtn_ = nullptr;
    bool closedReported_ = false;
    int openTwips_ = 1300;
    int maxTwips_ = kMaxTwips;
};
