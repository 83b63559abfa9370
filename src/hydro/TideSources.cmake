# Sources of the tide configuration, tide prediction and NOAA tide gages (target_sources(marovane_hydro PRIVATE ...)).
target_sources(marovane_hydro PRIVATE
  GageTimeLabels.cpp GageTimeLabels.h
  NOAATideData.cpp NOAATideData.h
  NOAATideGageLayer.cpp NOAATideGageLayer.h
  NOAATideGraph.cpp NOAATideGraph.h
  TideAnomalyRows.cpp TideAnomalyRows.h
  TideConfig.cpp TideConfig.h
  TideFloodGraph.cpp TideFloodGraph.h
  TidePrediction.cpp TidePrediction.h
)
