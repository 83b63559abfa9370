#pragma once
// The shelter list: every shelter of the loaded file in a grid (open rows
// green, full rows white on red), the county's totals in the caption and
// the open shelters' totals in the legend. Docked like the result lists and
// filled 100 ms after it opens.

#include <functional>

#include "shelters/SheltersState.h"
#include "track/ui/DockedResultForm.h"

class QLabel;
class QPushButton;
class Reporter;

class ShelterListForm : public DockedResultForm {
    Q_OBJECT
public:
    static constexpr int kPrintCode = 9;  // the print request of this list

    struct Hooks {
        std::function<void(int code)> SetPrintRequest;  // 9 while open, 0 when closed
        std::function<void()> ShowPrintDialog;          // empty: Print does nothing
    };
    // state and reporter are borrowed and must outlive the window; the
    // totals are computed here, the grid is filled by the deferred timer.
    ShelterListForm(QWidget* owner, SheltersState& state, Reporter& reporter, Hooks hooks, int listWindowLeftTwips = 0);
    ~ShelterListForm() override;

    QLabel* Legend() const { return legend_; }
    QPushButton* PrintButton() const { return printBtn_; }
    QPushButton* CloseButton() const { return closeBtn_; }

    // Fills the grid from shelters 1..ShelterCount.
    void LoadSheltersIntoGrid();

protected:
    void ComputeAndLoad() override { LoadSheltersIntoGrid(); }

private:
    SheltersState& state_;
    Reporter& reporter_;
    Hooks hooks_;
    QLabel* legend_ = nullptr;
    QPushButton* printBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;
};
