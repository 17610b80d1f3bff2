// Engine settings: plain globals read and written by the front end, the
// think driver and new_game, and the defaults reset_settings puts back.
#pragma once
#include "board/types.h"

extern int protocol_mode;       // 1 once "xboard" was read
extern int force_mode;          // the engine makes no move of its own
extern int engine_side;         // WHITE, BLACK or 2 for neither
extern int move_time;           // budget of one engine move, ms
extern int max_depth;           // deepest iteration
extern int moves_to_go;         // moves left in the time control
extern int first_think;         // FIRST_THINK_PENDING after new_game, see think
extern int test_suite_active;   // the test suite is running

constexpr int DEFAULT_ENGINE_SIDE = BLACK;
constexpr int DEFAULT_MOVE_TIME = 10000;   // ms
constexpr int DEFAULT_MAX_DEPTH = 64;      // the deepest iteration: no depth limit
constexpr int DEFAULT_MOVES_TO_GO = 20;
constexpr int FIRST_THINK_PENDING = 2;          // no think yet since new_game
constexpr int UNLIMITED_MOVE_TIME = 33554432;   // 2^25 ms, a depth-only budget

// Every setting but protocol_mode back to its default (new_game calls it).
void reset_settings();
