# Tests of the tides and NOAA tide gages.

# Local-time labels of gage series.
marovane_test(NAME test_hydro_tides_labels SOURCES GageTimeLabelsTest.cpp DEPS marovane_hydro)
