# Tests of the tides and NOAA tide gages.

# Local-time labels of gage series.
marovane_test(NAME test_hydro_tides_labels SOURCES GageTimeLabelsTest.cpp DEPS marovane_hydro)

# The tide configuration files and the tide prediction.
marovane_test(NAME test_hydro_tides SOURCES TideConfigTest.cpp TidePredictionTest.cpp TideAnomalyRowsTest.cpp TideFixtures.h DEPS marovane_hydro)

# NOAA tide gages: the gage list, the data file, the loader and the pick.
marovane_test(NAME test_hydro_tides_noaa SOURCES NOAATideDataTest.cpp NOAATideFixtures.h TideFixtures.h DEPS marovane_hydro)

# The tide window's flooding graph and the tide browser's graph drawn offscreen.
marovane_test(NAME test_hydro_tides_render SOURCES TideGraphRenderTest.cpp NOAATideFixtures.h DEPS marovane_hydro)

# The tide windows and the Tides menu through the main window.
if(TARGET marovane_mainwindow_ui AND TARGET marovane_evacuation_ui)
  marovane_test(NAME test_hydro_tides_wiring
    SOURCES TidesWiringTest.cpp TideFixtures.h NOAATideFixtures.h
    DEPS marovane_testsupport_program marovane_mainwindow_ui marovane_hydro_ui marovane_evacuation_ui)
endif()

# The tide windows offscreen.
marovane_test(NAME test_hydro_tides_forms SOURCES TideFormsTest.cpp TideFixtures.h DEPS marovane_hydro_ui)

# The tide gage layer drawn through the storm plot offscreen.
marovane_test(NAME test_hydro_tides_layer SOURCES NOAATideLayerRenderTest.cpp DEPS marovane_hydro marovane_state)
