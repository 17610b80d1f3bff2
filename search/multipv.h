// Several principal variations. With SearchLimits.lines above 1 (at most
// MULTIPV_LIMIT), each iteration searches the root for the best line, then
// again without the moves already chosen, until it has the lines wanted or
// no legal move is left; the lines end up at the front of the root list,
// best first, and the move chosen is the first line's. One line is the
// plain search.
#pragma once
#include "board/types.h"
#include "search/search_state.h"

constexpr int MULTIPV_LIMIT = 256;

// A line found at the root, with its score.
struct ScoredLine {
    Move move;       // its first move, a root move
    int depth;       // the iteration that found it
    int score;       // from the side to move's view
    int bound;       // BOUND_EXACT, or BOUND_LOWER / BOUND_UPPER when the score is only a bound
    RootLine line;   // as pv_table row 0 held it, the first move included
};

// The lines of the running or the last search, best first: after each
// completed iteration and at the end of the search, one per line wanted
// (fewer when the legal moves run short). Line 0 is the move played.
extern int root_line_count;
const ScoredLine& root_line(int k);
// The line the search reported last (after a new best line at the root).
const ScoredLine& latest_root_line();

// --- for the think driver ----------------------------------------------------

// A new search: no line known yet.
void forget_root_lines();
// The line of pv_table row 0, led by root move `m`, scored `score` with
// `bound` by iteration `depth`; it becomes the latest line.
void note_root_line(const Move& m, int depth, int score, int bound);
// 1 and its score when root move `m` has led a line, else 0 and nothing set.
int root_line_score(const Move& m, int& score);
// The lines led by root slots 0 .. count - 1 become the search's lines, in
// that order (a slot whose move has led no line is left out).
void publish_root_lines(const Move* slots, int count);
