#pragma once
// The rows and list texts of the tide anomaly window: one row per county of
// a state (the values of its first tide location), the amount and change
// lists, and the write-back of the rows into every tide location of each
// county.

#include <vector>

#include <QString>
#include <QStringList>

#include "hydro/TideState.h"

// " 0.5 Ft ABOVE Normal", "  NO ANOMALY ", " 0.5 Ft BELOW Normal" (feet, one decimal).
QString TideAnomalyText(float anomaly);
// " + 0.3 Ft per 24hrs", or "  NO 24 Hr Change" for 0 and less.
QString TideChangeText(float change);

// The 41 amounts, 3.0 ft above normal down to 1.0 ft below (item 30 "  NO ANOMALY").
QStringList TideAnomalyListItems();
// The 11 changes, 1.0 down to 0.1 ft per 24 hours, then "  NO 24 Hr Change".
QStringList TideChangeListItems();

// The leading number of a cell text, blanks anywhere before it ignored
// (" + 0.3 Ft per 24hrs" reads 0.3); 0 without a number.
double TideCellNumber(const QString& text);

struct TideAnomalyRow {
    QString Location;     // state code, a blank, the county as stored (15 characters)
    QString Anomaly;      // TideAnomalyText
    QString Change;       // TideChangeText
    bool Edited = false;  // an Apply gave the row list values
};

// One row per run of tide locations of `state` (upper-cased, trimmed) with
// the same county, in file order.
std::vector<TideAnomalyRow> TideAnomalyRowsOf(const TideState& tides, const QString& state);

// Index of the list item equal to `text` (for the anomaly, trailing blanks
// removed first), 0 when none is.
int TideListIndexOf(const QStringList& items, const QString& text);

// Writes each edited row's anomaly ("ABOVE": plus, otherwise minus) and
// change ("NO": 0) into every tide location of the row's state and county.
// Rows not edited are left alone: their texts are rounded to a tenth and
// show only a county's first location, so reading them back would change
// values the user never touched. Rows whose location text is shorter than
// three characters are skipped.
void ApplyTideAnomalyRows(TideState& tides, const std::vector<TideAnomalyRow>& rows);
