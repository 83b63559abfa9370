#pragma once
// Where the track computations send the module error message ("Error # n  desc",
// "was generated in <Procedure> routine", "..active storm/advisory was ...").
// A computation given no context reports nothing and only returns its failure.

#include <QString>

class Reporter;
struct AdvyRec;

// Error numbers of the messages (the numbers the program's users know).
inline constexpr int kErrInvalidCall = 5;     // "Invalid procedure call or argument"
inline constexpr int kErrOverflow = 6;        // "Overflow"
inline constexpr int kErrSubscriptRange = 9;  // "Subscript out of range"

struct TrackErrorContext {
    Reporter* reporter = nullptr;  // borrowed; must outlive the computation
    QString stormName;             // 12 stored characters of the displayed advisory
    int advyNumber = 0;

    // procedureLine is the whole second line, e.g. "was generated in ComputeHrlyRanges routine".
    void Report(int errNumber, const QString& description, const QString& procedureLine) const;
};

// The context of the displayed advisory.
TrackErrorContext MakeTrackErrorContext(Reporter& reporter, const AdvyRec& advy);
