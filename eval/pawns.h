// The term of one pawn, middlegame and endgame variants, and the race bonus
// of unstoppable passed pawns.
#pragma once
#include "board/types.h"

// Called from the men loops once the scratch state is built; C is the
// pawn's colour, WHITE or BLACK. The endgame variant also updates C's race
// values (passer count and distance).
template <int C> int pawn_term_middlegame(Square s);
template <int C> int pawn_term_endgame(Square s);

// The race bonus of colour C from the race values the men loop left.
template <int C> int passer_race_bonus();

// Passed-pawn base value by the enemy's piece count and relative rank.
int passed_pawn_base(int enemy_pieces, int q);
