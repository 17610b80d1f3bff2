// The position record: the board's cells and everything kept in step with
// them (men masks, side to move, king squares, key, counters, castling
// state) and the game record that led to it. Each thread has one, `pos`;
// a copy of it is a whole position, as another thread takes it up or a
// test compares it.
#pragma once
#include "board/types.h"

// The bit of each playing square in a men mask (bit_of_square) as a mask;
// none for a border cell.
struct SquareMasks {
    uint64_t bit[BOARD_CELLS];
};
constexpr SquareMasks make_square_masks() {
    SquareMasks t{};
    for (int s = A1; s <= H8; ++s)
        if (on_board(s)) t.bit[s] = uint64_t{1} << bit_of_square(s);
    return t;
}
inline constexpr SquareMasks SQUARE_MASKS = make_square_masks();

// The men of each colour as masks over those bits, kept by put_man and
// remove_man.
struct MenMasks {
    uint64_t white_men, black_men;
};

struct alignas(64) Position {
    int32_t board[BOARD_CELLS];   // piece codes, border cells OFFBOARD
    MenMasks men_masks;
    HashKey position_key;
    int side_to_move;
    int ep_square;   // the square a pawn may take en passant on, else 0
    int fifty_move_counter;
    int white_king_square, black_king_square;
    int white_material, black_material;   // the men but the king, by piece_value
    int white_pawn_count, black_pawn_count;
    int white_piece_count, black_piece_count;   // knights, bishops, rooks and queens
    uint8_t white_castled, black_castled;       // 1 once castled, or when castling is lost at set-up
    int square_move_count[BOARD_CELLS];         // moves from or to each square: 0 means unmoved
    // The game record: one entry for every move made, the game's and then
    // those of the search's line.
    int history_count;
    HistoryRecord game_history[HISTORY_SIZE];
};

extern PER_THREAD Position pos;

// The counters of one colour, chosen at compile time (S = WHITE or BLACK).
template <int S> inline int& material_of() { return S == WHITE ? pos.white_material : pos.black_material; }
template <int S> inline int& pawn_count_of() { return S == WHITE ? pos.white_pawn_count : pos.black_pawn_count; }
template <int S> inline int& piece_count_of() { return S == WHITE ? pos.white_piece_count : pos.black_piece_count; }
inline int king_square(int side) { return side == WHITE ? pos.white_king_square : pos.black_king_square; }
template <int S> inline int& king_square_of() { return S == WHITE ? pos.white_king_square : pos.black_king_square; }
template <int S> inline uint64_t& men_mask_of() {
    return S == WHITE ? pos.men_masks.white_men : pos.men_masks.black_men;
}
template <int S> inline uint8_t& castled_of() { return S == WHITE ? pos.white_castled : pos.black_castled; }

// Men enter and leave the board only through these: the cell and the men
// mask of the man's colour change together (counters, king squares and
// key are the caller's). put_man takes an empty cell, remove_man a cell
// that holds a man of side S.
template <int S> ALWAYS_INLINE void put_man(Square s, int code) {
    pos.board[s] = code;
    men_mask_of<S>() ^= SQUARE_MASKS.bit[s];
}
template <int S> ALWAYS_INLINE void remove_man(Square s) {
    pos.board[s] = EMPTY;
    men_mask_of<S>() ^= SQUARE_MASKS.bit[s];
}
// The same for a man whose colour is known at run time only (set-up and
// the editor); remove_man_at also takes an empty cell.
void put_man_at(Square s, int code);
void remove_man_at(Square s);

// The exchange evaluation looks along the lines through a square as if its
// man had left it: it lifts the man off the cell alone and sets it back
// before it returns. The men masks stay, for the exchange code walks a
// mask of its own; nothing else reads the position meanwhile.
inline int lift_man_for_exchange(Square s) {
    const int man = pos.board[s];
    pos.board[s] = EMPTY;
    return man;
}
inline void set_back_man_after_exchange(Square s, int man) { pos.board[s] = man; }

// 1 when the cell holds a man of side S (border cells hold no man).
template <int S> inline bool is_man_of(int cell) { return S == WHITE ? (cell > EMPTY && cell <= KING) : cell < EMPTY; }

// Every cell empty (border cells OFFBOARD), no men in the masks, the
// counters at zero.
void clear_board();
// The material, the pawn and piece counts and the king squares counted
// from the cells (with more than one king of a colour, the last one met
// from a1 up).
void count_men();
// After set-up: the game record starts here, empty, with the fifty-move
// count at 0 and the key computed, at ply 0 of an empty move stack.
void start_game_record();

// The thread's position becomes `copy` (another thread's), at ply 0 of an
// empty move stack.
void take_up_position(const Position& copy);

// The men masks, the counters, the king squares and the key agree with the
// cells, and the border cells hold OFFBOARD; the Debug build checks it
// after every make and unmake (VELMIRA_CHECK_POSITION).
bool position_consistent();
