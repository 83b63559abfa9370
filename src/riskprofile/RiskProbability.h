#pragma once
// The strike-probability arithmetic of the risk profile: a location's
// probability weighted from two sites, the highest probability a lead time
// allows, each site's probability relative to that, and a location's class.

#include <array>

#include "core/AdvyRec.h"
#include "riskprofile/RiskProfileState.h"
#include "track/TrackState.h"

// False for an advisory issued without strike probabilities (101 at site 1):
// none of its values is then a probability.
bool HasStrikeProbabilities(const AdvyRec& advy);

// Highest strike probability (percent) a site can have h hours ahead:
// 100 at 0 h (and before), 60 at 12, 35 at 24, 20 at 36, 13 at 48, 11 at 60,
// linear in between, 10 beyond 60 h; rounded half to even.
int MaxProbByLeadHour(int h);

// P(SiteA) x (100 - PercentB) / 100 + P(SiteB) x PercentB / 100 of advy,
// percent rounded half to even; a site outside 1..63 counts 0.
int WeightedProbability(const RiskProbLoc& row, const AdvyRec& advy);

// Per site 1..63: its probability against MaxProbByLeadHour of the hours the
// storm needs (hourlySpeed, knots, hours 1..72) to run the site's distance
// from (lat0, lon0) (whole degrees x 60 nm), as a percent capped at 100.
// top receives the largest. Site positions degrees, longitudes west-positive.
std::array<int, kProbSiteCount + 1> RelativeProbabilities(const AdvyRec& advy,
                                                          const std::array<float, kProbSiteCount + 1>& siteLat,
                                                          const std::array<float, kProbSiteCount + 1>& siteLon,
                                                          float lat0, float lon0,
                                                          const std::array<float, kTrackHours>& hourlySpeed, int* top);

// Class 1 Red, 2 Yellow, 3 Blue, 4 White of a row from its sites' relative
// values against top; equal weights take the lower concern; 0 when the
// deciding site is outside 1..63.
int RelativeProbClass(const RiskProbLoc& row, const std::array<int, kProbSiteCount + 1>& rel, int top);
