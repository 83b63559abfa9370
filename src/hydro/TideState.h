#pragma once
// What the tide tools own: the tide configuration, NOAA tide gages and their data.

struct TideState {};
