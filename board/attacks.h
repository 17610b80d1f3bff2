// Read-only attack queries and the static exchange evaluation.
#pragma once
#include "board/board.h"

int square_attacked(Square q, int s);
int mover_king_safe();
// mover_king_safe() after make_move(m), given whether the mover's king was
// attacked before the move; the same answer, mostly from one line.
int king_safe_after(const Move& m, int was_in_check);
// side_to_move_in_check() after make_move(m) from a position whose other
// king was not attacked; the same answer from the target square and one line.
int gives_check_after(const Move& m);
// Before the quiet move m (no castling, en passant or promotion) is made:
// 0 when it certainly gives no check, 1 when it may.
int quiet_move_may_check(const Move& m);
// For the side to move: the number of men that check its king (2 for two
// or more). With one checker, evades[q] becomes 1 for its square and every
// square between it and the king: a move of any other man that ends
// elsewhere (and takes no pawn there en passant) leaves the king attacked.
int check_evasion_squares(uint8_t* evades);
int exchange_value(Square from, Square to);
int pawn_push_is_advanced();
int bishop_on_diagonal(Square q, int s);

// 1 when the king of the side to move is attacked.
inline int side_to_move_in_check() { return square_attacked(king_square(side_to_move), -side_to_move); }
// 1 when `side` may be the side to move: the other side's king is not attacked.
inline int may_be_to_move(int side) { return !square_attacked(king_square(-side), side); }
