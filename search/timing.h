// Time control: the wall clock, the budget of a move under the interface's
// clock, a fixed time per move, the deadline of a search, the rules that
// decide whether a new iteration starts and the time test inside the search.
// The front ends only fill in the clock fields and call these.
#pragma once
#include <cstdint>

int clock_ms();   // wraps; compare differences only

// Milliseconds from reading `earlier` to reading `later`, right across a
// wrap of the 32-bit clock (readings less than 49 days apart).
inline int64_t clock_difference(int earlier, int later) {
    return static_cast<uint32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// The time test lets a search run to this many times its budget while more
// than HARD_BUDGET_MOVES_TO_GO moves are left in the control.
constexpr int TIME_OVERRUN_FACTOR = 2;
constexpr int HARD_BUDGET_MOVES_TO_GO = 4;

// 1 after "st": every move gets exactly move_time, the deadline is hard and
// keeps fixed_time_margin(move_time) in hand; "level", "sd" and "new" end it.
extern int fixed_move_time;

inline int fixed_time_margin(int budget) { return budget / 10 < 50 ? budget / 10 : 50; }

// The interface's clock as the front end keeps it between commands.
struct ProtocolClock {
    int moves_per_control;   // first number of "level", 0 for no such control
    int increment_ms;        // third number of "level"
    int control_end_move;    // full move at which the current control ends
    int own_time_ms;         // from "time"
    int opponent_time_ms;    // from "otim"
};

struct TimeBudget {
    int move_time;
    int moves_to_go;
    int control_end_move;
    int hard_limit;   // ms: no search under this budget lasts longer
};

// A search under a budget from the engine's own clock never runs past the
// clock less a margin for the interface: min(50 ms, a tenth of the clock),
// and it stops at least 1 ms into the search.
inline int clock_hard_limit(int own_ms) {
    const int margin = own_ms / 10 < 50 ? own_ms / 10 : 50;
    return own_ms - margin > 1 ? own_ms - margin : 1;
}

// The hard limit of the current budget, 0 when the budget does not come
// from the clock (a fixed time per move has its deadline instead).
extern int clock_limit_ms;

// The budget of the engine's next move after "time": the clock rule, then
// capped so that the search cannot overrun the engine's own clock.
TimeBudget time_budget(const ProtocolClock& clock, int plies_played, int side, int moves_left);

// The start of a search and its deadline (search_start_ms + move_time, less
// the margin under a fixed time per move).
extern int search_start_ms;
extern int deadline_ms;
void start_search_clock();
int64_t search_elapsed_ms();

// Before iteration `iteration_depth` starts, `elapsed` ms into the search: 1
// when the budget says no further iteration is to begin. The recapture flag
// is 1 while the best root move has not changed since iteration 3.
int iteration_stops(int64_t elapsed, int recapture_flag);

// What a look at the input (or the clock) asks of the running search. A
// stop to play waits until iteration 1 is complete; a discard ends the
// search at once and no move is played.
constexpr int SEARCH_GOES_ON = 0;
constexpr int SEARCH_STOP_AND_PLAY = 1;
constexpr int SEARCH_STOP_AND_DISCARD = 2;
extern int stop_request;   // the strongest request of this search so far

// Inside the search, every POLL_MASK + 1 nodes and quiescence nodes: 1 when
// the search is to stop now, for the clock or for input (asked through
// input_stops_search). Iteration 1 is always completed: until it is, only
// a discard stops, and a request to play waits in stop_request.
int time_test(int with_key_poll);

// The front end's input poll: one of the requests above. The quiescence
// search asks with with_key_poll 0. Defined by the front end.
extern int (*input_stops_search)(int with_key_poll);
