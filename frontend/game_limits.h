// The limits of the engine's moves at the console and under the xboard
// protocol, kept from one move to the next: the console's level and test
// suite and the protocol's st, sd, level and time set them, and every
// search of those front ends takes them. A new game puts back ten seconds
// a move with no depth limit; a position set up puts back no depth limit.
#pragma once
#include "search/limits.h"

extern SearchLimits game_limits;

// A new game (new_game, board/board.h) with a new game's limits.
void start_new_game();
