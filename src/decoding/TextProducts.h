#pragma once
// The four text products of the loaded storm (core.AdvyRecs 1..AdvyCount),
// each filled from the user's template in the program folder and written
// whole, Windows-1252 with CR LF, into the program folder:
//
//   WriteFcstAdvyText  FcstTemp.txt (at most 100 lines) -> FcstAdvy.txt, full advisories
//   WriteProbsText     ProbTemp.txt (at most 60 lines)  -> Probs.txt, full advisories with probabilities
//   WritePubAdvyText   PubTemp.txt  (at most 100 lines) -> PubAdvy.txt, every advisory
//   WriteDiscussText   DiscTemp.txt (at most 100 lines) -> Discuss.txt, full advisories
//
// Each reports its own failure through the reporter ("The file <path> could
// not be loaded or had errors", exclamation) and returns false; nothing is
// shown on success. They read core.Tables (breakpoints, probability sites)
// and core.Time (zone offsets, HourlyTZLabel[1] as the zone label), and set
// core.Time.StormYearText to the year of the last advisory written.

#include <QString>

struct CoreState;
class Reporter;

inline constexpr int kProductTemplateMaxLines = 100;
inline constexpr int kProbTemplateMaxLines = 60;

bool WriteFcstAdvyText(CoreState& core, Reporter& reporter);
bool WriteProbsText(CoreState& core, Reporter& reporter);
bool WritePubAdvyText(CoreState& core, Reporter& reporter);
bool WriteDiscussText(CoreState& core, Reporter& reporter);

// The four in the order the manual entry window runs them; a failing product
// does not stop the next. True when all four were written.
bool WriteAllTextProducts(CoreState& core, Reporter& reporter);
