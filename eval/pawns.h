// The term of one pawn, middlegame and endgame variants, and the race bonus
// of unstoppable passed pawns.
#pragma once
#include "board/types.h"
#include "eval/scratch.h"

// Called from the men loops once the scratch state is built; C is the
// pawn's colour, WHITE or BLACK. The endgame variant also updates C's race
// values (passer count and distance).
template <int C> int pawn_term_middlegame(Square s);
template <int C> int pawn_term_endgame(Square s);

// The pawn terms summed without a man-by-man record: the shape terms of
// C's pawns come from the pawn-structure cache entry that find_pawn_shapes<R>
// looked up for the evaluated position, the passed-pawn values are added
// pawn by pawn. The sum is that of the pawn_term_* of all of C's pawns.
template <Regime R> void find_pawn_shapes();
template <int C, Regime R> int pawn_terms();

// The race bonus of colour C from the race values the men loop left.
template <int C> int passer_race_bonus();

// Passed-pawn base value by the enemy's piece count and relative rank.
int passed_pawn_base(int enemy_pieces, int q);
