#pragma once
// The harmonic tide prediction and the tidal flooding check before 34-kt
// winds. The predicted tide is the sum of 37 cosine terms about the zero of
// the constants (no mean level, no node factors): for hour t counted from
// 00:00 UTC of 1 January of the year, each term is
//   A(c) x cos(round(speed(c) x t + table(c, year) - epoch(c)) mod 360, in radians with pi = 3.1416).

#include <array>
#include <optional>

#include <QDateTime>
#include <QString>

#include "hydro/TideState.h"

class Reporter;

// Year index 1..table.YearCount of a year (earlier years use the first,
// later ones the last).
int TideYearIndex(const YearEpochTable& table, int year);

// Tide in feet of one set of constants at hour t (hours since 00:00 UTC of
// 1 January of the year of yearIndex). nullopt when a phase does not fit a
// 32-bit whole number of degrees.
std::optional<float> HarmonicTide(const TideConstants& k, const YearEpochTable& table, int yearIndex, double t);

// Hours from 00:00 UTC of 1 January of utc's year to utc (0 or more).
int64_t HoursIntoYear(const QDateTime& utc);

// Predicts station (1..TideStationCount) for hours 0..72 after advisoryUtc
// into tides.HourlyTide, the tide of timeOffsetMinutes later (the offset
// rounded to whole hours, halves to even; an origin moved back before
// 1 January counts negative hours). A station outside the table, an
// empty year table or an overflow shows "Error #  <n>  <description>\nwas
// generated in ComputeTides routine loading file " and returns false; hours
// already computed keep their new values.
bool ComputeTides(TideState& tides, int station, int timeOffsetMinutes, const QDateTime& advisoryUtc,
                  Reporter& reporter);

// The harmonic prediction of NOAA gage (1..NOAATideGageCount) for hours
// 0..168 after seriesStart ("MM/DD/YYYY HH", UTC) into out. Failures show the
// message "... was generated in ComputeNOAATides routine loading file
// ErrorLocation <stage> Tide Loc=<gage>Date Time <start>" and return false.
bool ComputeNOAATides(const TideState& tides, int gage, const QString& seriesStart, std::array<float, 169>& out,
                      Reporter& reporter);

// The tide window's lookup: the first tide location whose state equals
// stateCode exactly, whose county (trimmed, upper case) equals countyName
// (trimmed, upper case) and whose trimmed location name equals locationName
// exactly becomes CurTideLoc and its tide fills HourlyTide. No match: nothing
// changes, false.
bool ComputeTidalFlooding(TideState& tides, const QString& stateCode, const QString& countyName,
                          const QString& locationName, const QDateTime& advisoryUtc, Reporter& reporter);

// The evacuation timing's check of one county: every tide location of the
// county (state exact, county trimmed and case-blind) is predicted in turn
// (CurTideLoc ends at the last); true when at some hour h < arrive34Hour
// (0..73) the tide plus anomaly plus h x change / 24 (feet, unrounded)
// reaches the location's flood level.
bool TideFloodsBefore34(TideState& tides, const QString& stateCode, const QString& countyName, int arrive34Hour,
                        const QDateTime& advisoryUtc, Reporter& reporter);

// The warning the evacuation windows show when a location they list floods
// from the tide before 34-kt winds.
QString TidalFloodingWarningMessage();
void ShowTidalFloodingWarning(Reporter& reporter);
