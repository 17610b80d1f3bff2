
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-searchspeed/tests/board_attacks_test.cpp" "tests/CMakeFiles/unit_tests.dir/board_attacks_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/board_attacks_test.cpp.o.d"
  "/work/wt-searchspeed/tests/board_captures_test.cpp" "tests/CMakeFiles/unit_tests.dir/board_captures_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/board_captures_test.cpp.o.d"
  "/work/wt-searchspeed/tests/board_makemove_test.cpp" "tests/CMakeFiles/unit_tests.dir/board_makemove_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/board_makemove_test.cpp.o.d"
  "/work/wt-searchspeed/tests/board_movegen_test.cpp" "tests/CMakeFiles/unit_tests.dir/board_movegen_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/board_movegen_test.cpp.o.d"
  "/work/wt-searchspeed/tests/board_state_test.cpp" "tests/CMakeFiles/unit_tests.dir/board_state_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/board_state_test.cpp.o.d"
  "/work/wt-searchspeed/tests/console_test.cpp" "tests/CMakeFiles/unit_tests.dir/console_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_corpus_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_corpus_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_corpus_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_driver_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_driver_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_driver_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_endgames_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_endgames_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_endgames_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_king_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_king_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_king_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_pawns_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_pawns_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_pawns_test.cpp.o.d"
  "/work/wt-searchspeed/tests/eval_pieces_test.cpp" "tests/CMakeFiles/unit_tests.dir/eval_pieces_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/eval_pieces_test.cpp.o.d"
  "/work/wt-searchspeed/tests/movetext_test.cpp" "tests/CMakeFiles/unit_tests.dir/movetext_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/movetext_test.cpp.o.d"
  "/work/wt-searchspeed/tests/protocol_budget_test.cpp" "tests/CMakeFiles/unit_tests.dir/protocol_budget_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/protocol_budget_test.cpp.o.d"
  "/work/wt-searchspeed/tests/protocol_commands_test.cpp" "tests/CMakeFiles/unit_tests.dir/protocol_commands_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/protocol_commands_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_node_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_node_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_node_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_quiesce_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_quiesce_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_quiesce_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_report_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_report_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_report_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_selectivity_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_selectivity_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_selectivity_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_state_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_state_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_state_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_think_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_think_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_think_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_thinking_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_thinking_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_thinking_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_threads_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_threads_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_threads_test.cpp.o.d"
  "/work/wt-searchspeed/tests/search_tt_test.cpp" "tests/CMakeFiles/unit_tests.dir/search_tt_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/search_tt_test.cpp.o.d"
  "/work/wt-searchspeed/tests/setup_test.cpp" "tests/CMakeFiles/unit_tests.dir/setup_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/setup_test.cpp.o.d"
  "/work/wt-searchspeed/tests/smoke_test.cpp" "tests/CMakeFiles/unit_tests.dir/smoke_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/smoke_test.cpp.o.d"
  "/work/wt-searchspeed/tests/testsuite_test.cpp" "tests/CMakeFiles/unit_tests.dir/testsuite_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/testsuite_test.cpp.o.d"
  "/work/wt-searchspeed/tests/unexpected_exit_test.cpp" "tests/CMakeFiles/unit_tests.dir/unexpected_exit_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unexpected_exit_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-searchspeed/build-stats/CMakeFiles/velmira_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
