# Empty dependencies file for eval.
# This may be replaced when dependencies are built.
