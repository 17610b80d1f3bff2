// Making and unmaking moves, the null move and the repetition count.
#pragma once
#include "board/board.h"
#include "board/keys.h"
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

// The key the position will have once move m is made, computed without
// making it; the search uses it to start loading the child's table slots
// early. The rook's key change of a castling is left out: those moves are
// few, and a wrong guess only loads a slot nobody reads.
inline HashKey key_after(const Move& m) {
    constexpr int DOUBLE_STEP = 20;
    const int mover = board[m.from];
    HashKey key = position_key;
    if (ep_square != 0) toggle_key(key, ep_keys[ep_square]);
    toggle_key(key, psq_key(mover, m.from));
    toggle_key(key, psq_key(m.promotion != 0 ? side_to_move * m.promotion : mover, m.to));
    if (m.captured != 0) toggle_key(key, psq_key(-side_to_move * m.captured, m.ep_victim > 0 ? m.ep_victim : m.to));
    if (mover == side_to_move * PAWN && (m.to - m.from) * side_to_move == DOUBLE_STEP)
        toggle_key(key, ep_keys[m.from + 10 * side_to_move]);
    toggle_key(key, side_change_key);
    return key;
}
