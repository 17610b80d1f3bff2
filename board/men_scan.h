// The generators' walk over one side's men: white's are met upward from a1
// (a to h on each rank), black's downward from h8 (h to a), and the walk ends
// at the side's last man. Each rank is read as a mask of eight bits, so the
// walk branches once per man instead of once per cell.
#pragma once
#include "board/board.h"

// Bit f set when the cell row[f] holds a man of side S (f = 0 is the a-file).
template <int S> inline unsigned men_on_row(const int32_t* row) {
    unsigned mask = 0;
#pragma GCC unroll 8
    for (int f = 0; f < 8; ++f) mask |= static_cast<unsigned>(is_man_of<S>(row[f])) << f;
    return mask;
}

// Calls visit(square, code) for each man of side S in walking order.
template <int S, class Visit> inline void for_each_man(Visit&& visit) {
    constexpr int FILE_BITS = 31;   // index of the highest bit of the mask word
    int men_left = pawn_count_of<S>() + piece_count_of<S>() + 1;
    for (int r = 0; r < 8; ++r) {
        const Square row = S == WHITE ? A1 + 10 * r : A8 - 10 * r;
        unsigned mask = men_on_row<S>(board + row);
        while (mask != 0) {
            const int f = S == WHITE ? __builtin_ctz(mask) : FILE_BITS - __builtin_clz(mask);
            mask ^= 1u << f;
            visit(row + f, board[row + f]);
            if (--men_left == 0) return;
        }
    }
}
