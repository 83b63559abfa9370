#pragma once
// The closest approach list: for every county (or only the local ones) the
// nearest distance of the forecast track, when it happens and the bearing
// from the county to the storm then. Sorted Closest (by distance, "10 or
// less" first) or Alphabetical (location, then distance). It always opens
// on the Local scan.

#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackWindowSource.h"

class QRadioButton;
class QPushButton;

class ClosestApchForm : public DockedResultForm {
    Q_OBJECT
public:
    ClosestApchForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source);

    void SortRows(bool alphabetical);
    void SetLocalScan(bool local);  // sets the scan only, no recompute
    // The All / Local buttons: a changed scan is computed and listed at once.
    void ChangeScan(bool local);
    bool LocalOnly() const { return localOnly_; }
    int ListedCount() const { return listed_; }
    QRadioButton* ClosestButton() const { return closest_; }
    QRadioButton* AlphabeticalButton() const { return alpha_; }
    QPushButton* AllButton() const { return allBtn_; }
    QPushButton* LocalButton() const { return localBtn_; }

protected:
    void ComputeAndLoad() override;
    void AfterFirstLoad() override;
    void AfterUpdate() override;

private:
    void LoadClosestApchIntoGrid();
    void ColourScanButtons();
    TrackWindowSource src_;
    bool localOnly_ = true;
    bool alphabetical_ = false;
    int listed_ = 0;
    QRadioButton* closest_ = nullptr;
    QRadioButton* alpha_ = nullptr;
    QPushButton* allBtn_ = nullptr;
    QPushButton* localBtn_ = nullptr;
};
