# Tests of the flood outlook, rivers and lakes and river gages.

# Gage configuration and stage files, flood categories and trends.
marovane_test(NAME test_hydro_rivers SOURCES RiverGageConfigTest.cpp RiverFixtures.h DEPS marovane_hydro)
