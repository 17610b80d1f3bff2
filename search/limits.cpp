/*
 * Holds the shared search limits and filters root moves by linear scan.
 */
#include "search/limits.h"

SearchLimits active_limits = new_game_limits();

int root_move_allowed(const SearchLimits& limits, const Move& m) {
    // Without this, an empty list would reject every move.
    if (limits.root_move_count == 0) return 1;
    for (int i = 0; i < limits.root_move_count; ++i)
        if (same_move(limits.root_moves[i], m)) return 1;
    return 0;
}
