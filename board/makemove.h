// Making and unmaking moves, the null move and the repetition count.
#pragma once
#include "board/types.h"

struct NullMoveUndo {
    int ep_square;
    HashKey key;
};

void make_move(int index);
void unmake_move();
// 1 when the move in move_stack slot `index` leaves the mover's king safe
// (made, tested and taken back).
int move_is_legal(int index);
NullMoveUndo make_null_move();
void unmake_null_move(const NullMoveUndo& saved);
int repetition_count();

// The other side is to move, without a move on the board; the key follows,
// and an en-passant square (meant for the old side) goes.
void hand_move_to_other_side();
