
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-searchspeed/board/attacks.cpp" "CMakeFiles/velmira_core.dir/board/attacks.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/attacks.cpp.o.d"
  "/work/wt-searchspeed/board/board.cpp" "CMakeFiles/velmira_core.dir/board/board.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/board.cpp.o.d"
  "/work/wt-searchspeed/board/captures.cpp" "CMakeFiles/velmira_core.dir/board/captures.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/captures.cpp.o.d"
  "/work/wt-searchspeed/board/keys.cpp" "CMakeFiles/velmira_core.dir/board/keys.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/keys.cpp.o.d"
  "/work/wt-searchspeed/board/makemove.cpp" "CMakeFiles/velmira_core.dir/board/makemove.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/makemove.cpp.o.d"
  "/work/wt-searchspeed/board/movegen.cpp" "CMakeFiles/velmira_core.dir/board/movegen.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/movegen.cpp.o.d"
  "/work/wt-searchspeed/board/position_copy.cpp" "CMakeFiles/velmira_core.dir/board/position_copy.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/position_copy.cpp.o.d"
  "/work/wt-searchspeed/board/settings.cpp" "CMakeFiles/velmira_core.dir/board/settings.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/settings.cpp.o.d"
  "/work/wt-searchspeed/board/tables.cpp" "CMakeFiles/velmira_core.dir/board/tables.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/tables.cpp.o.d"
  "/work/wt-searchspeed/board/text.cpp" "CMakeFiles/velmira_core.dir/board/text.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/board/text.cpp.o.d"
  "/work/wt-searchspeed/eval/endgames.cpp" "CMakeFiles/velmira_core.dir/eval/endgames.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/endgames.cpp.o.d"
  "/work/wt-searchspeed/eval/evaluate.cpp" "CMakeFiles/velmira_core.dir/eval/evaluate.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/evaluate.cpp.o.d"
  "/work/wt-searchspeed/eval/king.cpp" "CMakeFiles/velmira_core.dir/eval/king.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/king.cpp.o.d"
  "/work/wt-searchspeed/eval/pawns.cpp" "CMakeFiles/velmira_core.dir/eval/pawns.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/pawns.cpp.o.d"
  "/work/wt-searchspeed/eval/pieces.cpp" "CMakeFiles/velmira_core.dir/eval/pieces.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/pieces.cpp.o.d"
  "/work/wt-searchspeed/eval/scratch.cpp" "CMakeFiles/velmira_core.dir/eval/scratch.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/eval/scratch.cpp.o.d"
  "/work/wt-searchspeed/frontend/board_text.cpp" "CMakeFiles/velmira_core.dir/frontend/board_text.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/board_text.cpp.o.d"
  "/work/wt-searchspeed/frontend/console.cpp" "CMakeFiles/velmira_core.dir/frontend/console.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/console.cpp.o.d"
  "/work/wt-searchspeed/frontend/input.cpp" "CMakeFiles/velmira_core.dir/frontend/input.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/input.cpp.o.d"
  "/work/wt-searchspeed/frontend/input_reader.cpp" "CMakeFiles/velmira_core.dir/frontend/input_reader.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/input_reader.cpp.o.d"
  "/work/wt-searchspeed/frontend/move_entry.cpp" "CMakeFiles/velmira_core.dir/frontend/move_entry.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/move_entry.cpp.o.d"
  "/work/wt-searchspeed/frontend/movetext.cpp" "CMakeFiles/velmira_core.dir/frontend/movetext.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/movetext.cpp.o.d"
  "/work/wt-searchspeed/frontend/protocol.cpp" "CMakeFiles/velmira_core.dir/frontend/protocol.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/protocol.cpp.o.d"
  "/work/wt-searchspeed/frontend/report.cpp" "CMakeFiles/velmira_core.dir/frontend/report.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/report.cpp.o.d"
  "/work/wt-searchspeed/frontend/setup.cpp" "CMakeFiles/velmira_core.dir/frontend/setup.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/setup.cpp.o.d"
  "/work/wt-searchspeed/frontend/testsuite.cpp" "CMakeFiles/velmira_core.dir/frontend/testsuite.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/testsuite.cpp.o.d"
  "/work/wt-searchspeed/frontend/uci.cpp" "CMakeFiles/velmira_core.dir/frontend/uci.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/uci.cpp.o.d"
  "/work/wt-searchspeed/frontend/uci_options.cpp" "CMakeFiles/velmira_core.dir/frontend/uci_options.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/uci_options.cpp.o.d"
  "/work/wt-searchspeed/frontend/uci_position.cpp" "CMakeFiles/velmira_core.dir/frontend/uci_position.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/uci_position.cpp.o.d"
  "/work/wt-searchspeed/frontend/uci_report.cpp" "CMakeFiles/velmira_core.dir/frontend/uci_report.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/uci_report.cpp.o.d"
  "/work/wt-searchspeed/frontend/uci_text.cpp" "CMakeFiles/velmira_core.dir/frontend/uci_text.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/frontend/uci_text.cpp.o.d"
  "/work/wt-searchspeed/search/ordering.cpp" "CMakeFiles/velmira_core.dir/search/ordering.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/ordering.cpp.o.d"
  "/work/wt-searchspeed/search/quiesce.cpp" "CMakeFiles/velmira_core.dir/search/quiesce.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/quiesce.cpp.o.d"
  "/work/wt-searchspeed/search/search.cpp" "CMakeFiles/velmira_core.dir/search/search.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/search.cpp.o.d"
  "/work/wt-searchspeed/search/search_state.cpp" "CMakeFiles/velmira_core.dir/search/search_state.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/search_state.cpp.o.d"
  "/work/wt-searchspeed/search/selectivity.cpp" "CMakeFiles/velmira_core.dir/search/selectivity.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/selectivity.cpp.o.d"
  "/work/wt-searchspeed/search/think.cpp" "CMakeFiles/velmira_core.dir/search/think.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/think.cpp.o.d"
  "/work/wt-searchspeed/search/threads.cpp" "CMakeFiles/velmira_core.dir/search/threads.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/threads.cpp.o.d"
  "/work/wt-searchspeed/search/timing.cpp" "CMakeFiles/velmira_core.dir/search/timing.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/timing.cpp.o.d"
  "/work/wt-searchspeed/search/tt.cpp" "CMakeFiles/velmira_core.dir/search/tt.cpp.o" "gcc" "CMakeFiles/velmira_core.dir/search/tt.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
