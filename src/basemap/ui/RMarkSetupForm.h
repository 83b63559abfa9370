#pragma once
// "Range Mark Setup": the unit, interval and centre of the range rings.
// OK stores the values (refusing a centre that is not a number of degrees,
// with a message) and switches the rings on; the caller then updates the
// menus and redraws. Cancel changes nothing.

#include <QDialog>

#include "basemap/RangeMarks.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class RMarkSetupForm : public QDialog {
    Q_OBJECT
public:
    // settings and rangeMarksOn must outlive the window; pickLat/pickLon: the
    // last right click on the map (degrees, longitude west-positive).
    RMarkSetupForm(Config3Settings& settings, int16_t& rangeMarksOn, float pickLat, float pickLon,
                   QWidget* parent = nullptr);

    RangeMarkFormValues Values() const;

private:
    void OnLastClick();
    void OnOk();

    Config3Settings& settings_;
    int16_t& rangeMarksOn_;
    float pickLat_;
    float pickLon_;
    QRadioButton* statute_ = nullptr;
    QRadioButton* nautical_ = nullptr;
    QLineEdit* mileage_ = nullptr;
    QLineEdit* lat_ = nullptr;
    QLineEdit* lon_ = nullptr;
    QCheckBox* lastClick_ = nullptr;
};
