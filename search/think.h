// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once
#include <cstdint>
#include "board/types.h"

void think();
// A helper thread's search of the root its thread has taken up: iterations
// until the main thread tells it to stop; it plays and prints nothing.
void helper_think();

// Before iteration `iteration_depth` starts, `elapsed` ms into the search: 1
// when the budget says no further iteration is to begin. The recapture flag
// is 1 while the best root move has not changed since iteration 3.
int iteration_stops(int64_t elapsed, int recapture_flag);

// What the last think decided: its best score and the move it played
// (from 0 when it played none).
extern int think_score;
extern Move think_move;
