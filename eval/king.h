// King safety and development: the development terms that open the
// middlegame sums, the king-shelter terms and the king's own term.
#pragma once
#include "board/types.h"

// Development term of colour C; also sets C's development count.
template <int C> int development_term();

// Shelter of C's king, already scaled by the enemy's piece material.
template <int C> int shelter_term();
// The unscaled shelter sum.
template <int C> int shelter_sum();

template <int C> int king_term_middlegame(Square s);
template <int C> int king_term_endgame(Square s);
