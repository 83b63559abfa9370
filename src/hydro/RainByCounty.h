#pragma once
// The rainfall forecast per county: which contour class of each forecast day
// covers a county (IsInQPFPolygon), and the rows, headings and caption of the
// rain list (LoadQPFIntoGrid's content).

#include <array>
#include <vector>

#include <QColor>
#include <QString>

#include "basemap/CountyRec.h"
#include "basemap/MapTransform.h"
#include "hydro/QPFForecast.h"

// For every contour and every county, a reference point inside the contour
// (tested in map pixels of transform, winding rule) raises the county's
// RainAmounts entry of the contour's day to the contour's amount in
// hundredths of an inch. Nothing is lowered: a county keeps the largest value
// found since the last load. The contour pixels are computed here from the
// same transform (and kept in forecast.ContourPixels), so the test never
// works on pixels of another extent. Contours of fewer than three points
// hold no area and are passed over.
void IsInQPFPolygon(QPFForecast& forecast, const MapTransform& transform, std::vector<CountyRec>& counties);

// Rain class text of one day value v (hundredths of an inch):
// "0.50 to 1.00 Inches ", "0.00 Inches ", "2.00 to 3.00 Inches ".
QString RainClassText(int v);
// "1.50 Inches or more" for a total t of 150.
QString RainTotalText(int t);

struct RainRow {
    int CountyIndex = 0;           // index into the county table
    std::array<QString, 5> Cells;  // location, days 1..3, total
    std::array<int, 5> Amounts{};  // sort keys of the cells 1..4: hundredths of an inch (0 unused)
    QColor Fore;                   // text colour of the whole row
    QColor Back;                   // back colour of the whole row
};
// One row per county (table order) with rain on any day; localOnly keeps only
// the local counties. plainBack is the back colour of totals below 1 inch.
std::vector<RainRow> RainListRows(const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                                  bool localOnly, const QColor& plainBack);

// Headings h0..h3 of the list: from DayEndTimes when IssueDate is set
// ("  08/28/2005  07E", "Day 1  08/29/05  07E"; each time with the first
// letter of its own zone label), else the valid-time texts (h0 empty).
std::array<QString, 4> RainListHeadings(const QPFForecast& forecast);
// "NOAA H.P.C. Rainfall Forecast in inches issued " + h0 + " for 24 hour periods ending at..",
// led by "SAMPLE DATA - " for a forecast file that marks itself a sample.
QString RainListCaption(const QString& h0, bool sample);
// "Locations (n)".
QString RainLocationsHeading(int rows);
