#pragma once
// The wind timing list: one row per county reached by 34-kt winds with the
// arrival and end of the 34/50/64-kt winds and the peak wind, sorted
// Earliest, Strongest or Alphabetical, for all or only the local counties.
// Dates sort on hidden hour keys, so a January date follows a December one.

#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackWindowSource.h"

class QRadioButton;
class QPushButton;

class WindTimingForm : public DockedResultForm {
    Q_OBJECT
public:
    // localOnly: the scan of the command that opened the window.
    WindTimingForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source, bool localOnly);

    enum class SortBy { Earliest, Strongest, Alphabetical };
    void SortRows(SortBy by);
    void SetLocalScan(bool local);  // the All / Local buttons: no recompute
    bool LocalOnly() const { return localOnly_; }
    int AffectedCount() const { return affected_; }
    QString SortName() const;
    QRadioButton* SortButton(SortBy by) const;
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void LoadEffectsIntoGrid();
    void SetCaption();
    void ColourScanButtons();
    TrackWindowSource src_;
    bool localOnly_ = false;
    int affected_ = 0;
    SortBy sort_ = SortBy::Earliest;
    QRadioButton* earliest_ = nullptr;
    QRadioButton* strongest_ = nullptr;
    QRadioButton* alpha_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
