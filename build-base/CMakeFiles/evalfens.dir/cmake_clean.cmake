file(REMOVE_RECURSE
  "CMakeFiles/evalfens.dir/tools/evalfens.cpp.o"
  "CMakeFiles/evalfens.dir/tools/evalfens.cpp.o.d"
  "evalfens"
  "evalfens.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/evalfens.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
