// Zobrist keys: the lagged-Fibonacci generator, the key tables and the
// key of a position computed from scratch.
#pragma once
#include "board/types.h"

// piece_square_keys[square][code + 7], codes -7..6, squares 0..98: a
// square's keys are one 128-byte block, and an index is a shift and an add
extern HashKey piece_square_keys[99][16];
extern HashKey white_to_move_key, black_to_move_key;
// white_to_move_key ^ black_to_move_key: what a move does to the key for the side.
extern HashKey side_change_key;
extern HashKey ep_keys[99];

inline HashKey& psq_key(int code, Square s) { return piece_square_keys[s][code + 7]; }

inline void toggle_key(HashKey& key, HashKey with) {
    key.low ^= with.low;
    key.high ^= with.high;
}

uint32_t random32();
// Puts the generator back to its start-up state: the next draw seeds it again.
void restart_random();
HashKey random64();
void init_keys();
// The key of the position on the board computed from scratch (its men,
// the side to move, the en-passant square), and the same made the
// position's key.
HashKey key_of_cells();
void compute_key();
