// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once
#include "board/types.h"

void think();
// A helper thread's search of the root its thread has taken up: iterations
// until the main thread tells it to stop; it plays and prints nothing.
void helper_think();

// A front end may restrict the root to some moves: while root_only_count
// is above 0 the driver searches only the moves of root_only (same from,
// to and promotion). The front end sets and clears it.
constexpr int ROOT_ONLY_LIMIT = 256;
extern Move root_only[ROOT_ONLY_LIMIT];
extern int root_only_count;
int is_root_only(const Move& m);

// What the last think decided: its best score and the move it played
// (from 0 when it played none).
extern int think_score;
extern Move think_move;
// 1 when the last think played a move from the opening book, at once.
extern int think_from_book;
