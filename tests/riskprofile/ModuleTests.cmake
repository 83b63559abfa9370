# Tests of the definition loader, the level classifiers, the criteria and the page drawing.
marovane_test(NAME test_riskprofile_loader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskProfileLoaderTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_loader PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
marovane_test(NAME test_riskprofile_classifiers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskClassifierTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_classifiers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
marovane_test(NAME test_riskprofile_page SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskPageTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_page PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
marovane_test(NAME test_riskprofile_katrina SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskKatrinaTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_katrina PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_compile_definitions(test_riskprofile_katrina PRIVATE RISK_APPDIR_SRC="${MAROVANE_APPDIR_SRC}")
if(TARGET marovane_riskprofile_ui)
  marovane_test(NAME test_riskprofile_decprint SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RPDecPrintFormTest.cpp
    DEPS marovane_riskprofile_ui)
endif()
marovane_test(NAME test_riskprofile_rules SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RiskCriteriaRulesTest.cpp
  DEPS marovane_riskprofile)
target_include_directories(test_riskprofile_rules PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
