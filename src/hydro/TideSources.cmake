# Sources of the tide configuration, tide prediction and NOAA tide gages (target_sources(marovane_hydro PRIVATE ...)).
