#include "search/search_state.h"
#include "board/board.h"
#include "board/settings.h"
#include "frontend/clock.h"
#include "frontend/protocol.h"
#include "search/ordering.h"

int nodes;
int qnodes;
int null_tries, null_cutoffs;
int search_aborted;
uint8_t in_null_search;
int iteration_depth;
uint8_t first_root_move;
int search_start_ms;
int deadline_ms;
int stop_request;
unsigned poll_count;
int (*search_input_poll)() = nullptr;

namespace {

constexpr int KEY_POLL_TURNS = 8;   // the console's keys are read at every 8th poll
int key_poll_turn;

void request_stop(int request) {
    if (request > stop_request) stop_request = request;
}

}  // namespace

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
namespace {

int time_is_up() {
    const int64_t budget = move_time;
    const int64_t elapsed = clock_difference(search_start_ms, clock_ms());
    if (fixed_move_time) return elapsed >= clock_difference(search_start_ms, deadline_ms);
    if (elapsed < budget) return 0;
    return first_root_move == 1 || moves_to_go <= 4 || elapsed > budget + move_time;
}

}  // namespace

// Iteration 1 is always completed: until then only a discard stops.
int time_test(int with_key_poll) {
    if (time_is_up()) request_stop(SEARCH_STOP_AND_PLAY);
    if (search_input_poll) {
        request_stop(search_input_poll());
    } else if (with_key_poll && ++key_poll_turn % KEY_POLL_TURNS == 0 && key_pressed()) {
        request_stop(SEARCH_STOP_AND_PLAY);
    }
    return stop_request == SEARCH_STOP_AND_DISCARD || (stop_request != SEARCH_GOES_ON && iteration_depth > 1);
}
