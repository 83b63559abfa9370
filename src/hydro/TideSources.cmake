# Sources of the tide configuration, tide prediction and NOAA tide gages (target_sources(marovane_hydro PRIVATE ...)).
target_sources(marovane_hydro PRIVATE
  GageTimeLabels.cpp GageTimeLabels.h
  TideConfig.cpp TideConfig.h
  TidePrediction.cpp TidePrediction.h
)
