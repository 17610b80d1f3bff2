/*
 * Holds the settings and puts them back for a new game; start-up and reset share the DEFAULT_
 * constants, so a changed default reaches both.
 */
#include "board/settings.h"

int protocol_mode = 0;
int force_mode = 0;
int engine_side = DEFAULT_ENGINE_SIDE;
int move_time = DEFAULT_MOVE_TIME;
int max_depth = DEFAULT_MAX_DEPTH;
int moves_to_go = DEFAULT_MOVES_TO_GO;
int first_think = FIRST_THINK_PENDING;
int test_suite_active = 0;

void reset_settings() {
    force_mode = 0;
    engine_side = DEFAULT_ENGINE_SIDE;
    move_time = DEFAULT_MOVE_TIME;
    max_depth = DEFAULT_MAX_DEPTH;
    moves_to_go = DEFAULT_MOVES_TO_GO;
    first_think = FIRST_THINK_PENDING;
    test_suite_active = 0;
}
