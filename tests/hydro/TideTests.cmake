# Tests of the tides and NOAA tide gages.

# Local-time labels of gage series.
marovane_test(NAME test_hydro_tides_labels SOURCES GageTimeLabelsTest.cpp DEPS marovane_hydro)

# The tide configuration files and the tide prediction.
marovane_test(NAME test_hydro_tides SOURCES TideConfigTest.cpp TidePredictionTest.cpp TideFixtures.h DEPS marovane_hydro)
