// Time control: the wall clock, the budget of a move under the interface's
// clock (the xboard rule and the UCI rule), the deadline of a search, the
// rules that decide whether a new iteration starts and the time test
// inside the search. The front ends fill a MoveTime (search/limits.h) from
// these and hand it to think within their SearchLimits.
#pragma once
#include <cstdint>

#include "search/limits.h"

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

// What a time limit keeps in hand for the interface: min(50 ms, a tenth of
// it). A fixed time per move ends this much before its budget; a search
// under the engine's own clock never runs past the clock less this.
inline int interface_margin(int ms) { return ms / 10 < 50 ? ms / 10 : 50; }

// The clock less its margin, and at least 1 ms into the search.
inline int clock_hard_limit(int own_ms) {
    const int limit = own_ms - interface_margin(own_ms);
    return limit > 1 ? limit : 1;
}

// The interface's clock as the xboard front end keeps it between commands.
struct ProtocolClock {
    int moves_per_control;   // first number of "level", 0 for no such control
    int increment_ms;        // third number of "level"
    int control_end_move;    // full move at which the current control ends
    int own_time_ms;         // from "time"
    int opponent_time_ms;    // from "otim"
};

struct TimeBudget {
    MoveTime time;          // from the clock: its hard limit is clock_hard_limit
    int control_end_move;   // where the control ends now
};

// The xboard rule: the budget of the engine's next move after "time"
// (`moves_left`: the moves to go the front end holds, kept under sudden
// death), capped so that the search cannot overrun the engine's own clock.
TimeBudget time_budget(const ProtocolClock& clock, int plies_played, int side, int moves_left);

// A clock as UCI's "go" gives it, for the side to move.
struct GoClock {
    int own_ms;
    int opponent_ms;
    int increment_ms;
    int moves_to_go;   // 0: not given (sudden death, or an increment)
    int overhead_ms;   // the interface's lag the clock must keep for it
};

// The UCI rule: the time of the next move under that clock.
MoveTime go_clock_time(const GoClock& clock);

// The start of a search and its deadline (search_start_ms + the budget,
// less interface_margin under a fixed time per move), from active_limits.
extern int search_start_ms;
extern int deadline_ms;
void start_search_clock();
int64_t search_elapsed_ms();
// During a search, on the main thread: a new time for it, counted from now.
void restart_search_time(const MoveTime& time);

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
extern int stop_request;    // the strongest request of this search so far
extern int input_request;   // the strongest the input has made (the rest: time and nodes)

// Inside the search, every POLL_MASK + 1 nodes and quiescence nodes: 1 when
// the search is to stop now, for the clock, the node limit or for input
// (asked through input_stops_search). Iteration 1 is always completed:
// until it is, only a discard stops, and a request to play waits in
// stop_request.
int time_test(int with_key_poll);

// The front end's input poll: one of the requests above. The quiescence
// search asks with with_key_poll 0. Defined by the front end.
extern int (*input_stops_search)(int with_key_poll);
