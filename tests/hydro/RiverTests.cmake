# Tests of the flood outlook, rivers and lakes and river gages.
