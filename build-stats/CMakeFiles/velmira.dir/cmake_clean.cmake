file(REMOVE_RECURSE
  "CMakeFiles/velmira.dir/app/main.cpp.o"
  "CMakeFiles/velmira.dir/app/main.cpp.o.d"
  "velmira"
  "velmira.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/velmira.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
