// Engine settings: plain globals read and written by the front end, the
// think driver and new_game.
#pragma once

extern int protocol_mode;      // 1 once "xboard" was read
extern int force_mode;         // the engine makes no move of its own
extern int engine_side;        // WHITE, BLACK or 2 for neither
extern int move_time;          // budget of one engine move, ms
extern int max_depth;          // deepest iteration
extern int moves_to_go;        // moves left in the time control
extern int first_think;        // 2 after new_game, see think
extern int test_suite_active;  // the test suite is running

constexpr int UNLIMITED_MOVE_TIME = 33554432;  // 2^25 ms, a depth-only budget
