#pragma once
// The strike-probability grid of the probability window: row r (1..63)
// holds site 64 - r, so the sites stand last first; the two-digit entry box
// of the current row.

#include <array>
#include <cstdint>

#include <QString>
#include <QStringList>

#include "core/AdvyRec.h"
#include "core/ReferenceTables.h"

inline constexpr int kProbRows = kProbSiteCount;

// Site of grid row r (1..63).
inline constexpr int ProbSiteOfRow(int row)
{
    return kProbSiteCount + 1 - row;
}

// The uppermost row holding the highest value above 0; 1 when no value is above 0.
int BestProbRow(const std::array<int16_t, kProbSiteCount + 1>& probs);
// The first visible row that puts a row fifth from the top (never above row 1).
int ProbTopRow(int row);

// The entry box's text for a cell: the last two characters of "__" and the
// cell's text trimmed ("_7" for 7, "__" for an empty cell, "01" for 101).
QString ProbBoxText(const QString& cellText);
// A cell's text from the box: the number its digits form, unfilled
// positions ignored; "0" without a digit.
QString ProbCellFromBox(const QString& boxText);
