// Move-ordering tables: written by the search, read by the generators.
#pragma once
#include "board/types.h"

constexpr int HISTORY_TABLE_SIZE = 140000;

extern PER_THREAD MovePair hash_move;
extern PER_THREAD MovePair pv_table[MAX_PLY][MAX_PLY + 1];
extern PER_THREAD MovePair killer1[MAX_PLY];
extern PER_THREAD MovePair killer2[MAX_PLY];
extern PER_THREAD MovePair mate_killer[MAX_PLY];
extern PER_THREAD int history_table[HISTORY_TABLE_SIZE];
extern PER_THREAD int history_max;

// Index of a move of the man with signed code `piece` from `from` to `to`.
inline int history_index(int piece, int from, int to) { return 70000 + piece * 10000 + from * 100 + to; }

constexpr int PICKED_SCORE = -32000;   // the ordering score of a move already tried

// Picking starts over for the moves just generated at this ply.
void begin_picking();
// The untried move of this ply with the highest ordering score (the first in
// list order on a tie), marked as tried; -1 when none is left.
int pick_move(int& order_score);
