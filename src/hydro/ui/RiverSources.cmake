#Windows of the flood outlook and river gages(target_sources(marovane_hydro_ui PRIVATE...)).
target_sources(marovane_hydro_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR} / RiverGageForm.cpp ${CMAKE_CURRENT_LIST_DIR} /
               RiverGageForm.h ${CMAKE_CURRENT_LIST_DIR} / RiverGageSplash.cpp ${CMAKE_CURRENT_LIST_DIR} /
               RiverGageSplash.h ${CMAKE_CURRENT_LIST_DIR} / FloodEffectsForm.cpp ${CMAKE_CURRENT_LIST_DIR} /
               FloodEffectsForm.h ${CMAKE_CURRENT_LIST_DIR} / GageViewerForm.cpp ${CMAKE_CURRENT_LIST_DIR} /
               GageViewerForm.h)
