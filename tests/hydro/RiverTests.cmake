# Tests of the flood outlook, rivers and lakes and river gages.

# Gage configuration and stage files, flood categories and trends; the flood
# outlook file and its result per county; rivers and lakes.
marovane_test(NAME test_hydro_rivers SOURCES RiverGageConfigTest.cpp FloodOutlookTest.cpp RiverFixtures.h DEPS marovane_hydro)

# The gage layer drawn offscreen, data age, symbol rules and picking.
marovane_test(NAME test_hydro_rivers_render SOURCES RiverGageLayerTest.cpp DEPS marovane_hydro marovane_state)

# The gage browser's graph, impacts and crests pictures.
marovane_test(NAME test_hydro_rivers_graph SOURCES RiverGageGraphTest.cpp DEPS marovane_hydro)

# The flood outlook and river gage commands through the main window.
if(TARGET marovane_mainwindow_ui)
  marovane_test(NAME test_hydro_rivers_wiring SOURCES RiverWiringTest.cpp RiverFixtures.h
                DEPS marovane_testsupport_program marovane_mainwindow_ui marovane_hydro_ui)
endif()

# The gage browser, splash, flood list and gage image viewer offscreen.
marovane_test(NAME test_hydro_rivers_forms SOURCES RiverFormsTest.cpp DEPS marovane_hydro_ui)
