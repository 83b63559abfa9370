# Tests of the definition loader, the level classifiers, the criteria and the page drawing.
