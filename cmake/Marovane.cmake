# Helpers shared by every subsystem folder.
#
# marovane_library(NAME <target> SOURCES ... [DEPS ...] [GUI])
#   A computation library: links Qt Core (and Qt Gui with GUI). It must never
#   link Qt Widgets; marovane_check_layering() fails the configure step if it does,
#   and also when anything under src/ but mainwindow/ and app/ includes a
#   mainwindow/ header or links a main-window library.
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

# Every target defined in dir and the folders below it.
function(_marovane_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _marovane_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The main window sits on top of the subsystems: only src/mainwindow/ and
# src/app/ may include a mainwindow/ header or link a library built in
# src/mainwindow/. The state every subsystem shares lives in src/state/.
function(_marovane_check_mainwindow_on_top)
  set(top_dirs ${CMAKE_SOURCE_DIR}/src/mainwindow ${CMAKE_SOURCE_DIR}/src/app)
  file(GLOB_RECURSE sources ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)
  foreach(f ${sources})
    set(allowed FALSE)
    foreach(d ${top_dirs})
      string(FIND "${f}" "${d}/" at)
      if(at EQUAL 0)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]mainwindow/")
      if(hits)
        list(GET hits 0 first)
        string(STRIP "${first}" first)
        message(FATAL_ERROR "${f} includes a main-window header (${first}); "
                            "what the subsystems share belongs in src/state/")
      endif()
    endif()
  endforeach()

  _marovane_targets_below(${CMAKE_SOURCE_DIR}/src targets)
  set(mainwindow_targets "")
  foreach(t ${targets})
    get_target_property(dir ${t} SOURCE_DIR)
    foreach(d ${top_dirs})
      string(FIND "${dir}/" "${d}/" at)
      if(at EQUAL 0)
        list(APPEND mainwindow_targets ${t})
      endif()
    endforeach()
  endforeach()
  foreach(t ${targets})
    if(t IN_LIST mainwindow_targets)
      continue()
    endif()
    _marovane_collect_links(${t} closure)
    foreach(l ${closure})
      if(NOT l STREQUAL t AND l IN_LIST mainwindow_targets)
        message(FATAL_ERROR "${t} links ${l}; a subsystem never links the main window")
      endif()
    endforeach()
  endforeach()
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
  _marovane_check_mainwindow_on_top()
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
