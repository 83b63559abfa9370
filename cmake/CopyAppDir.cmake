# Copies SRC (the source program folder) into DST. Newer shipped files replace
# older copies; nothing that exists only in DST is removed.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${_files})
  set(_s ${SRC}/${f})
  set(_d ${DST}/${f})
  if(NOT EXISTS ${_d} OR ${_s} IS_NEWER_THAN ${_d})
    get_filename_component(_dir ${_d} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(COPY_FILE ${_s} ${_d})
  endif()
endforeach()
