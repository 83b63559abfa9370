#pragma once
// What the risk-profile window keeps between its pages: the computed-answer
// flags, the advisory's age, the landfall hours, the special-event override,
// the county decision-time list and the summary store.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

// One row of the county decision-time list: one evacuation location of the
// state whose county lies in the error cone or on its wind fringe.
struct RPDecTimeRec {
    QString LocationName = QString(20, ' ');  // county name, 20 characters
    int16_t CountyEntry = 0;                  // entry 1..RPStateCountyCount of the state county list
    QString EvacType = QString(10, ' ');      // the location's scenario label, 10 characters
    float Clearance = 0.0f;                   // clearance hours of the location
    QString DTPDecision = QString(15, ' ');   // "mm/dd/yy hhZ" time stamp, or "None"
    QString CPADecision = QString(15, ' ');   // time stamp, or "N/A"
    QString DTPWinds = QString(15, ' ');      // time stamp, or "None"
    QString CPAWinds = QString(15, ' ');      // time stamp, or "None forecast"
    int16_t FringeFlag = 0;                   // -1 only in the cone widened by the 34-kt winds "(W)"; 0 "(E)"
};

inline constexpr int kSummaryRows = 12;  // advisories of one summary

// What the last summary stored: per row k (1..12) and criterion j (running
// number over the whole profile, 1..N; j = 0 holds RPAdjustedCat of the row)
// the level and the answer text, for the county and the state profile.
struct RPSummaryStore {
    std::vector<std::vector<int16_t>> LocalLevels;  // [0..12][0..N]
    std::vector<std::vector<QString>> LocalTexts;
    std::vector<std::vector<int16_t>> StateLevels;
    std::vector<std::vector<QString>> StateTexts;
    std::array<int, kSummaryRows + 1> RowAdvy{};  // [k]: index into AdvyRecs of row k
    int16_t RowCount = 0;                         // rows of the last summary, 1..12
    // Vertical extent of row k, graphic units 0..100 (written by the drawing).
    std::array<float, kSummaryRows + 1> RowTop{};
    std::array<float, kSummaryRows + 1> RowBottom{};
    // Horizontal extent of criterion c of group g: [g 0..5][c 0..max per group].
    std::vector<std::vector<float>> LocalCellLeft, LocalCellRight;
    std::vector<std::vector<float>> StateCellLeft, StateCellRight;
    // What the stored rows were made for: the storm file, its advisory count,
    // the displayed advisory (index and number), the mode, the location and
    // the special-event override, and the evacuation options the clearance
    // answers read. A store made for anything else is never redrawn, whoever
    // changed the storm, the advisory or the options meanwhile.
    QString KeyStormFile;
    int KeyAdvyCount = -1;
    int KeyAdvy = -1;
    int KeyAdvyNumber = -1;
    QString KeyMode;
    QString KeyLocation;
    int KeySpecialEvent = -1;
    std::vector<int> KeyEvacOptions;
};

struct RiskWindowState {
    // One flag per criterion procedure that keeps its answer, numbered 1..48
    // (element 0 unused): -1 once computed for this advisory and location.
    std::array<int16_t, 49> RPDoneFlags{};
    int16_t RPLandfallHoursOnly = 0;   // -1: the landfall procedures only set RPLandfallHours
    int16_t RPLandfallHours = 0;       // hours until the centre first lies in the landfall area (73 none)
    int16_t RPHoursSinceAdvisory = 0;  // whole hours 1..6 since the advisory's local time, else 0
    int16_t RPSpecialEventForce = 0;   // 0 none, 1 RED, 2 YELLOW, 3 GREEN
    int16_t RPSummaryRunning = 0;      // -1 while a summary is being computed (it fills no decision list)

    // --- state decision-time criteria ---
    float RPStateCPADecisionHours = 0.0f;  // smallest closest-approach decision hour; 73 none
    float RPStateDTPDecisionHours = 0.0f;  // smallest direct-hit decision hour; 73 none
    int RPOneWayDecisionHour = 0;          // hour from the advisory of the one-way decision
    // The county decision-time list, rows 1..RPDecTimeCount (element 0 unused).
    std::vector<RPDecTimeRec> RPDecTimes = std::vector<RPDecTimeRec>(1);
    int16_t RPDecTimeCount = 0;

    // --- summary ---
    RPSummaryStore Summary;
    int16_t RPSummaryValid = 0;  // -1: the store is the summary of this location, advisory span and override
};
