// The walk over one side's men: white's are met upward from a1 (a to h on
// each rank), black's downward from h8 (h to a). It reads a 64-bit mask of
// the side's men (the masks put_man and remove_man keep, board/position.h),
// so the walk branches once per man instead of once per cell. And the one
// way to read men masks from the cells.
#pragma once
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/board.h"

// Bit f set when the cell row[f] holds the man `code`.
inline unsigned code_on_row(const int32_t* row, int code) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(code);
    const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), c);
    const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4)), c);
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(low)) | _mm_movemask_ps(_mm_castsi128_ps(high)) << 4);
#else
    unsigned mask = 0;
    for (int f = 0; f < 8; ++f) mask |= static_cast<unsigned>(row[f] == code) << f;
    return mask;
#endif
}

// The squares that hold the man `code`, read from the cells row by row:
// bit 8 * (rank - 1) + (file - 1) as in a men mask. For the one mask the
// capture generator reads on every call (its pawns) this is cheaper than
// packing the cells first.
inline uint64_t code_mask(int code) {
    uint64_t mask = 0;
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) mask |= static_cast<uint64_t>(code_on_row(pos.board + A1 + 10 * r, code)) << (8 * r);
    return mask;
}

// The one packing of the 64 playing cells: as bytes, two ranks to a
// vector, byte i of rank_pair[r] holding the cell of bit 16 * r + i (the
// codes -6..6 fit a byte). The masks of several kinds of men at once (the
// capture generator's victims, the evaluation's men by type, the Debug
// build's check of the kept masks) are derived from it by cells_where.
#if defined(__SSE2__)
struct CellBytes {
    __m128i rank_pair[4];
};
inline CellBytes cell_bytes() {
    CellBytes c;
    const auto rank = [](int r) {
        const int32_t* row = pos.board + A1 + 10 * r;
        return _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4)));
    };
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r) c.rank_pair[r] = _mm_packs_epi16(rank(2 * r), rank(2 * r + 1));
    return c;
}
// The bits of the cells whose bytes `test` sets the top bit of.
template <class Test> inline uint64_t cells_where(const CellBytes& c, Test test) {
    uint64_t mask = 0;
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r)
        mask |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(test(c.rank_pair[r])))} << (16 * r);
    return mask;
}
// The men of each colour: a white man's byte is above 0, a black man's below.
inline MenMasks men_masks_of(const CellBytes& c) {
    const __m128i zero = _mm_setzero_si128();
    return MenMasks{cells_where(c, [zero](__m128i v) { return _mm_cmpgt_epi8(v, zero); }),
                    cells_where(c, [](__m128i v) { return v; })};
}
#else
// Without SSE2 the cells are read one by one.
struct CellBytes {
    int8_t cell[64];
};
inline CellBytes cell_bytes() {
    CellBytes c;
    for (int i = 0; i < 64; ++i) c.cell[i] = static_cast<int8_t>(pos.board[A1 + i + 2 * (i >> 3)]);
    return c;
}
template <class Test> inline uint64_t cells_where(const CellBytes& c, Test test) {
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= uint64_t{test(c.cell[i])} << i;
    return mask;
}
inline MenMasks men_masks_of(const CellBytes& c) {
    return MenMasks{cells_where(c, [](int cell) { return cell > 0; }),
                    cells_where(c, [](int cell) { return cell < 0; })};
}
#endif

// The mailbox square of bit i of a men mask: ten cells to a rank, eight bits.
constexpr Square square_of_bit(int i) { return A1 + i + 2 * (i >> 3); }

// Calls visit(square, code, bit) for each man of side S in walking order,
// of the men in `mask` (bits of a men mask of side S).
template <int S, class Visit> inline void for_each_man_of(uint64_t mask, Visit&& visit) {
    constexpr int TOP_BIT = 63;
    while (mask != 0) {
        const int i = S == WHITE ? __builtin_ctzll(mask) : TOP_BIT - __builtin_clzll(mask);
        mask ^= uint64_t{1} << i;
        const Square s = square_of_bit(i);
        visit(s, pos.board[s], i);
    }
}
