// The squares along each line from each square as 64-bit masks, bit
// 8 * (rank - 1) + (file - 1) as in a men mask: the first man met along a
// line is found from the mask of all men without walking the cells.
#pragma once
#include <cstdint>

#include "board/types.h"

// The eight steps of a line, and their place in the tables below.
constexpr int LINE_DIRECTIONS[8] = {1, -1, 9, -9, 10, -10, 11, -11};
constexpr int direction_index(int d) {
    int i = 0;
    while (LINE_DIRECTIONS[i] != d) ++i;
    return i;
}
// bit_of_square (board/types.h) as a table by cell; border cells read as
// bit 0 (nothing looks them up).
struct SquareBitTable {
    int8_t bit[BOARD_CELLS];
};
constexpr SquareBitTable make_square_bit_table() {
    SquareBitTable t{};
    for (Square s = 0; s < BOARD_CELLS; ++s) t.bit[s] = static_cast<int8_t>(on_board(s) ? bit_of_square(s) : 0);
    return t;
}
inline constexpr SquareBitTable SQUARE_BIT_TABLE = make_square_bit_table();
inline constexpr const int8_t* BIT_OF_SQUARE = SQUARE_BIT_TABLE.bit;

struct RayMasks {
    uint64_t ray[8][64];   // [direction index][bit of the starting square], that square left out
    uint64_t knight[64];   // the squares a knight jumps to
    uint64_t king[64];     // the squares next to a square
};
constexpr RayMasks make_ray_masks() {
    RayMasks t{};
    constexpr int KNIGHT_JUMPS[8] = {8, -8, 12, -12, 19, -19, 21, -21};
    for (Square s = A1; s <= H8; ++s) {
        if (!on_board(s)) continue;
        const int b = bit_of_square(s);
        for (int i = 0; i < 8; ++i) {
            const int d = LINE_DIRECTIONS[i];
            for (Square x = s + d; on_board(x); x += d) t.ray[i][b] |= uint64_t{1} << bit_of_square(x);
            if (on_board(s + d)) t.king[b] |= uint64_t{1} << bit_of_square(s + d);
            if (on_board(s + KNIGHT_JUMPS[i])) t.knight[b] |= uint64_t{1} << bit_of_square(s + KNIGHT_JUMPS[i]);
        }
    }
    return t;
}
inline constexpr RayMasks RAY_MASKS = make_ray_masks();

// The highest bit of x alone, 0 when x is 0.
inline uint64_t highest_bit(uint64_t x) {
    constexpr int TOP_BIT = 63;
    return (uint64_t{1} << (TOP_BIT - __builtin_clzll(x | 1))) & x;
}

// The bit of the first man of `men` met from the square of bit b along step
// D (upward the lowest bit of the line, downward the highest), 0 when the
// line holds none.
template <int D> inline uint64_t first_man_bit(int b, uint64_t men) {
    const uint64_t on_line = RAY_MASKS.ray[direction_index(D)][b] & men;
    return D > 0 ? on_line & (0 - on_line) : highest_bit(on_line);
}
