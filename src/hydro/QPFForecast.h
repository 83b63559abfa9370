#pragma once
// The loaded HPC rainfall forecast (quantitative precipitation forecast):
// up to three 24-hour forecast days, each a set of closed rainfall contours
// given as latitude/longitude points. Replaced whole by every successful
// load; the map layer and the per-county rainfall read it.
//
// Units: latitudes degrees north; longitudes degrees west-positive
// (40.0..139.9 as the file can write them); amounts in inches as the file
// writes them ("0.25 "); day numbers 1..3.

#include <array>
#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QPoint>
#include <QString>

struct QPFPoint {
    float Lat = 0.0f;
    float Lon = 0.0f;
};

struct QPFContour {
    QString Label;       // the amount word with its trailing blank ("0.25 ")
    int Start = 0;       // index of the first point in QPFForecast::Points
    int PointCount = 0;  // points of the outline (need not repeat the first)
    int16_t Day = 0;     // forecast day 1..3
};

struct QPFForecast {
    std::vector<QPFPoint> Points;        // all contour points in file order
    std::vector<QPFContour> Contours;    // in file order
    int16_t DayCount = 0;                // day lines read, 0..3
    std::array<QString, 4> DayCaptions;  // entries 1..3: "<4 chars> NOAA H.P.C. Rainfall Forecast Day n ending "
    std::array<QString, 4> ValidTexts;   // entries 1..3: the text after " QP VT "; entry 0 stays empty
    QString IssueDate;                   // the ten date characters of the DTG line; empty without a usable one
    // The file marks itself a sample (SAMPLE in its header or a day line):
    // its captions and list titles lead with SAMPLE DATA.
    bool Sample = false;
    // Local times of the issue time (entry 0) and of the ends of days 1..3
    // (issue time + 24, 48, 72 h); invalid when the file had no usable DTG line.
    std::array<QDateTime, 4> DayEndTimes{};
    // The zone label of each of those times ("EDT", "CST", ...): a forecast
    // of another season than the storm's has its own daylight rule, so the
    // labels are the forecast's, never the storm's hourly ones.
    std::array<QString, 4> DayEndLabels{};
    // The points in map pixels as the rain layer last drew them (same size
    // as Points once drawn; empty before).
    std::vector<QPoint> ContourPixels;
};
