#pragma once
// The rainfall affected-areas list: the counties reached by the loaded HPC
// rainfall forecast with their rainfall class on each of the three days and
// the three-day total, coloured by the total. Docked over the top of the map
// like the other result lists; it computes 100 ms after it opens and again
// on Update. Sorted by a day, the total (largest first) or alphabetically;
// All and Local choose the counties of the next Update.

#include <array>
#include <functional>
#include <vector>

#include "hydro/RainByCounty.h"
#include "track/ui/DockedResultForm.h"

class QRadioButton;
class QPushButton;

// What the list reads and runs. Empty hooks are skipped.
struct QPFEffectsSource {
    // Redraws the map (first fill only) and runs the county test.
    std::function<void(bool redrawMap)> Compute;
    std::function<std::vector<RainRow>()> Rows;
    std::function<std::array<QString, 4>()> Headings;  // h0..h3 of RainListHeadings
    std::function<bool()> Sample;                      // the forecast file marks itself a sample
    std::function<int()> CountyCount;
    std::function<bool()> LocalOnly;  // LocalOnlyRain
    std::function<void(bool)> SetLocalOnly;
    std::function<int()> DayShown;  // RainDayShown 0..3
    std::function<void(int)> SetDayShown;
    std::function<void(int)> SetGridRowCount;
    std::function<void()> RestoreCursor;  // the main window's pointer back to the default
    std::function<void()> BusyCursor;     // the main window's busy pointer (Update)
};

class QPFEffectsForm : public DockedResultForm {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    // 0 location, 1..3 day 1..3, 4 total.
    enum SortColumn { Location = 0, Day1 = 1, Day2 = 2, Day3 = 3, Total = 4 };

    QPFEffectsForm(QWidget* owner, int listWindowLeftTwips, QPFEffectsSource source);

    // The sort options as the user clicks them.
    void ClickSortDay(int day);  // 1..3
    void ClickSortTotal();
    void ClickSortAlphabetical();
    void SetLocalScan(bool local);

    int SortColumnInUse() const { return sortColumn_; }
    int ListedCount() const { return listed_; }
    QRadioButton* DayButton(int day) const;  // 1..3
    QRadioButton* TotalButton() const { return total_; }
    QRadioButton* AlphaButton() const { return alpha_; }
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void SelectShownDay();
    void LoadQPFIntoGrid();
    void SortOn(int column, bool numeric, bool descending);
    bool LocalOnly() const { return src_.LocalOnly && src_.LocalOnly(); }

    QPFEffectsSource src_;
    int sortColumn_ = Day1;
    int listed_ = 0;
    bool firstDone_ = false;
    std::array<QRadioButton*, 3> days_{};
    QRadioButton* total_ = nullptr;
    QRadioButton* alpha_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
