# Empty dependencies file for evalfens.
# This may be replaced when dependencies are built.
