// Making and unmaking moves, the null move and the repetition count.
#pragma once
#include "board/board.h"
#include "board/keys.h"
#include "board/types.h"

struct NullMoveUndo {
    int ep_square;
    HashKey key;
};

// A move of the search's line, from move_stack slot `index`: one ply
// deeper, the move added to the game record; unmake_move takes the last one
// back, one ply up.
void make_move(int index);
void unmake_move();
// A move of the game (ply stays 0), and the last one taken back.
void play_move(int index);
void take_back_move();
// 1 when the move in move_stack slot `index` leaves the mover's king safe
// (made, tested and taken back).
int move_is_legal(int index);
// 1 when the side to move has a legal move (its moves generated at this ply).
int has_legal_move();
// The slot in [begin, end) of the generated move from `from` to `to` that
// makes `promotion` (0 for none), when that move is legal; else -1.
int legal_slot_of(int begin, int end, Square from, Square to, int promotion);
NullMoveUndo make_null_move();
void unmake_null_move(const NullMoveUndo& saved);
// The earlier positions of the game (since the last capture or pawn move)
// equal to the one on the board.
int repetition_count();

// The fifty-move rule: this many plies without a capture or a pawn move.
constexpr int FIFTY_MOVE_PLIES = 100;
// The game on the board is drawn by a rule: the position stands for the
// third time, fifty moves have passed, or neither side has the men left to
// mate (the kings alone, or with one knight or bishop).
bool drawn_by_rule();

// The other side is to move, without a move on the board; the key follows,
// and an en-passant square (meant for the old side) goes.
void hand_move_to_other_side();

// The key the position will have once move m is made, computed without
// making it; the search uses it to start loading the child's table slots
// early. The rook's key change of a castling is left out: those moves are
// few, and a wrong guess only loads a slot nobody reads.
INLINED_AT_LINK inline HashKey key_after(const Move& m) {
    constexpr int DOUBLE_STEP = 20;
    const int mover = pos.board[m.from];
    HashKey key = pos.position_key;
    if (pos.ep_square != 0) toggle_key(key, ep_keys[pos.ep_square]);
    toggle_key(key, psq_key(mover, m.from));
    toggle_key(key, psq_key(m.promotion != 0 ? pos.side_to_move * m.promotion : mover, m.to));
    if (m.captured != 0) toggle_key(key, psq_key(-pos.side_to_move * m.captured, m.ep_victim > 0 ? m.ep_victim : m.to));
    if (mover == pos.side_to_move * PAWN && (m.to - m.from) * pos.side_to_move == DOUBLE_STEP)
        toggle_key(key, ep_keys[m.from + 10 * pos.side_to_move]);
    toggle_key(key, side_change_key);
    return key;
}
