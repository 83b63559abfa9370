#pragma once
// The map drawing the main window holds lives with the storm plot.

#include "plot/ui/PlotServices.h"
