# Empty compiler generated dependencies file for velmira.
# This may be replaced when dependencies are built.
