// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once
#include "board/types.h"

void think();
// A helper thread's search of the root its thread has taken up: iterations
// until the main thread tells it to stop; it plays and prints nothing.
void helper_think();

// What the last think decided: its best score and the move it played
// (from 0 when it played none).
extern int think_score;
extern Move think_move;
