#pragma once
// The group page of the risk profile and the indicator symbols.
//
// Drawing goes through a RiskCanvas: a QPainter over a page rectangle in
// device pixels, addressed in page units 0..100 across and down. The window
// disables its Recalculate button and shows the busy pointer around
// DoRiskProfile; the page itself only draws and answers.

struct RiskContext;
class RiskCanvas;

// Draws the page of group RPCurrentGroup of the profile RPMode names: title,
// group title, legend, column heads, the advisory line (from the displayed
// advisory's local time at hour 0 and the zone label of DisplayHour), then
// every criterion of the group answered and drawn in turn, stopping after a
// criterion that set RPPageStop. A group outside the profile shows "error in
// risk profile routine DoRiskProfile" after the frame is drawn.
// displayHour: the main window's displayed forecast hour 0..120.
void DoRiskProfile(RiskContext& ctx, RiskCanvas& canvas, int displayHour = 0);

// Answers the criterion RPCurrent names (the procedure of its keyword runs
// unless its done flag is set) and draws its row at RPRowOffset.
void EvalAndDrawRiskCriterion(RiskContext& ctx, RiskCanvas& canvas);

// The answering half alone, as the summary needs it: runs the procedure of
// the current criterion's keyword under its done flag and sets RPPageStop for
// "STATECLOSETOONEWAYSETUP". Draws nothing. A keyword outside the table does nothing.
void AnswerRiskCriterion(RiskContext& ctx);

// The critical indicator (yellow triangle with "!") and the indicator of
// concern (white disc with "!"); (x, y) in page units is where the "!" is
// printed. They size themselves in device pixels of canvas.
void DrawCriticalSymbol(RiskCanvas& canvas, float x, float y);
void DrawConcernSymbol(RiskCanvas& canvas, float x, float y);
