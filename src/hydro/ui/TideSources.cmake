# The tide windows (target_sources(marovane_hydro_ui PRIVATE ...)).
target_sources(marovane_hydro_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NOAATideForm.cpp ${CMAKE_CURRENT_LIST_DIR}/NOAATideForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TideAnomalyForm.cpp ${CMAKE_CURRENT_LIST_DIR}/TideAnomalyForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TideForm.cpp ${CMAKE_CURRENT_LIST_DIR}/TideForm.h
)
