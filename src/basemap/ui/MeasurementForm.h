#pragma once
// "Coordinates and Measurement ": the modeless window of the measurement
// tool. It shows the boxes the map's mouse handling fills (MeasureTexts)
// and reports its buttons and its closing; the main window acts on them
// (MeasureTool::Clear or Close, then the map redraw).

#include <QWidget>

#include "basemap/MeasureTool.h"

class QLineEdit;

class MeasurementForm : public QWidget {
    Q_OBJECT
public:
    explicit MeasurementForm(QWidget* owner = nullptr);

    void SetTexts(const MeasureTexts& texts);
    MeasureTexts Texts() const;

signals:
    void ClearRequested();
    // Exit: the main window takes the tool off and redraws; the window then closes.
    void ExitRequested();
    // The window closes (by Exit or its close box).
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* beginLat_ = nullptr;
    QLineEdit* beginLon_ = nullptr;
    QLineEdit* endLat_ = nullptr;
    QLineEdit* endLon_ = nullptr;
    QLineEdit* bearing_ = nullptr;
    QLineEdit* segNaut_ = nullptr;
    QLineEdit* segStat_ = nullptr;
    QLineEdit* totNaut_ = nullptr;
    QLineEdit* totStat_ = nullptr;
};
