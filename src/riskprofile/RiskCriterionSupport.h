#pragma once
// Helpers the criterion procedures share: the criterion being answered, the
// run of a prerequisite criterion in its own rows, the failure message and
// the number texts of the answers.

#include <QString>

struct CountyRec;

#include "riskprofile/RiskContext.h"
#include "riskprofile/RiskDoneFlagIds.h"
#include "riskprofile/RiskProfileState.h"

// The criterion at RPCurrent in the county profile (local true) or the
// state profile; nullptr when RPCurrent lies outside that profile.
RiskCriterion* CurrentRiskCriterion(RiskContext& ctx, bool local);
// The same in the profile RPMode selects.
RiskCriterion* ModeRiskCriterion(RiskContext& ctx);
bool IsLocalMode(const RiskContext& ctx);

// For every criterion of table whose keyword (trimmed, upper-cased) is
// keyword: points RPCurrent at it, runs procedure while flag is 0, and puts
// RPCurrent back. flag kNoDoneFlag runs it every time. While the rows of one
// profile are walked RPMode names that profile (and is put back after), so
// a procedure answering in the mode's profile writes the row it runs for.
void RunCriterionForKeyword(RiskContext& ctx, const RiskCriteriaTable& table, const char* keyword,
                            void (*procedure)(RiskContext&), RiskDoneFlagId flag);

// The first criterion of table with keyword (trimmed, upper-cased), or nullptr.
RiskCriterion* FindCriterionByKeyword(RiskCriteriaTable& table, const char* keyword);

// "error in risk profile routine <routine>", OK only.
void ReportRiskError(RiskContext& ctx, const char* routine);

// Number texts of the answers: the plain form (no leading blank: "12",
// "12.5", "-3") and the padded form (" 12", "-3").
QString RiskPlainNumber(double value);
QString RiskPaddedNumber(double value);

// The first entry 1..RPStateCountyCount of the state county list whose
// name, upper-cased, equals name upper-cased; 0 when none.
int FindStateCountyEntry(const RiskContext& ctx, const QString& name);
// The county criteria answer from the state county list (the county's
// reference points and its per-county results). The window offers every
// county of the state, the definition may list only some: for a location
// outside the list the criterion at RPCurrent in the table of RPMode gets no
// level and the answer kRiskNotInCountyListText, and flag is raised, so that
// no answer of the county chosen before stays on the page or in the summary.
// True when the location chosen is outside the list (answered so).
bool AnswerOutsideCountyList(RiskContext& ctx, RiskDoneFlagId flag);
inline constexpr const char* kRiskNotInCountyListText = " Not in this profile's county list";

// The county of entry j (1..RPStateCountyCount) or nullptr when the entry has
// none in the county table.
const CountyRec* StateEntryCounty(const RiskContext& ctx, int j);

// The forecast track's centre at hour h (0..120) and the flat distance in
// degrees from it to a point, the longitude factor taken at their mean latitude.
double CentreDistanceDeg(const RiskContext& ctx, int h, double lat, double lon);

// Whether two location names (a county chosen, a row of a profile table, an
// evacuation location) are the same name, letter case and blanks at either
// end aside. Names are matched whole: "Jefferson" is not "Jefferson Davis".
bool SameLocationName(const QString& a, const QString& b);

// True when the keyword of criterion, trimmed and upper-cased, is keyword.
bool KeywordIs(const RiskCriterion& criterion, const char* keyword);
