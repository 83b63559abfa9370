# Runs one golden case (see CMakeLists.txt beside this file).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${APPDIR_SRC}/ DESTINATION ${WORK_DIR}/appdir)

file(STRINGS ${CASE_DIR}/args _lines)
set(_args "")
foreach(l ${_lines})
  string(REPLACE "@APPDIR@" "${WORK_DIR}/appdir" l "${l}")
  string(REPLACE "@CORPUS@" "${CORPUS}" l "${l}")
  string(REPLACE "@CASE@" "${CASE_DIR}" l "${l}")
  if(NOT l STREQUAL "")
    list(APPEND _args "${l}")
  endif()
endforeach()

execute_process(COMMAND ${PROBE} ${_args}
  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
file(WRITE ${WORK_DIR}/actual.csv "${_out}")

set(_want_rc 0)
if(EXISTS ${CASE_DIR}/status)
  file(STRINGS ${CASE_DIR}/status _want_rc LIMIT_COUNT 1)
endif()
# Paths of the temporary program folder differ on every machine.
string(REPLACE "${WORK_DIR}/appdir" "@APPDIR@" _out "${_out}")
file(WRITE ${WORK_DIR}/actual.csv "${_out}")
file(READ ${CASE_DIR}/expected.csv _want)
if(NOT _out STREQUAL _want)
  message(FATAL_ERROR "Output differs from ${CASE_DIR}/expected.csv; actual output in ${WORK_DIR}/actual.csv\n"
                      "diff: diff ${CASE_DIR}/expected.csv ${WORK_DIR}/actual.csv\nstderr: ${_err}")
endif()
if(NOT _rc STREQUAL _want_rc)
  message(FATAL_ERROR "Exit status ${_rc}, expected ${_want_rc}\nstderr: ${_err}")
endif()
