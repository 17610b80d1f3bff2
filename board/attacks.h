// Read-only attack queries and the static exchange evaluation.
#pragma once
#include "board/types.h"

int square_attacked(Square q, int s);
int mover_king_safe();
int exchange_value(Square from, Square to);
int pawn_push_is_advanced();
int bishop_on_diagonal(Square q, int s);
