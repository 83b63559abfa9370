# Tests of the definition loader, the level classifiers, the criteria and the page drawing.
marovane_test(NAME test_riskprofile_loader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskProfileLoaderTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_loader PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
