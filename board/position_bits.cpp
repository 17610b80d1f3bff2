/*
 * Derives castling rights, men masks by type and the usable en-passant square from the thread's
 * position, which it only reads.
 */
#include "board/position_bits.h"

#include "board/board.h"

namespace {

constexpr int RANK_STEP = 10;   // one rank up the mailbox

// The signed codes let one test serve both colours; the move counts also rule out a king or rook
// that left home and came back.
bool wing_open(int side, Square king_home, Square rook_home) {
    return pos.board[king_home] == side * KING && pos.board[rook_home] == side * ROOK &&
           pos.square_move_count[king_home] == 0 && pos.square_move_count[rook_home] == 0;
}

}   // namespace

int castling_rights() {
    return (wing_open(WHITE, E1, H1) ? CASTLE_WHITE_SHORT : 0) | (wing_open(WHITE, E1, A1) ? CASTLE_WHITE_LONG : 0) |
           (wing_open(BLACK, E8, H8) ? CASTLE_BLACK_SHORT : 0) | (wing_open(BLACK, E8, A8) ? CASTLE_BLACK_LONG : 0);
}

PositionBits position_bits() {
    PositionBits p{pos.men_masks.white_men, pos.men_masks.black_men, {}};
    for (uint64_t men = p.white | p.black; men != 0; men &= men - 1) {
        const int b = __builtin_ctzll(men);
        p.of_type[type_of(pos.board[square_of_bit(b)])] |= uint64_t{1} << b;
    }
    return p;
}

Square usable_en_passant_square() {
    if (pos.ep_square == 0) return 0;
    // After e2-e4 ep_square is 45 with Black to move: 45 + 10 = 55 is the pushed pawn, so 54 and
    // 56 are tested; a border cell matches no pawn.
    const Square pushed = pos.ep_square - pos.side_to_move * RANK_STEP;
    const int own_pawn = pos.side_to_move * PAWN;
    return pos.board[pushed - 1] == own_pawn || pos.board[pushed + 1] == own_pawn ? pos.ep_square : 0;
}
