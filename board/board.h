// The board's constants (piece values, square ranks and distances, the
// start position) and the start of a game; the position record itself is
// board/position.h, the move stack and the ordering inputs board/tree.h.
#pragma once
#include <array>

#include "board/position.h"
#include "board/tree.h"
#include "board/types.h"

// The start position, border cells OFFBOARD.
extern const int32_t (&initial_board)[BOARD_CELLS];

// Indexed by piece type 0..6 (none, pawn, knight, bishop, rook, queen, king).
inline constexpr int piece_value[7] = {0, 100, 320, 330, 520, 990, 2000};
// Ordering and exchange classes; knight and bishop are one class.
inline constexpr int piece_class_value[7] = {0, 100, 400, 400, 600, 1200, 5000};
// Rank 1..8 of each playing square, 0 on border cells.
constexpr std::array<int, BOARD_CELLS> make_square_rank() {
    std::array<int, BOARD_CELLS> ranks{};
    for (int s = A1; s <= H8; ++s)
        if (file_of(s) >= 1 && file_of(s) <= 8) ranks[s] = rank_of(s);
    return ranks;
}
inline constexpr std::array<int, BOARD_CELLS> square_rank = make_square_rank();
extern int square_distance[10000];   // index 100 * a + b

inline int distance(Square a, Square b) { return square_distance[100 * a + b]; }

void new_game();
// The start position with its counters and key and an empty game record;
// the key tables, hash tables and settings stay as they are.
void set_initial_position();
