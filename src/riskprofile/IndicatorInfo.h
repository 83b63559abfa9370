#pragma once
// What the indicator information window shows for one cell of the summary
// matrix: the location, the advisory of the cell's row with its local date
// and time, the criterion (page title and number), its question, the answer
// stored for that advisory and the criterion's three colour levels with an
// arrow at the cell's level. Built from the summary store and the profile's
// definition alone; nothing is evaluated again and the displayed advisory is
// left as it is.

#include <optional>

#include <QDateTime>
#include <QString>

struct CoreState;
struct RiskProfileState;

struct IndicatorInfoTexts {
    QString GroupLabel;        // page title & "  Indicator #" & " c"
    QString LocationLabel;     // "For... " ...
    QString AdvyLabel;         // "Based on... " advisory text & "  " & date text
    QString QuestionLabel;     // "QUESTION:   " ...
    QString AnswerLabel;       // "ANSWER:   " ...
    QString CategoryLabel[3];  // texts of levels 1..3
    int ArrowLevel = 0;        // 1..3 the level the arrow marks; 0 no arrow
    QString Arrow;             // "-->" county, "--->" state
    QString DateText;          // "SUN 09/04/04 11 EDT"
};

// The texts for a press at (x, y) in graphic units (0..100); nullopt when the
// press hit no row or no criterion cell (boundaries themselves are no hit).
std::optional<IndicatorInfoTexts> IndicatorInfoAt(const RiskProfileState& rp, const CoreState& core, float x, float y);

// Local time and zone label of advisory index (1..AdvyCount) in the user's
// zone, as the hourly times would give it at hour 0; invalid time when the
// advisory does not exist.
struct AdvisoryLocalTime {
    QDateTime Time;
    QString Label;
};
AdvisoryLocalTime LocalTimeOfAdvisory(const CoreState& core, int index);
