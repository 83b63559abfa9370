# Tests of the risk profile window, the summary, the decision-time list and the state criteria.
marovane_test(NAME test_riskprofile_window
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/RiskFlagsTest.cpp
  DEPS marovane_riskprofile)
marovane_test(NAME test_riskprofile_statecriteria
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/RiskStateCriteriaTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/RiskWindowFixtures.h
  DEPS marovane_riskprofile)
marovane_test(NAME test_riskprofile_stormcriteria
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskStormCriteriaTest.cpp
  DEPS marovane_riskprofile)
marovane_test(NAME test_riskprofile_summary
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RPSummaryTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RiskWindowFixtures.h
  DEPS marovane_riskprofile)
marovane_test(NAME test_riskprofile_windowlogic
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskWindowLogicTest.cpp
  DEPS marovane_riskprofile)
if(TARGET marovane_riskprofile_ui)
  marovane_test(NAME test_riskprofile_form
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskProfileFormTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RiskWindowFixtures.h
    DEPS marovane_riskprofile_ui)
endif()
if(TARGET marovane_riskprofile_ui AND TARGET marovane_mainwindow_ui)
  marovane_test(NAME test_riskprofile_wiring
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskProfileWiringTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RiskWindowFixtures.h
    DEPS marovane_testsupport_program marovane_mainwindow_ui marovane_riskprofile_ui)
endif()
