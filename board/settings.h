// Engine settings: plain globals read and written by the front end and
// new_game, and the defaults reset_settings puts back. The limits of a
// search are no setting: the front end hands them to each search
// (search/limits.h).
#pragma once
#include "board/types.h"

extern int protocol_mode;       // 1 once "xboard" was read
extern int force_mode;          // the engine makes no move of its own
extern int engine_side;         // WHITE, BLACK or 2 for neither
extern int test_suite_active;   // the test suite is running

constexpr int DEFAULT_ENGINE_SIDE = BLACK;

// Every setting but protocol_mode back to its default (new_game calls it).
void reset_settings();
