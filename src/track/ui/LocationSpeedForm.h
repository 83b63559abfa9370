#pragma once
// The location and speed table: one row per earlier advisory and per
// forecast hour of the displayed one, with position, forward speed, maximum
// wind and pressure, each row coloured by its wind class. Graph switches the
// main window to the statistics graph.

#include <functional>

#include "track/ui/DockedResultForm.h"
#include "track/ui/TrackWindowSource.h"

class QPushButton;

class LocationSpeedForm : public DockedResultForm {
    Q_OBJECT
public:
    LocationSpeedForm(QWidget* owner, int listWindowLeftTwips, TrackWindowSource source);

    QPushButton* GraphButton() const { return graphBtn_; }
    int ListedCount() const { return listed_; }
    // The Graph button: the main window shows the graph and closes the result
    // windows, this one included.
    std::function<void()> OnGraph;

protected:
    void ComputeAndLoad() override;
    void AfterUpdate() override;

private:
    void LoadLocationSpeedIntoGrid();
    TrackWindowSource src_;
    QPushButton* graphBtn_ = nullptr;
    int listed_ = 0;
};
