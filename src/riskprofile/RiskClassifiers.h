#pragma once
// Level rules: the amount classifiers compare a value with the thresholds
// written in the rules of the current criterion's levels ("<", "<=", ">",
// ">=" followed by a number, read whole: "<1000", ">=2.5"); the
// difference classifiers look only at the sign of a change ("<" a decrease,
// ">" an increase, "=" none). Each writes ResultLevel and ResultText of the
// criterion at RPCurrent: the first level whose rule holds, else the last.
// The twins differ only in the profile: county (RPLocalCriteria) or state
// (RPStateCriteria).

#include <QString>

struct RiskContext;
struct RiskCriterion;

// The level of value by the amount rules of criterion (1..LevelCount; 0 when
// it has no levels); ok false when a threshold leaves the 16-bit range.
int AmountLevel(const RiskCriterion& criterion, float value, bool* ok = nullptr);
// The level of a change by the sign rules of criterion.
int DifferenceLevel(const RiskCriterion& criterion, float change);

// value in the unit of the criterion (hours, mph, percent ...); the answer
// text becomes its plain form ("12", "12.5", "-3").
void GetAmountCategory(RiskContext& ctx, float value);
void GetAmountCategoryState(RiskContext& ctx, float value);
// change = new minus old; the answer text becomes "Increase", "Decrease" or "No Change".
void GetDifferenceCategory(RiskContext& ctx, float change);
void GetDifferenceCategoryState(RiskContext& ctx, float change);
