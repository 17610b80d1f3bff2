file(REMOVE_RECURSE
  "CMakeFiles/perft.dir/tools/perft.cpp.o"
  "CMakeFiles/perft.dir/tools/perft.cpp.o.d"
  "perft"
  "perft.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/perft.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
