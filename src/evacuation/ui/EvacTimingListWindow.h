#pragma once
// The frame shared by the two timing lists (all locations, facilities): three
// sort buttons, the All / Local scan buttons and Update on the strip, the
// re-computation on Update, the caption naming the displayed advisory, and
// the double click that chooses a row's location and closes the list.

#include <QString>

#include "evacuation/ui/EvacListWindow.h"

class QPushButton;
class QRadioButton;

class EvacTimingListWindow : public EvacListWindow {
    Q_OBJECT
public:
    QRadioButton* SortAlphabeticalBtn = nullptr;
    QPushButton* AllAreasBtn = nullptr;
    QPushButton* LocalAreasBtn = nullptr;
    QPushButton* UpdateBtn = nullptr;

    // The recomputation of the Update button.
    void Recompute();

protected:
    // captionLead opens the caption ("Evacuation Timing - ", ...); widthTwips
    // as for EvacListWindow. facilities: the list shows facility locations
    // (whose files decide whether the caption says SAMPLE DATA).
    EvacTimingListWindow(ProgramState& state, Reporter& reporter, const EvacWindowHooks& hooks, int widthTwips,
                         const QString& captionLead, bool facilities = false);

    struct SortButtons {
        QRadioButton* First = nullptr;
        QRadioButton* Second = nullptr;
    };
    // Fills the strip and starts the deferred first computation; call once,
    // at the end of the derived constructor, after the grid's headers are set.
    // The first sort button (the default) sorts on grid column 2, the second
    // on secondSortColumn (0-based), Alphabetical on columns 0 then 1. A click
    // on the first moves the focus to the grid only when firstFocusesGrid.
    SortButtons BuildStrip(const QString& firstSortText, const QString& secondSortText, int secondSortColumn,
                           bool firstFocusesGrid);

    // Computes the rows of the displayed advisory into the grid.
    virtual void ComputeAndFill() = 0;
    void FirstCompute() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SortBySelected(bool focusGrid);
    void ShowScanButtons(bool local);
    void SetCaption();
    void ChooseRow(int row);

    QString captionLead_;
    bool facilities_ = false;
    QRadioButton* firstSort_ = nullptr;
    QRadioButton* secondSort_ = nullptr;
    int secondSortColumn_ = 2;
};
