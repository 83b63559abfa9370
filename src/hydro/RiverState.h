#pragma once
// What the flood outlook and river gage tools own: the outlook, rivers and lakes, gages and their stages.

struct RiverState {};
