file(REMOVE_RECURSE
  "CMakeFiles/randpos.dir/tools/randpos.cpp.o"
  "CMakeFiles/randpos.dir/tools/randpos.cpp.o.d"
  "randpos"
  "randpos.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/randpos.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
