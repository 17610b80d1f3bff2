// The squares a slider reaches along one line, up to and including the
// first man each way, from the mask of all men (bits as in the men masks,
// board/men_scan.h). Each line costs a multiplication and one table load:
// the men on the line are gathered into six bits (the line's inner
// squares, the edge squares never block anything beyond them) and a table
// by the slider's file or rank and those bits gives the reached squares.
#pragma once
#include <cstdint>

#include "board/rays.h"

namespace slider_reach {

constexpr uint64_t A_FILE = 0x0101010101010101u;
constexpr uint64_t B_FILE = A_FILE << 1;
constexpr uint64_t C2_H7 = 0x0080402010080400u;   // gathers the a-file's ranks 2..7, rank 7 lowest
constexpr int INDEX_SHIFT = 58;

// The files reached on a rank from file f (0..7), the men on files 1..6 in
// the bits of `inner` (file x at bit x - 1), as an 8-bit set.
constexpr uint64_t rank_reach_bits(int f, int inner) {
    uint64_t reached = 0;
    for (int step = -1; step <= 1; step += 2)
        for (int x = f + step; x >= 0 && x <= 7; x += step) {
            reached |= uint64_t{1} << x;
            if (x >= 1 && x <= 6 && (inner >> (x - 1) & 1)) break;
        }
    return reached;
}

// The ranks reached on the a-file from rank r (0..7), the men on ranks 1..6
// in the bits of `gathered` (rank x at bit 6 - x), as a-file squares.
constexpr uint64_t a_file_reach(int r, int gathered) {
    uint64_t reached = 0;
    for (int step = -1; step <= 1; step += 2)
        for (int x = r + step; x >= 0 && x <= 7; x += step) {
            reached |= uint64_t{1} << (8 * x);
            if (x >= 1 && x <= 6 && (gathered >> (6 - x) & 1)) break;
        }
    return reached;
}

struct Tables {
    uint64_t diagonal[64], antidiagonal[64];   // the line through a square, the square left out
    uint64_t filled_rank[8][64];               // rank_reach_bits copied to every rank
    uint64_t a_file[8][64];                    // a_file_reach
};

constexpr Tables make_tables() {
    Tables t{};
    for (int b = 0; b < 64; ++b) {
        t.diagonal[b] = RAY_MASKS.ray[direction_index(11)][b] | RAY_MASKS.ray[direction_index(-11)][b];
        t.antidiagonal[b] = RAY_MASKS.ray[direction_index(9)][b] | RAY_MASKS.ray[direction_index(-9)][b];
    }
    for (int i = 0; i < 8; ++i)
        for (int bits = 0; bits < 64; ++bits) {
            t.filled_rank[i][bits] = rank_reach_bits(i, bits) * A_FILE;
            t.a_file[i][bits] = a_file_reach(i, bits);
        }
    return t;
}
inline constexpr Tables TABLES = make_tables();

// A diagonal line holds one square of each file: the men on it, moved up
// to the eighth rank by file, are the index; the filled rank then marks the
// files reached, the line mask their squares.
inline uint64_t on_diagonal_line(uint64_t line, int b, uint64_t occupied) {
    const uint64_t index = ((line & occupied) * B_FILE) >> INDEX_SHIFT;
    return line & TABLES.filled_rank[b & 7][index];
}

inline uint64_t diagonal(int b, uint64_t occupied) { return on_diagonal_line(TABLES.diagonal[b], b, occupied); }
inline uint64_t antidiagonal(int b, uint64_t occupied) { return on_diagonal_line(TABLES.antidiagonal[b], b, occupied); }
inline uint64_t rank(int b, uint64_t occupied) {
    const int first = b & 56;
    return (TABLES.filled_rank[b & 7][(occupied >> (first + 1)) & 63] & 0xFF) << first;
}
inline uint64_t file(int b, uint64_t occupied) {
    const int f = b & 7;
    const uint64_t index = ((A_FILE & (occupied >> f)) * C2_H7) >> INDEX_SHIFT;
    return TABLES.a_file[b >> 3][index] << f;
}

}   // namespace slider_reach
