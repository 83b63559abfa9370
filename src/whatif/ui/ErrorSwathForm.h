#pragma once
// The error-cone affected list: the counties the storm centre could cross
// if the forecast is off by the average forecast error, with the time of
// closest approach, how early and how late the centre could pass, and what
// winds are possible; sorted Earliest, Strongest or Alphabetical, for all or
// only the local counties. Docked over the top of the map like the other
// result lists; it computes 100 ms after it opens and again on Update, and
// does not follow later changes of storm or advisory by itself.

#include <functional>
#include <vector>

#include "track/ui/DockedResultForm.h"
#include "whatif/ErrorSwathRows.h"
#include "whatif/MEOWEffectsRows.h"

class QRadioButton;
class QPushButton;

// What the list reads and runs. Empty hooks are skipped.
struct ErrorSwathSource {
    // Cone membership and timing statistics of the displayed advisory;
    // progress(i) with each county index (0..1605 shown).
    std::function<void(const std::function<void(int)>& progress)> Compute;
    std::function<std::vector<ErrorSwathRow>()> Rows;
    std::function<QString()> FirstStormName;  // storm name of the storm file's first advisory
    std::function<int()> AdvyNumber;          // of the displayed advisory
    std::function<bool()> LocalOnly;          // LocalOnlyCone
    std::function<void(bool)> SetLocalOnly;
    // The combined cone and envelope display (mode 7): while Combined()
    // answers true the list holds CombinedRows, coloured by envelope class,
    // under the caption CombinedTitle() + "- " + count + " Loc.".
    std::function<bool()> Combined;
    std::function<std::vector<ErrorPlusMEOWRow>()> CombinedRows;
    std::function<QString()> CombinedTitle;  // ErrorPlusMEOWTitle
};

class ErrorSwathForm : public DockedResultForm {
    Q_OBJECT
public:
    static constexpr int kProgressMax = 1605;

    ErrorSwathForm(QWidget* owner, int listWindowLeftTwips, ErrorSwathSource source);

    enum class SortBy { Earliest, Strongest, Alphabetical };
    void SortRows(SortBy by);
    // The All / Local buttons: take effect at the next Update.
    void SetLocalScan(bool local);
    QString SortName() const;
    QString ScanName() const;
    int ListedCount() const { return listed_; }
    QRadioButton* SortButton(SortBy by) const;
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void LoadErrorSwathIntoGrid();
    void SetCaption();
    bool LocalOnly() const { return src_.LocalOnly && src_.LocalOnly(); }
    bool Combined() const { return src_.Combined && src_.Combined(); }

    ErrorSwathSource src_;
    int listed_ = 0;
    SortBy sort_ = SortBy::Earliest;
    QRadioButton* earliest_ = nullptr;
    QRadioButton* strongest_ = nullptr;
    QRadioButton* alpha_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
