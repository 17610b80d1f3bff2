// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once
#include "board/types.h"

void think();

// What the last think decided: its best score and the move it played
// (from 0 when it played none).
extern int think_score;
extern Move think_move;
