#pragma once
// The hour-by-hour wind forecast of one place (a county chosen in the county
// picker or a point picked on the map) over hours 0..72, with the user's
// evacuation timeline interleaved on request.

#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackWindowSource.h"

class QPushButton;

struct SingleLocPlace {
    bool AtPick = false;  // true: the picked point; false: the county
    float PickLat = 0;    // degrees north-positive
    float PickLon = 0;    // degrees west-positive, 0..360
    // The chosen county (index into the county table), read at each compute.
    std::function<int()> CountyIdx;
};

class TimingSingleLocForm : public DockedResultForm {
    Q_OBJECT
public:
    TimingSingleLocForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source, SingleLocPlace place);

    QPushButton* TimelineButton() const { return timelineBtn_; }
    bool TimelineOn() const { return timelineOn_; }
    void ToggleTimeline();
    int HourRowOf(int hour) const;  // grid row of an hour, 0 when not shown

protected:
    void ComputeAndLoad() override;
    void AfterUpdate() override;

private:
    void LoadSingleLocIntoGrid();
    TrackWindowSource src_;
    SingleLocPlace place_;
    QPushButton* timelineBtn_ = nullptr;
    bool timelineOn_ = false;
};
