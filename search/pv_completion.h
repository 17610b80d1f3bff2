// The line a front end prints: the search's principal variation completed
// from the transposition table once the search has found it. The search
// itself never reads the completed line.
#pragma once
#include "board/types.h"

// Moves a completed line holds at most.
constexpr int FULL_LINE_LIMIT = 64;

struct FullLine {
    int length;
    Move moves[FULL_LINE_LIMIT];   // full moves: a promotion knows its piece
};

// `line` (pairs up to the first whose from is 0, as a pv_table row) from the
// position on the board, then the table's move of each position after it
// while that move is legal and leads to no position of the game or of the
// line before it, until the line holds `depth` moves. A pair of the line
// that is no legal move ends the line there; a pawn that reaches the last
// rank becomes a queen. The board, the move lists of this ply and the hash
// move are as they were on return; nothing is counted.
FullLine complete_line(const MovePair* line, int depth);
