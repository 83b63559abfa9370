# Tests of the risk profile window, the summary, the decision-time list and the state criteria.
marovane_test(NAME test_riskprofile_window
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/RiskFlagsTest.cpp
  DEPS marovane_riskprofile)
