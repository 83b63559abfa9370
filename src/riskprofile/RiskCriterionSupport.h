#pragma once
// Helpers the criterion procedures share: the criterion being answered, the
// run of a prerequisite criterion in its own rows, the failure message and
// the number texts of the answers.

#include <QString>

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
// RPCurrent back. flag kNoDoneFlag runs it every time.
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

// True when the keyword of criterion, trimmed and upper-cased, is keyword.
bool KeywordIs(const RiskCriterion& criterion, const char* keyword);
