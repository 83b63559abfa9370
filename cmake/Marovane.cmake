# Helpers shared by every subsystem folder.
#
# marovane_library(NAME <target> SOURCES ... [DEPS ...] [GUI])
#   A computation library: links Qt Core (and Qt Gui with GUI). It must never
#   link Qt Widgets; marovane_check_layering() fails the configure step if it does.
# marovane_ui_library(NAME <target> SOURCES ... [DEPS ...])
#   A window library: links Qt Widgets.
# marovane_test(NAME <target> SOURCES ... [DEPS ...])
#   A GoogleTest program registered with CTest; runs offscreen. Where the corpus,
#   the source program folder and the output folder are is compiled into the
#   test support library (tests/CMakeLists.txt).

set_property(GLOBAL PROPERTY MAROVANE_COMPUTATION_LIBS "")

function(marovane_library)
  cmake_parse_arguments(ML "GUI" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${ML_NAME} STATIC ${ML_SOURCES})
  target_include_directories(${ML_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ML_NAME} PUBLIC Qt6::Core ${ML_DEPS})
  if(ML_GUI)
    target_link_libraries(${ML_NAME} PUBLIC Qt6::Gui)
  endif()
  set_property(GLOBAL APPEND PROPERTY MAROVANE_COMPUTATION_LIBS ${ML_NAME})
endfunction()

function(marovane_ui_library)
  cmake_parse_arguments(ML "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${ML_NAME} STATIC ${ML_SOURCES})
  target_include_directories(${ML_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ML_NAME} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport ${ML_DEPS})
endfunction()

# Walks the link closure of every computation library; any Widgets or a ui
# library in it is a layering fault.
function(_marovane_collect_links target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(TARGET ${t})
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
      if(libs)
        foreach(l ${libs})
          if(NOT l MATCHES "^\\$<")
            list(APPEND queue ${l})
          endif()
        endforeach()
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(marovane_check_layering)
  get_property(libs GLOBAL PROPERTY MAROVANE_COMPUTATION_LIBS)
  foreach(lib ${libs})
    _marovane_collect_links(${lib} closure)
    foreach(l ${closure})
      if(l STREQUAL "Qt6::Widgets" OR l STREQUAL "Qt::Widgets" OR l MATCHES "_ui$" OR l STREQUAL "Qt6::PrintSupport")
        message(FATAL_ERROR "Computation library ${lib} links ${l}; windows belong in its ui/ library")
      endif()
    endforeach()
  endforeach()
endfunction()

function(marovane_test)
  cmake_parse_arguments(MT "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${MT_NAME} ${MT_SOURCES})
  target_include_directories(${MT_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${MT_NAME} PRIVATE marovane_testsupport ${MT_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${MT_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
