#pragma once
// The flood-outlook affected-areas list: the counties inside an area of the
// loaded national river flood outlook with the type and the time frame of
// the threat, coloured by the threat. Docked over the top of the map like
// the other result lists; it computes 100 ms after it opens and again on
// Update. Sorted alphabetically or by greatest risk; All and Local choose
// the counties of the next Update.

#include <functional>
#include <vector>

#include "hydro/FloodByCounty.h"
#include "track/ui/DockedResultForm.h"

class QRadioButton;
class QPushButton;

// What the list reads and runs. Empty hooks are skipped.
struct FloodEffectsSource {
    // Redraws the map (first fill only) and runs the county test.
    std::function<void(bool redrawMap)> Compute;
    std::function<std::vector<FloodRow>()> Rows;
    std::function<bool()> NoFlooding;  // the outlook says no area is affected
    std::function<QString()> Caption;  // FloodListCaption
    std::function<int()> CountyCount;
    std::function<bool()> LocalOnly;  // FloodLocalOnly
    std::function<void(bool)> SetLocalOnly;
    std::function<void(int)> SetGridRowCount;
    std::function<void()> RestoreCursor;  // the main window's pointer back to the default
    std::function<void()> BusyCursor;
};

class FloodEffectsForm : public DockedResultForm {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    enum SortColumn { Location = 0, Threat = 1 };

    FloodEffectsForm(QWidget* owner, int listWindowLeftTwips, FloodEffectsSource source);

    void ClickSortAlphabetical();
    void ClickSortMost();
    void SetLocalScan(bool local);

    int SortColumnInUse() const { return sortColumn_; }
    int ListedCount() const { return listed_; }
    QRadioButton* AlphaButton() const { return alpha_; }
    QRadioButton* MostButton() const { return most_; }
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void LoadFloodIntoGrid();
    void SortOn(int column);
    bool LocalOnly() const { return src_.LocalOnly && src_.LocalOnly(); }

    FloodEffectsSource src_;
    int sortColumn_ = Location;
    int listed_ = 0;
    bool firstDone_ = false;
    QRadioButton* alpha_ = nullptr;
    QRadioButton* most_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
