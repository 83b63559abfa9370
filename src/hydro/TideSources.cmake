# Sources of the tide configuration, tide prediction and NOAA tide gages (target_sources(marovane_hydro PRIVATE ...)).
target_sources(marovane_hydro PRIVATE
  GageTimeLabels.cpp GageTimeLabels.h
  NOAATideData.cpp NOAATideData.h
  NOAATideGageLayer.cpp NOAATideGageLayer.h
  TideConfig.cpp TideConfig.h
  TidePrediction.cpp TidePrediction.h
)
