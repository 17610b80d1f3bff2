#include "board/settings.h"

#include "board/types.h"

// new_game puts every setting but protocol_mode back to these values.
int protocol_mode = 0;
int force_mode = 0;
int engine_side = BLACK;
int move_time = 10000;
int max_depth = 64;
int moves_to_go = 20;
int first_think = 2;
int test_suite_active = 0;
