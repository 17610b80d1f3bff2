# CMake generated Testfile for 
# Source directory: /work/wt-searchspeed
# Build directory: /work/wt-searchspeed/build-base
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tests")
