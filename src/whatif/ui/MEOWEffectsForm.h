#pragma once
// The envelope affected list: every county reached by the selected wind
// decay envelope with the strongest class reaching it, coloured by class
// (1 black on cyan, 2 black on yellow, 3..6 white on red). Docked over the
// top of the map like the other result lists; it computes 100 ms after it
// opens and again on Update, and does not follow later changes of storm,
// advisory or envelope by itself. After the first computation the rows are
// in class order, weakest first, though no sort option is marked.

#include <functional>
#include <vector>

#include "track/ui/DockedResultForm.h"
#include "whatif/MEOWEffectsRows.h"

class QRadioButton;
class QPushButton;

// What the list reads and runs. Empty hooks are skipped.
struct MEOWEffectsSource {
    // ComputeMEOWEffects for the selected envelope; progress(i) with each
    // county index.
    std::function<void(const std::function<void(int)>& progress)> Compute;
    std::function<std::vector<MEOWEffectsRow>()> Rows;
    // The caption after a fill of count rows (MEOWEffectsCaption).
    std::function<QString(int count)> Caption;
    std::function<bool()> LocalOnly;  // LocalOnlyMEOW
    std::function<void(bool)> SetLocalOnly;
    std::function<void(int)> SetAffectedCount;  // MEOWAffectedCount
};

class MEOWEffectsForm : public DockedResultForm {
    Q_OBJECT
public:
    // countyCount sets the progress bar's range (countyCount + 10).
    MEOWEffectsForm(QWidget* owner, int listWindowLeftTwips, int countyCount, MEOWEffectsSource source);

    enum class SortBy { None, Strongest, Alphabetical };
    void SortRows(SortBy by);
    void SetLocalScan(bool local);
    int ListedCount() const { return listed_; }
    QRadioButton* SortButton(SortBy by) const;
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void LoadMEOWEffectsIntoGrid();
    void SetCaption();
    void SortBy_(int firstColumn, int lastColumn, bool descending);
    bool LocalOnly() const { return src_.LocalOnly && src_.LocalOnly(); }

    MEOWEffectsSource src_;
    int listed_ = 0;
    QRadioButton* strongest_ = nullptr;
    QRadioButton* alpha_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
