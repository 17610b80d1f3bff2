// Terms of knights, bishops, rooks and queens, and the adjustments that
// the evaluation adds after its men loops from what the loops recorded.
#pragma once
#include "board/types.h"
#include "eval/scratch.h"

// Piece terms of colour C, called from the men loops with the piece's
// square s and its bit b of the men masks; each counts the piece in C's
// record (and records squares where the rules say so).
template <int C, Regime R> int knight_term(Square s, int b);
template <int C, Regime R> int bishop_term(Square s, int b);
template <int C, Regime R> int rook_term(Square s, int b);
template <int C, Regime R> int queen_term(Square s, int b);

// Adjustments of colour C after the men loops.
template <int C> int outpost_term();            // C's first two knights
template <int C> int pawn_count_correction();   // knights and rooks by C's pawns
template <int C> int knight_pair();             // middlegame
template <int C> int rook_pair();               // middlegame
template <int C> int bishop_pair();             // endgame
template <int C> int rook_cooperation();        // middlegame: doubled rooks, rook with queen
