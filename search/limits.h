// The limits of one search, as one value: each front end fills a
// SearchLimits (the console's level, the protocol's st, sd and clock, UCI's
// go, the bench tool) and hands it to think. The time unit (timing.h)
// computes the deadline from its time part.
#pragma once
#include <cstdint>

#include "board/types.h"

constexpr int DEFAULT_MOVE_TIME = 10000;        // ms a move in a new game
constexpr int DEFAULT_MAX_DEPTH = 64;           // the deepest iteration: no depth limit
constexpr int DEFAULT_MOVES_TO_GO = 20;         // moves left in the control, when nobody says
constexpr int UNLIMITED_MOVE_TIME = 33554432;   // 2^25 ms, a depth-only budget
constexpr int ROOT_MOVES_LIMIT = 256;
constexpr int64_t NO_NODE_LIMIT = INT64_MAX;

// How long one move may take.
struct MoveTime {
    int budget_ms;   // the share of the clock, or the fixed time of a move
    // 1: the budget is a fixed time per move; the search ends at it, less
    // interface_margin(budget_ms), whichever root move it is searching
    int fixed;
    // 1 (with fixed): the whole of that time is used; no rule ends the
    // search before its deadline for fear that the next iteration will not
    // finish in time (UCI's movetime)
    int use_all;
    // Moves left in the time control: while more than HARD_BUDGET_MOVES_TO_GO
    // are, a later root move may run to TIME_OVERRUN_FACTOR times the budget.
    int moves_to_go;
    int hard_limit_ms;   // from the clock: no search lasts longer; 0 for none
};

struct SearchLimits {
    MoveTime time;
    int depth;       // the deepest iteration
    int64_t nodes;   // nodes and quiescence nodes of all threads; NO_NODE_LIMIT for none
    // Analysis and pondering: the front end answers only when told to;
    // the driver searches as it would without them.
    int infinite;
    int ponder;
    int lines;   // principal variations to find (1: the best move's)
    // With root_move_count above 0 only these moves are searched (same
    // from, to and promotion); 0: every legal move.
    int root_move_count;
    Move root_moves[ROOT_MOVES_LIMIT];
};

constexpr MoveTime timed_move(int budget_ms) { return MoveTime{budget_ms, 0, 0, DEFAULT_MOVES_TO_GO, 0}; }
constexpr MoveTime UNLIMITED_TIME = timed_move(UNLIMITED_MOVE_TIME);

// A search of `budget_ms` (the clock's share) to `depth` at most, over
// every root move, with nothing else limited.
inline SearchLimits search_limits(int depth, int budget_ms) {
    SearchLimits l{};
    l.time = timed_move(budget_ms);
    l.depth = depth;
    l.nodes = NO_NODE_LIMIT;
    l.lines = 1;
    return l;
}

// A new game's: ten seconds a move and no depth limit.
inline SearchLimits new_game_limits() { return search_limits(DEFAULT_MAX_DEPTH, DEFAULT_MOVE_TIME); }

// The limits of the search under way: think copies its argument here
// before any thread starts; the time test, the depth guard and the root
// list read them. Only the main thread writes, between searches, except
// that a front end may change `time` during one (UCI's ponderhit,
// through restart_search_time in timing.h).
extern SearchLimits active_limits;

// 1 when m is a move the limits let the root search (from, to, promotion).
int root_move_allowed(const SearchLimits& limits, const Move& m);
