# Windows of the flood outlook and river gages (target_sources(marovane_hydro_ui PRIVATE ...)).
