# Empty dependencies file for randpos.
# This may be replaced when dependencies are built.
