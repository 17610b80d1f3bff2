#include "frontend/game_limits.h"

#include "board/board.h"

SearchLimits game_limits = new_game_limits();

void start_new_game() {
    new_game();
    game_limits = new_game_limits();
}
