# Sources of the flood outlook, rivers and lakes and river gages (target_sources(marovane_hydro PRIVATE ...)).
target_sources(marovane_hydro PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RiverState.h
  ${CMAKE_CURRENT_LIST_DIR}/RiverGageConfig.cpp ${CMAKE_CURRENT_LIST_DIR}/RiverGageConfig.h
  ${CMAKE_CURRENT_LIST_DIR}/RiverStageFile.cpp ${CMAKE_CURRENT_LIST_DIR}/RiverStageFile.h
  ${CMAKE_CURRENT_LIST_DIR}/RiverGageLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/RiverGageLayer.h
  ${CMAKE_CURRENT_LIST_DIR}/RiverGageGraph.cpp ${CMAKE_CURRENT_LIST_DIR}/RiverGageGraph.h
  ${CMAKE_CURRENT_LIST_DIR}/RiversLakes.cpp ${CMAKE_CURRENT_LIST_DIR}/RiversLakes.h
  ${CMAKE_CURRENT_LIST_DIR}/FloodOutlook.cpp ${CMAKE_CURRENT_LIST_DIR}/FloodOutlook.h
  ${CMAKE_CURRENT_LIST_DIR}/FloodByCounty.cpp ${CMAKE_CURRENT_LIST_DIR}/FloodByCounty.h
  ${CMAKE_CURRENT_LIST_DIR}/RiverLayers.cpp ${CMAKE_CURRENT_LIST_DIR}/RiverLayers.h
)
