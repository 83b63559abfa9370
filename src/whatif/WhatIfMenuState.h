#pragma once
// The What-Ifs items: the error cone and ellipse, the wind decay envelope
// and the alternate tracks.

#include "state/MenuChecks.h"

struct ProgramState;

// The display mode checks its what-if item (4 decay envelope, 6 error cone
// or ellipse with or without the wind fringe, 7 combined; the overlay drawn
// with the error cone checks the cone). While an alternate track is drawn the
// cone items and the error-swath button wait and its kind is checked. The
// request to draw the overlay with the error cone is consumed here, so this
// runs after everything that reads it.
void ComputeWhatIfMenuChecks(ProgramState& ps, MenuModel& m);
