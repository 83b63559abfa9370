# Tests of the tides and NOAA tide gages.
