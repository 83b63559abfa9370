#pragma once
// The risk profile summary: every criterion of the chosen location's profile
// answered for the displayed advisory and up to eleven before it, drawn as a
// matrix (one row per advisory, newest on top; one coloured cell per
// criterion, grouped by page; the row's red/yellow/green, critical and
// of-concern totals) and kept in the summary store, so that it can be drawn
// again without evaluation and any cell explained later.

#include <array>
#include <functional>

struct RiskContext;
struct RiskCriteriaTable;
class RiskCanvas;

struct RPSummaryHooks {
    // Recomputes the hourly tables of the displayed advisory (ComputeFcstHours
    // and the hourly track and winds); required.
    std::function<void()> RecomputeHours;
    // The progress bar: Start(rows) shows it, Step(k) after row k starts, Done() hides it.
    std::function<void(int rows)> ProgressStart;
    std::function<void(int row)> ProgressStep;
    std::function<void()> ProgressDone;
    // The main window's displayed forecast hour 0..120 (the advisory line's time).
    int DisplayHour = 0;
};

// Draws the summary on canvas and fills the store (RPSummaryValid 0), or
// draws it from the store (RPSummaryValid -1, and the store made for this
// storm file, displayed advisory, mode, location and special-event override)
// without running a criterion. RPSummaryRunning is -1 while it runs, so no
// row of an older advisory refills the county decision-time list.
// Returns with ActiveAdvy and its hourly tables as they were, every done flag
// clear, RPAdjustedCat of the displayed advisory and RPSummaryValid -1. A
// profile that cannot be laid out (more than five groups, no criteria) shows
// "error in risk profile routine DoRiskProfileSummary" once.
void DoRiskProfileSummary(RiskContext& ctx, RiskCanvas& canvas, const RPSummaryHooks& hooks);

// Column positions X1..X12 of the matrix (index 0 unused), graphic units.
struct RPSummaryColumns {
    std::array<float, 13> X{};
    float W = 0.0f;                 // width of one criterion column
    std::array<float, 6> GroupW{};  // width of group 1..5
    int Total = 0;                  // criteria of the profile
};
// The columns of table in the mode (state true: the fifth group to the right
// of the totals); Total 0 when the table has no criteria.
RPSummaryColumns SummaryColumns(const RiskCriteriaTable& table, bool state);

// Left edge of the column of the criterion with running number j (1..Total)
// in group g.
float SummaryCellLeft(const RPSummaryColumns& cols, int j, int g, bool state);
