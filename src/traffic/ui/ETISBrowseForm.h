#pragma once
// The browse panel: while it is open a right-click on a road of the map
// shows that segment's facts here (road name, direction, type, service
// volume, official route, speed limit, open or closed, identifier, predicted
// congestion and total evacuation traffic) with its route shield. It lies
// over the top of the map like the result windows; closing it ends browse
// mode (OnClosed).

#include <functional>
#include <memory>

#include <QDialog>

#include "traffic/ETISSegmentPick.h"

class MapCanvas;
class QLabel;
class QLineEdit;

class ETISBrowseForm : public QDialog {
    Q_OBJECT
public:
    // topLeft: the panel's top-left corner on the screen in pixels.
    ETISBrowseForm(QWidget* owner, QPoint topLeft);
    ~ETISBrowseForm() override;

    // Fills the boxes and draws the shield of the route type and number.
    void ShowSegment(const ETISBrowseTexts& texts, const QString& routeType, const QString& routeNumber);

    // The boxes by their names (RoadNameText, DirectionText, RoadTypeText,
    // ServiceVolText, OfficialRteText, SpeedLimitText, OpenText, IDText,
    // CongestionText, EvacTrafficText); null for another name.
    QLineEdit* Box(const QString& name) const;
    // The shield picture as drawn last (735 x 330 twips).
    const QImage& LogoImage() const;

    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<MapCanvas> logo_;
    QLabel* logoPicture_ = nullptr;
    bool closedReported_ = false;
};
