#include "search/search_state.h"
#include "board/board.h"
#include "board/settings.h"
#include "frontend/clock.h"
#include "frontend/protocol.h"
#include "search/ordering.h"
#include "search/threads.h"

PER_THREAD int nodes;
PER_THREAD int qnodes;
PER_THREAD int null_tries, null_cutoffs;
PER_THREAD int search_aborted;
PER_THREAD uint8_t in_null_search;
PER_THREAD int iteration_depth;
PER_THREAD uint8_t first_root_move;
int search_start_ms;
int deadline_ms;

// Row `ply` becomes the move followed by the line one ply deeper, copied up
// to and including its terminating pair. The copy never runs past the row,
// so a row always ends with a pair whose from is 0.
void update_pv(int index) {
    MovePair* row = pv_table[ply];
    const MovePair* deeper = pv_table[ply + 1];
    row[0].from = move_stack[index].from;
    row[0].to = move_stack[index].to;
    int i = 0;
    while (i < MAX_PLY - 1 && deeper[i].from != 0) {
        row[i + 1] = deeper[i];
        ++i;
    }
    row[i + 1] = deeper[i].from == 0 ? deeper[i] : MovePair{0, 0};
}

// deadline_ms is search_start_ms + move_time; the readings are compared as
// times elapsed since the start, so a wrap of the clock does no harm.
// Under a fixed time per move the deadline is hard: the search stops at
// it, whichever root move is being searched.
int time_test(int with_key_poll) {
    if (thread_index != 0) return helper_told_to_stop();
    const int64_t budget = move_time;
    if (fixed_move_time) {
        if (clock_difference(search_start_ms, clock_ms()) >= clock_difference(search_start_ms, deadline_ms))
            return 1;
    } else if (clock_difference(search_start_ms, clock_ms()) >= budget) {
        if (first_root_move == 1 || moves_to_go <= 4) return 1;
        if (clock_difference(search_start_ms, clock_ms()) > budget + move_time) return 1;
    }
    if (protocol_mode) {
        if (first_think == 0 && input_pending()) return 1;
    } else if (with_key_poll && key_pressed()) {
        return 1;
    }
    return 0;
}
