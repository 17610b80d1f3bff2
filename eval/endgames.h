// Evaluators of special endgames, each for the stronger colour S (more
// material) and returned from the view of the side given (the side to
// move). All but the king-and-pawn evaluator store their result in the
// evaluation cache. They read the men lists, so the scratch state must be
// built before they are called.
#pragma once

int general_mating_eval(int side);       // one colour bare, no pawns
int bishop_knight_mate_eval(int side);   // 650 against a bare king
int one_piece_each_eval(int side);       // no pawns, one piece each
int king_pawn_eval(int side);            // one pawn against a bare king
int bishop_pawn_eval(int side);          // 430 against 0
int bishop_pawn_bishop_eval(int side);   // 430 against 330
int queen_pawn_eval(int side);           // 990 against 100
