# Empty compiler generated dependencies file for velmira_core.
# This may be replaced when dependencies are built.
