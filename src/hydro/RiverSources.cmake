# Sources of the flood outlook, rivers and lakes and river gages (target_sources(marovane_hydro PRIVATE ...)).
