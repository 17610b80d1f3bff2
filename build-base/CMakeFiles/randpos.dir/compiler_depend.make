# Empty compiler generated dependencies file for randpos.
# This may be replaced when dependencies are built.
