// The one global position: board, side to move, counters kept in step
// with the board, the move stack and the game history.
#pragma once
#include <array>

#include "board/types.h"

extern PER_THREAD int32_t board[BOARD_CELLS];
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

extern PER_THREAD int side_to_move;
extern PER_THREAD int white_king_square, black_king_square;
extern PER_THREAD int white_material, black_material;
extern PER_THREAD int white_pawn_count, black_pawn_count;
extern PER_THREAD int white_piece_count, black_piece_count;
extern PER_THREAD int ep_square;
extern PER_THREAD int fifty_move_counter;
extern PER_THREAD uint8_t white_castled, black_castled;
extern PER_THREAD int square_move_count[BOARD_CELLS];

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

// The men of each colour as masks over those bits. make_move and
// unmake_move keep them in step with the board; whatever else writes men on
// the board calls compute_men_masks afterwards (the exchange code's
// short-lived writes, undone before anything reads the masks, leave them).
struct MenMasks {
    uint64_t white_men, black_men;
};
extern PER_THREAD MenMasks men_masks;
void compute_men_masks();

extern PER_THREAD Move move_stack[MOVE_STACK_SIZE];
extern PER_THREAD int ply_start[MAX_PLY + 1];
extern PER_THREAD int move_stack_top;

extern PER_THREAD HistoryRecord game_history[HISTORY_SIZE];
extern PER_THREAD int history_count;
extern PER_THREAD int ply;

inline int distance(Square a, Square b) { return square_distance[100 * a + b]; }

// The counters of one colour, chosen at compile time (S = WHITE or BLACK).
template <int S> inline int& material_of() { return S == WHITE ? white_material : black_material; }
template <int S> inline int& pawn_count_of() { return S == WHITE ? white_pawn_count : black_pawn_count; }
template <int S> inline int& piece_count_of() { return S == WHITE ? white_piece_count : black_piece_count; }
inline int king_square(int side) { return side == WHITE ? white_king_square : black_king_square; }
template <int S> inline int& king_square_of() { return S == WHITE ? white_king_square : black_king_square; }
template <int S> inline uint64_t& men_mask_of() { return S == WHITE ? men_masks.white_men : men_masks.black_men; }
template <int S> inline uint8_t& castled_of() { return S == WHITE ? white_castled : black_castled; }

// 1 when the cell holds a man of side S (border cells hold no man).
template <int S> inline bool is_man_of(int cell) { return S == WHITE ? (cell > EMPTY && cell <= KING) : cell < EMPTY; }

void new_game();
// The start position with its counters and key and an empty game record;
// the key tables, hash tables and settings stay as they are.
void set_initial_position();
