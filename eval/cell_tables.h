// Board tables of the evaluation. They are written as the board is drawn,
// rank 8 on the top line and the a-file on the left, 64 values; the
// evaluation reads them through 120-cell copies built at compile time, one
// as written (White) and one with the ranks turned over (Black), so a
// lookup is a single load and border cells read 0.
#pragma once
#include "board/types.h"

using BoardDrawing = int[64];

struct CellTable {
    int v[BOARD_CELLS];
};

// Drawing index of the square on rank r (1..8), file f (1..8).
constexpr int drawing_index(int r, int f) { return (8 - r) * 8 + (f - 1); }

constexpr CellTable cells_as_drawn(const BoardDrawing& t) {
    CellTable c{};
    for (Square s = 0; s < BOARD_CELLS; ++s)
        if (on_board(s)) c.v[s] = t[drawing_index(rank_of(s), file_of(s))];
    return c;
}

// Black's view: a man on rank r reads the drawing's rank 9 - r.
constexpr CellTable cells_mirrored(const BoardDrawing& t) {
    CellTable c{};
    for (Square s = 0; s < BOARD_CELLS; ++s)
        if (on_board(s)) c.v[s] = t[drawing_index(9 - rank_of(s), file_of(s))];
    return c;
}

constexpr CellTable with_cell(CellTable c, Square s, int value) {
    c.v[s] = value;
    return c;
}

// A pair of cell tables, White's and Black's.
struct ColourTables {
    CellTable white, black;
};

constexpr ColourTables mirrored_for_black(const BoardDrawing& t) {
    return ColourTables{cells_as_drawn(t), cells_mirrored(t)};
}

template <int C> constexpr int cell_value(const ColourTables& t, Square s) {
    return C == WHITE ? t.white.v[s] : t.black.v[s];
}

// Square colour: 1 for a1 and every square of its colour, 0 for h1's.
constexpr int square_colour(Square s) { return (file_of(s) + rank_of(s)) % 2 == 0 ? 1 : 0; }

// Relative rank of a square for colour C: 1 on C's first rank, 8 on its last.
template <int C> constexpr int relative_rank(Square s) { return C == WHITE ? rank_of(s) : 9 - rank_of(s); }

// One step toward C's promotion rank.
template <int C> constexpr int forward() { return C == WHITE ? 10 : -10; }

// The square that plays for colour C the part White's square s plays:
// s itself for White, s with its rank turned over for Black (e2 -> e7).
template <int C> constexpr Square relative_square(Square s) { return C == WHITE ? s : 10 * (11 - s / 10) + s % 10; }
