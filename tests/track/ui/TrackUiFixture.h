#pragma once
// Hurricane Katrina 2005, advisory 26, loaded from the shipped program folder
// (data/K_2005.STM) through the program's own load and compute path, with the
// shipped county table; and the one QApplication of the window tests.

#include <memory>

#include <QApplication>
#include <QImage>
#include <QString>

#include "basemap/MapState.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "support/TestSupport.h"
#include "track/TrackState.h"
#include "track/ui/TrackWindowSource.h"

QApplication& TestApp();
// Lets queued events and timers of the last few milliseconds run.
void Pump(int ms = 20);
// Saves a window or image as <TestOutputDir>/<name>.png.
void SaveShot(const QImage& image, const QString& name);
void SaveShot(QWidget& w, const QString& name);

struct KatrinaProgram {
    std::unique_ptr<testsupport::TempAppDir> app;
    CoreState core;
    MapState map;
    TrackState track;
    RecordingReporter reporter;
    bool ok = false;
    QString failure;

    // Loads advisory `advisory` of K_2005.STM and computes its track.
    explicit KatrinaProgram(int advisory = 26);
    TrackWindowSource Source();
    int CountyIndex(const QString& code) const;  // -1 when absent
};
