// The tree record: the state of a search's line that the board layer reads
// and writes beside the position. The ply and the move lists of every ply
// of the line (written by the generators, walked by the search), and the
// ordering inputs the generators score moves by: the hash move, the
// principal variation, the killers and the history. The search owns the
// ordering inputs (search/ordering.h, search/search.cpp write them); the
// generators only read them. Each thread has one, `tree`.
#pragma once
#include "board/types.h"

constexpr int HISTORY_TABLE_SIZE = 140000;

// Index of a move of the man with signed code `piece` from `from` to `to`.
inline int history_index(int piece, int from, int to) { return 70000 + piece * 10000 + from * 100 + to; }

struct alignas(64) Tree {
    // Plies below the root of the search; 0 outside a search, where the
    // game's moves are made (play_move) and generated.
    int ply;
    int move_stack_top;
    int ply_start[MAX_PLY + 1];   // ply p's moves: move_stack[ply_start[p] .. ply_start[p + 1] - 1]
    // Null moves made on the line and not yet taken back.
    int null_moves;
    MovePair hash_move;   // of the node being searched; (0, 0) for none
    MovePair killer1[MAX_PLY];
    MovePair killer2[MAX_PLY];
    MovePair mate_killer[MAX_PLY];
    int history_max;   // the highest history value so far
    int history_table[HISTORY_TABLE_SIZE];
    // Row p: the best line found from ply p, ended by a pair whose from is
    // 0; row 0 is the root's, which the generators favour at every ply.
    MovePair pv_table[MAX_PLY][MAX_PLY + 1];
    // The piece type each move of pv_table makes of a pawn (0 for none), in
    // the same places: a line that shows its promotions.
    uint8_t pv_promotions[MAX_PLY][MAX_PLY + 1];
    Move move_stack[MOVE_STACK_SIZE];
};

extern PER_THREAD Tree tree;
