/*
 * Converts between the probability array, ordered by site, and the grid that shows it in reverse,
 * and between a cell's text and its two-character box.
 */
#include "entry/ProbEntry.h"

#include <algorithm>

int BestProbRow(const std::array<int16_t, kProbSiteCount + 1>& probs)
{
    int best = 0;
    int highest = 0;
    for (int r = 1; r <= kProbRows; ++r) {
        const int v = probs[ProbSiteOfRow(r)];
        if (v > highest) {
            highest = v;
            best = r;
        }
    }
    return best == 0 ? 1 : best;
}

int ProbTopRow(int row)
{
    return std::max(1, row - 4);
}

QString ProbBoxText(const QString& cellText)
{
    return (QStringLiteral("__") + cellText.trimmed()).right(2);
}

QString ProbCellFromBox(const QString& boxText)
{
    QString digits;
    for (const QChar c : boxText)
        if (c.isDigit())
            digits += c;
    // Going through a number drops leading zeros, so "_7" and "07" both give "7".
    return digits.isEmpty() ? QStringLiteral("0") : QString::number(digits.toInt());
}
