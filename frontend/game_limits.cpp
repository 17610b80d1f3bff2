/*
 * Keeps the front ends' shared search limits and renews them per game.
 */
#include "frontend/game_limits.h"

#include "board/board.h"
#include "search/strength.h"

SearchLimits game_limits = new_game_limits();

void start_new_game() {
    new_game();
    strength_new_game();
    game_limits = new_game_limits();
}
