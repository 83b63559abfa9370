#pragma once
// What the risk profile owns: the loaded definition with its county and state
// criterion tables, the reference tables of the county profile, the state
// county list with its per-county results, the location chooser's entries,
// the location and page being evaluated and the layout of the page drawn last.
//
// Indexes: groups, criteria, levels, state-county entries, regions and
// reference-table rows count from 1; element 0 of every such vector exists
// and stays empty, so a count read from the file is also the last index.
// Hours count from the advisory time; 73 means not within 72 hours.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "riskprofile/RiskWindowState.h"

inline constexpr int kRiskMaxLevels = 4;      // levels 1..4 of one criterion
inline constexpr int kRiskMaxGroups = 5;      // pages 1..5
inline constexpr int kRiskHotSpotSlots = 11;  // slots 0..10, 1..10 used
inline constexpr int16_t kRiskNoHour = 73;    // not within 72 hours

// One answer class of a criterion.
struct RiskLevel {
    QString Text;        // "Red = ...": label up to the '=', then the description
    QString Rule;        // the rule the classifiers read ("<=12", ">=3 <6", "1,2")
    int16_t Symbol = 0;  // 0 none, 1 of concern, 2 critical indicator
};

// One question of a group.
struct RiskCriterion {
    QString Question;
    QString Keyword;                                     // compared trimmed and upper-cased
    int16_t LevelCount = 0;                              // 0..4
    std::array<RiskLevel, kRiskMaxLevels + 1> Levels{};  // 1..LevelCount
    int16_t ResultLevel = 0;                             // 1 red, 2 yellow, 3 green, 4 a fourth level, 0 none yet
    QString ResultText;                                  // the answer of the last evaluation
    float SummaryTop = 0.0f;                             // page units, the row in the summary matrix
    float SummaryBottom = 0.0f;
};

// One page of a profile.
struct RiskGroup {
    QString Name;                         // the page's group title
    int16_t CriterionCount = 0;           // 0..32767
    std::vector<RiskCriterion> Criteria;  // 1..CriterionCount
};

// A profile: the county profile (RPLocalCriteria) or the state profile
// (RPStateCriteria).
struct RiskCriteriaTable {
    int16_t GroupCount = 0;         // 0..5
    std::vector<RiskGroup> Groups;  // 1..GroupCount
    int16_t MaxCriteria = 0;        // largest CriterionCount of one group
    int16_t TotalCriteria = 0;      // sum of the CriterionCount values

    // The criterion (group, criterion), or nullptr outside the table.
    RiskCriterion* Find(int group, int criterion)
    {
        if (group < 1 || group >= static_cast<int>(Groups.size()))
            return nullptr;
        auto& g = Groups[static_cast<size_t>(group)];
        if (criterion < 1 || criterion >= static_cast<int>(g.Criteria.size()))
            return nullptr;
        return &g.Criteria[static_cast<size_t>(criterion)];
    }
    const RiskCriterion* Find(int group, int criterion) const
    {
        return const_cast<RiskCriteriaTable*>(this)->Find(group, criterion);
    }
};

// A county's stretch of US coast in watch/warning breakpoint ordinals; a
// fraction places an end between two breakpoints.
struct RiskCoastExtent {
    QString Name;  // looked for inside the chosen county's name
    float FromBreakpoint = 0.0f;
    float ToBreakpoint = 0.0f;
};

// A county's strike probability, blended from two of the 63 sites:
// P(SiteA) x (100 - PercentB) / 100 + P(SiteB) x PercentB / 100.
struct RiskProbLoc {
    QString Name;           // looked for inside the chosen county's name
    float SiteA = 0.0f;     // site 1..63
    float PercentB = 0.0f;  // 0..100
    float SiteB = 0.0f;     // site 1..63
};

// A clickable label of the page (slot = criterion row).
struct RiskHotSpot {
    float Left = 0.0f;  // page units 0..100
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    int16_t Kind = 0;  // 0 none, 1 "List...", 2 "Options..", 3 "MEOW.."
};

// Layout of the page drawn last, in page units (0..100 both ways, origin top
// left); the symbols are sized in screen pixels through RPPixX / RPPixY.
struct RiskPageLayout {
    float RPPixX = 0.0f;     // one pixel across, in page units
    float RPPixY = 0.0f;     // one pixel down, in page units
    float RPTenPixY = 0.0f;  // one text line (10 pixels down)
    float RPLeftEdge = 1.0f;
    float RPRightEdge = 99.0f;
    float RPNumberX = 2.0f;
    // 0 question/answer left, 1 level labels, 2 right limit of the level
    // descriptions, 3 level descriptions, 4..6 left edges of the R, Y, G boxes.
    std::array<float, 7> RPColX{4.5f, 50.5f, 89.0f, 50.5f, 90.0f, 93.0f, 96.0f};
    float RPTableTop = 19.0f;
    float RPRowOffset = 0.0f;  // from RPTableTop to the top of the current row
};

struct RiskProfileState {
    QString RPMode = QStringLiteral("Local");  // "Local" (a county) or "State"
    QString RPLocationName;                    // the county's name, or RPStateName
    int16_t RPCurrentGroup = 1;                // page 1..5
    int16_t RPCurrentCriterion = 1;            // criterion row being evaluated, from 1
    int16_t RPAdjustedCat = 0;                 // evacuation category 1..5 the profile recommends

    // --- the loaded definition ---
    bool RPLoaded = false;              // a definition was read whole
    QString RPFilePath;                 // real path of the definition read
    QString RPStateCode;                // as written in the file ("FL"); compared upper-cased
    QString RPStateName;                // display name of the state
    int16_t RPMEOWRegionCode = 0;       // envelope classes for states other than FL and VA: 0/1 Gulf-SE, 2 NE
    int16_t RPMaxLocations = 0;         // upper index the file asks for the per-county arrays
    int16_t RPOneWaySetupHours = 0;     // hours to set up one-way evacuation routes
    int16_t RPDefaultLocation = 0;      // location-list entry chosen last (0 the state entry)
    RiskCriteriaTable RPLocalCriteria;  // the county profile
    RiskCriteriaTable RPStateCriteria;  // the state profile

    // --- reference tables of the county profile (1..count) ---
    std::vector<RiskCoastExtent> RPCoastExtents = std::vector<RiskCoastExtent>(1);
    std::vector<RiskProbLoc> RPProbLocs = std::vector<RiskProbLoc>(1);

    // --- the state county list, region after region (1..RPStateCountyCount) ---
    int16_t RPStateCountyCount = 0;
    QStringList RPStateCountyNames{QString()};
    // Per-entry indexes and results, 0..max(RPMaxLocations, RPStateCountyCount).
    std::vector<int16_t> RPStateCountyIndex = std::vector<int16_t>(1);    // into Counties; 0 when unmatched
    std::vector<bool> RPStateCountyHasCounty = std::vector<bool>(1);      // a county of that name was found
    std::vector<int16_t> RPStateCountyEvacLoc = std::vector<int16_t>(1);  // into EvacLocs; 0 when unmatched
    std::vector<bool> RPStateCountyHasEvacLoc = std::vector<bool>(1);
    std::vector<int16_t> RPCountyConeHour = std::vector<int16_t>(1);     // first hour in the cone, 73 none
    std::vector<int16_t> RPCountyFringeFlag = std::vector<int16_t>(1);   // -1: only the cone with the 34-kt fringe
    std::vector<int16_t> RPCountyCPAWindHour = std::vector<int16_t>(1);  // 34-kt arrival hour, 73 none
    std::vector<float> RPCountyClearance = std::vector<float>(1);        // clearance hours in use
    std::vector<int16_t> RPCountyPeakWindMph = std::vector<int16_t>(1);  // mph, highest forecast wind
    // Wind-envelope class 0..6 of each entry's county (0 none; 1..6 the
    // highest envelope contour 34, 50, 64, 80, 95, 110 kt reaching it).
    std::vector<int16_t> RPCountyMEOWClass = std::vector<int16_t>(1);
    int16_t RPStateConeHour = kRiskNoHour;  // the smallest RPCountyConeHour
    int16_t RPStateTSWindHour = 0;          // smallest RPCountyCPAWindHour; 10000 none

    // Regions 1..RPRegionCount: region r covers the next RPRegionCountyCounts[r]
    // entries of the state county list; element 0 is empty / 0.
    int16_t RPRegionCount = 0;
    QStringList RPRegionNames{QString()};   // looked for inside level rules
    QStringList RPRegionLabels{QString()};  // shown in answers
    std::vector<int16_t> RPRegionCountyCounts = std::vector<int16_t>(1);

    // --- answers the county criteria leave for one another ---
    int16_t RPCountyTSWindHour = 0;         // 34-kt arrival at the chosen county, 0..72, 73 none
    int16_t RPCountyCPAHour = 0;            // hour 0..72 of the track's closest approach to the chosen county
    float RPCountyClearanceHours = 0.0f;    // clearance hours of the chosen county
    float RPCountyDTPDecisionHours = 0.0f;  // direct-hit decision hour (73 none), whole hours
    int16_t RPMaxProbLoc = 0;               // probability row with the state's highest probability

    // A copy of the wind-decay envelope the county envelope criterion chose
    // last (the choice itself is WhatIfState::Envelopes): region 1 Northeast,
    // 2 Southeast, 3 Gulf (0 none), its maximum-wind and forward-speed classes in knots.
    int16_t MEOWBasin = 0;
    int16_t MEOWMaxWind = 0;
    int16_t MEOWFwdSpeed = 0;

    // Evacuation locations of the profile's state (rows of the county
    // decision-time list).
    int16_t RPStateEvacLocCount = 0;

    // --- the location chooser ---
    // Entry 0 " FL State Profile", then "FL <county name>" sorted
    // case-insensitively; RPLocationSelected is the entry the loader chose.
    QStringList RPLocationList;
    int16_t RPLocationSelected = 0;

    // --- the page drawn last ---
    // The advisory's local date and time as the page's advisory line shows it
    // ("MON 08/29/05 04 CDT"), and the same kept as the advisory issue time
    // when the page was drawn at display hour 0; the window hands both to the
    // main window's texts.
    QString RPAdvyDateTimeText;
    QString RPAdvyIssueTimeText;
    RiskPageLayout RPPage;
    int16_t RPPageStop = 0;  // -1 ends the page after the current criterion
    std::array<RiskHotSpot, kRiskHotSpotSlots> RPHotSpots{};

    // The table of the current mode ("Local" the county profile, else the state profile).
    RiskCriteriaTable& ModeCriteria() { return RPMode == QLatin1String("Local") ? RPLocalCriteria : RPStateCriteria; }

    RiskWindowState window;

    // --- display flags: the menus, tool bars and map read these (-1 on, 0 off) ---
    int16_t RiskProfileAvailable = 0;
};

// Start-up values of the display flags above (what the program shows before
// any data is read). Called once by SetSubsystemDefaults, before the
// subsystem reads its files.
inline void SetRiskProfileDefaults(RiskProfileState& s)
{
    s.RiskProfileAvailable = 0;
}
