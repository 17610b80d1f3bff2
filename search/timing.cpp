#include "search/timing.h"

#include "board/board.h"
#include "board/platform.h"
#include "search/search_state.h"
#include "search/threads.h"

int search_start_ms;
int deadline_ms;
int stop_request;
int input_request;

namespace {

constexpr int ITERATION_START_PERCENT = 60;   // no iteration starts past this share of the budget
constexpr int RECAPTURE_BUDGET_DIVISOR = 8;
constexpr int RECAPTURE_FROM_DEPTH = 8;   // the recapture stop rule's first iteration
constexpr int CONTROL_SHARE_MOVES = 30;   // a control of more moves is shared as if it had these
// What is left of a short clock for the search when the interface's lag
// would take it whole: a quarter of it, up to this much.
constexpr int LEAST_SEARCH_MS = 10;

// Sudden death, or a fixed increment per move: a share of the clock, a
// smaller one while behind the opponent, and the increment.
long long sudden_death_share(long long clock, int behind, long long increment) {
    if (increment == 0) return behind ? clock / 40 : clock / 30;
    return (behind ? clock / 36 : clock / 26) + increment;
}

// `to_go` moves (at least 1) left in the control.
long long control_share(long long own, int to_go) {
    return to_go == 1 ? own / 2 : own / (to_go < CONTROL_SHARE_MOVES ? to_go : CONTROL_SHARE_MOVES);
}

// The time test lets a search overrun its budget while more than a few
// moves are to go; either way it must end before the flag falls.
int capped_to_clock(long long budget, long long own, int moves_to_go) {
    long long limit = own * 8 / 10;
    if (moves_to_go > HARD_BUDGET_MOVES_TO_GO) limit /= TIME_OVERRUN_FACTOR;
    if (budget > limit) budget = limit;
    return budget < 0 ? 0 : static_cast<int>(budget);
}

}   // namespace

// The count overflows 32 bits: keep its low 32 bits.
int clock_ms() { return static_cast<int>(static_cast<uint32_t>(platform_clock_ms())); }

TimeBudget time_budget(const ProtocolClock& clock, int plies_played, int side, int moves_left) {
    TimeBudget b{timed_move(0), clock.control_end_move};
    b.time.moves_to_go = moves_left;
    b.time.hard_limit_ms = clock_hard_limit(clock.own_time_ms);
    const long long own = clock.own_time_ms;
    const int per_control = clock.moves_per_control;
    long long budget;
    if (clock.control_end_move == 0 || per_control <= 0) {
        budget = sudden_death_share(own, own < clock.opponent_time_ms, clock.increment_ms);
    } else {
        int to_go = clock.control_end_move - plies_played / 2;
        if (side == WHITE) --to_go;
        if (to_go < 0) {
            // The game went past the control unseen (moves in force mode):
            // start as many new controls as it takes.
            int controls = (-to_go + per_control - 1) / per_control;
            to_go += controls * per_control;
            b.control_end_move += controls * per_control;
        }
        if (to_go == 0) {
            b.control_end_move += per_control;
            b.time.moves_to_go = per_control;
            budget = own / per_control;
        } else {
            b.time.moves_to_go = to_go;
            budget = control_share(own, to_go);
        }
    }
    b.time.budget_ms = capped_to_clock(budget, own, b.time.moves_to_go);
    return b;
}

MoveTime go_clock_time(const GoClock& clock) {
    // The interface's lag comes off the clock once, before it is shared out;
    // a clock the lag would take whole still gets a little search.
    const int least = clock.own_ms / 4 < LEAST_SEARCH_MS ? clock.own_ms / 4 : LEAST_SEARCH_MS;
    const int usable = clock.own_ms - clock.overhead_ms > least ? clock.own_ms - clock.overhead_ms : least;
    const int to_go = clock.moves_to_go > 0 ? clock.moves_to_go : DEFAULT_MOVES_TO_GO;
    // Half the increment: with the share of the clock it comes to about
    // the whole increment when some thirteen increments are left, where the
    // clock settles (a search may run past its budget, and so keeps a
    // reserve for the interface's lag).
    const long long increment = clock.increment_ms / 2;
    const long long share = clock.moves_to_go > 0
                                ? control_share(usable, to_go) + increment
                                : sudden_death_share(usable, clock.own_ms < clock.opponent_ms, increment);
    MoveTime t = timed_move(capped_to_clock(share, usable, to_go));
    t.moves_to_go = to_go;
    t.hard_limit_ms = clock_hard_limit(usable);   // never the lag's share of the clock
    return t;
}

void start_search_clock() {
    const MoveTime& t = active_limits.time;
    search_start_ms = clock_ms();
    // A fixed time per move keeps a margin in hand for the interface.
    const int budget = t.fixed ? t.budget_ms - interface_margin(t.budget_ms) : t.budget_ms;
    deadline_ms = static_cast<int>(static_cast<uint32_t>(search_start_ms) + static_cast<uint32_t>(budget));
}

int64_t search_elapsed_ms() { return clock_difference(search_start_ms, clock_ms()); }

void restart_search_time(const MoveTime& time) {
    active_limits.time = time;
    start_search_clock();
}

int iteration_stops(int64_t elapsed, int recapture_flag) {
    if (active_limits.time.use_all) return 0;
    const int budget = active_limits.time.budget_ms;
    if (elapsed >= static_cast<int64_t>(budget) * ITERATION_START_PERCENT / 100) return 1;
    // the opponent has just taken a rook or queen and the best move, unchanged
    // since iteration 3, takes back the same kind of piece
    if (!recapture_flag || search_state.iteration_depth < RECAPTURE_FROM_DEPTH || pos.history_count == 0) return 0;
    const int taken = tree.move_stack[tree.ply_start[0]].captured;
    if ((taken != ROOK && taken != QUEEN) || taken != pos.game_history[pos.history_count - 1].captured) return 0;
    return elapsed >= budget / RECAPTURE_BUDGET_DIVISOR;
}

namespace {

void request_stop(int request) {
    if (request > stop_request) stop_request = request;
}

// deadline_ms is search_start_ms + the budget; the readings are compared as
// times elapsed since the start, so a wrap of the clock does no harm.
// Under a fixed time per move the deadline is hard: the search stops at
// it, whichever root move is being searched.
int time_is_up() {
    const MoveTime& t = active_limits.time;
    const int64_t budget = t.budget_ms;
    const int64_t elapsed = clock_difference(search_start_ms, clock_ms());
    if (t.fixed) return elapsed >= clock_difference(search_start_ms, deadline_ms);
    if (t.hard_limit_ms > 0 && elapsed >= t.hard_limit_ms) return 1;
    if (elapsed < budget) return 0;
    return search_state.first_root_move == 1 || t.moves_to_go <= HARD_BUDGET_MOVES_TO_GO ||
           elapsed > budget * TIME_OVERRUN_FACTOR;
}

int node_limit_reached() {
    return active_limits.nodes != NO_NODE_LIMIT && all_threads_node_total() >= active_limits.nodes;
}

}   // namespace

int time_test(int with_key_poll) {
    if (search_state.thread_index != 0) return helper_told_to_stop();   // the main thread keeps the time
    if (time_is_up() || node_limit_reached() || helper_search_ended()) request_stop(SEARCH_STOP_AND_PLAY);
    const int asked = input_stops_search(with_key_poll);
    if (asked > input_request) input_request = asked;
    request_stop(asked);
    return stop_request == SEARCH_STOP_AND_DISCARD ||
           (stop_request != SEARCH_GOES_ON && search_state.iteration_depth > 1);
}
