// The line a front end prints: the search's principal variation completed
// from the transposition table once the search has found it. The search
// itself never reads the completed line.
#pragma once
#include "board/types.h"
#include "search/search_state.h"

// Moves a completed line holds at most.
constexpr int FULL_LINE_LIMIT = 64;

struct FullLine {
    int length;
    Move moves[FULL_LINE_LIMIT];   // full moves: a promotion knows its piece
};

// `line` (its moves up to the first whose from is 0, with their
// promotions) from the position on the board, as far as its moves are legal
// one after the other and the game goes on (no mate, stalemate, third
// repetition, fifty-move rule or bare material); then the table's move of
// each position after it while that move is legal, leads to no position of
// the game or of the line before it and the game goes on, until the line
// holds `depth` moves (a pawn of the table's line that reaches the last
// rank becomes a queen). The board, the move lists of this ply and the hash
// move are as they were on return; nothing is counted.
FullLine complete_line(const RootLine& line, int depth);

// The promotion a move known by its squares alone makes (the table's, the
// expected reply's) in the position on the board: a queen for a pawn that
// reaches the last rank, else 0.
int promotion_to_queen(MovePair m);
