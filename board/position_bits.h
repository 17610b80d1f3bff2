// The position as 64-bit masks of men, with its castling rights: the form
// in which the opening book's key and the endgame tables read it. A bit is
// 8 * (rank - 1) + (file - 1), a1 = 0 (bit_of_square).
#pragma once
#include <cstdint>

#include "board/types.h"

// The castling rights, one bit per wing: open while the king and that rook
// stand at home unmoved.
constexpr int CASTLE_WHITE_SHORT = 1;
constexpr int CASTLE_WHITE_LONG = 2;
constexpr int CASTLE_BLACK_SHORT = 4;
constexpr int CASTLE_BLACK_LONG = 8;
int castling_rights();

struct PositionBits {
    uint64_t white, black;   // the men of each colour
    uint64_t of_type[7];     // of both colours by piece type, PAWN .. KING
};
PositionBits position_bits();

// The en-passant square when a pawn of the side to move stands beside the
// pawn that has just made its double step (whether or not taking it would
// be legal), else 0.
Square usable_en_passant_square();

// The playing square of a bit.
inline constexpr Square square_of_bit(int b) { return A1 + 10 * (b >> 3) + (b & 7); }
