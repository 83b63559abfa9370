# Windows of the tides and NOAA tide gages (target_sources(marovane_hydro_ui PRIVATE ...)).
