#include "search/timing.h"

#include "board/board.h"
#include "board/platform.h"
#include "board/settings.h"
#include "search/search_state.h"
#include "search/threads.h"

int fixed_move_time = 0;
int clock_limit_ms = 0;
int search_start_ms;
int deadline_ms;
int stop_request;

namespace {

constexpr int ITERATION_START_PERCENT = 60;   // no iteration starts past this share of the budget
constexpr int RECAPTURE_BUDGET_DIVISOR = 8;
constexpr int RECAPTURE_FROM_DEPTH = 8;   // the recapture stop rule's first iteration

}   // namespace

// The count overflows 32 bits: keep its low 32 bits.
int clock_ms() { return static_cast<int>(static_cast<uint32_t>(platform_clock_ms())); }

TimeBudget time_budget(const ProtocolClock& clock, int plies_played, int side, int moves_left) {
    TimeBudget b{0, moves_left, clock.control_end_move, clock_hard_limit(clock.own_time_ms)};
    const long long own = clock.own_time_ms;
    const int per_control = clock.moves_per_control;
    long long budget;
    if (clock.control_end_move == 0 || per_control <= 0) {
        // Sudden death, or a fixed increment per move.
        const int behind = own < clock.opponent_time_ms;
        if (clock.increment_ms == 0)
            budget = behind ? own / 40 : own / 30;
        else
            budget = (behind ? own / 36 : own / 26) + clock.increment_ms;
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
            b.moves_to_go = per_control;
            budget = own / per_control;
        } else {
            b.moves_to_go = to_go;
            budget = to_go == 1 ? own / 2 : own / (to_go < 30 ? to_go : 30);
        }
    }
    // The time test lets a search overrun its budget while more than a few
    // moves are to go; either way it must end before the flag falls.
    long long limit = own * 8 / 10;
    if (b.moves_to_go > HARD_BUDGET_MOVES_TO_GO) limit /= TIME_OVERRUN_FACTOR;
    if (budget > limit) budget = limit;
    b.move_time = budget < 0 ? 0 : static_cast<int>(budget);
    return b;
}

void start_search_clock() {
    search_start_ms = clock_ms();
    // A fixed time per move keeps a margin in hand for the interface.
    const int budget = fixed_move_time ? move_time - fixed_time_margin(move_time) : move_time;
    deadline_ms = static_cast<int>(static_cast<uint32_t>(search_start_ms) + static_cast<uint32_t>(budget));
}

int64_t search_elapsed_ms() { return clock_difference(search_start_ms, clock_ms()); }

int iteration_stops(int64_t elapsed, int recapture_flag) {
    if (elapsed >= static_cast<int64_t>(move_time) * ITERATION_START_PERCENT / 100) return 1;
    // the opponent has just taken a rook or queen and the best move, unchanged
    // since iteration 3, takes back the same kind of piece
    if (!recapture_flag || iteration_depth < RECAPTURE_FROM_DEPTH || history_count == 0) return 0;
    const int taken = move_stack[ply_start[0]].captured;
    if ((taken != ROOK && taken != QUEEN) || taken != game_history[history_count - 1].captured) return 0;
    return elapsed >= move_time / RECAPTURE_BUDGET_DIVISOR;
}

namespace {

void request_stop(int request) {
    if (request > stop_request) stop_request = request;
}

// deadline_ms is search_start_ms + move_time; the readings are compared as
// times elapsed since the start, so a wrap of the clock does no harm.
// Under a fixed time per move the deadline is hard: the search stops at
// it, whichever root move is being searched.
int time_is_up() {
    const int64_t budget = move_time;
    const int64_t elapsed = clock_difference(search_start_ms, clock_ms());
    if (fixed_move_time) return elapsed >= clock_difference(search_start_ms, deadline_ms);
    if (clock_limit_ms > 0 && elapsed >= clock_limit_ms) return 1;
    if (elapsed < budget) return 0;
    return first_root_move == 1 || moves_to_go <= HARD_BUDGET_MOVES_TO_GO || elapsed > budget * TIME_OVERRUN_FACTOR;
}

}   // namespace

int time_test(int with_key_poll) {
    if (thread_index != 0) return helper_told_to_stop();   // the main thread keeps the time
    if (time_is_up() || helper_search_ended()) request_stop(SEARCH_STOP_AND_PLAY);
    request_stop(input_stops_search(with_key_poll));
    return stop_request == SEARCH_STOP_AND_DISCARD || (stop_request != SEARCH_GOES_ON && iteration_depth > 1);
}
