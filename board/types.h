// Basic types and constants shared by the whole engine: squares of the
// 10x12 mailbox, piece codes, sides, the move record and the history record.
#pragma once
#include <cstdint>

// What a search writes exists once per search thread, in one record per
// layer: the position (board/position.h), the move stack and the ordering
// inputs (board/tree.h), the evaluation's scratch and caches
// (eval/scratch.h) and the search's own state (search/search_state.h). The
// GNU keyword, which g++ and clang both know, declares storage that is
// constant-initialised, so reaching a record's field is a plain load
// relative to the thread pointer: C++'s thread_local would add an
// initialisation check to every use from another file. Each record starts
// on a cache line (alignas(64)): where the records fall in the thread's
// block moves the time of perft and bench by several percent.
#define PER_THREAD __thread

// GCC takes a function that only prefetches for one without effects and
// drops the calls it has not inlined yet; the hot helpers that must never
// stay calls are marked with this.
#define ALWAYS_INLINE inline __attribute__((always_inline))

// A hot function that GCC inlines into the search's or the evaluation's
// loop and clang keeps a call: clang's link weighs the calls into another
// file more sparingly, and its flatten reaches only the calls written in the
// flattened function itself. In the Windows build each such call first finds
// the thread's state through the thread environment (two dependent loads);
// there the calls cost about 9 % of bench's time. GCC needs no mark (and
// warns of one on a function not declared inline).
#if defined(__clang__)
#define INLINED_AT_LINK __attribute__((always_inline))
#else
#define INLINED_AT_LINK
#endif

using Square = int32_t;

// Piece codes; a white man is stored as the positive code, a black man as
// the negated one. Border cells hold OFFBOARD.
constexpr int EMPTY = 0;
constexpr int PAWN = 1;
constexpr int KNIGHT = 2;
constexpr int BISHOP = 3;
constexpr int ROOK = 4;
constexpr int QUEEN = 5;
constexpr int KING = 6;
constexpr int OFFBOARD = 100;

constexpr int WHITE = 1;
constexpr int BLACK = -1;

// Mailbox cell = 10 * (rank + 1) + file, file 1..8 = a..h, rank 1..8.
// clang-format off
enum SquareName : Square {
    A1 = 21, B1, C1, D1, E1, F1, G1, H1,
    A2 = 31, B2, C2, D2, E2, F2, G2, H2,
    A3 = 41, B3, C3, D3, E3, F3, G3, H3,
    A4 = 51, B4, C4, D4, E4, F4, G4, H4,
    A5 = 61, B5, C5, D5, E5, F5, G5, H5,
    A6 = 71, B6, C6, D6, E6, F6, G6, H6,
    A7 = 81, B7, C7, D7, E7, F7, G7, H7,
    A8 = 91, B8, C8, D8, E8, F8, G8, H8,
};
// clang-format on

constexpr int BOARD_CELLS = 120;

inline constexpr int file_of(Square s) { return s % 10; }
inline constexpr int rank_of(Square s) { return s / 10 - 1; }

// 1 for the 64 playing squares, 0 for border cells and indices outside the array.
inline constexpr bool on_board(int s) { return s >= A1 && s <= H8 && file_of(s) >= 1 && file_of(s) <= 8; }
// The bit of a playing square in a 64-bit men mask: 8 * (rank - 1) + (file - 1).
inline constexpr int bit_of_square(Square s) { return 8 * rank_of(s) - 8 + file_of(s) - 1; }

// The piece type of a man's code (either colour), and the man's colour.
inline constexpr int type_of(int code) { return code < 0 ? -code : code; }
inline constexpr int colour_of(int code) { return code < 0 ? BLACK : WHITE; }

// Sizes of the per-ply tables and of the game history.
constexpr int MAX_PLY = 80;                      // every per-ply table
constexpr int MOVE_STACK_SIZE = MAX_PLY * 256;   // moves of all plies
constexpr int MAX_GAME_PLIES = 4096;             // moves a game may hold
constexpr int HISTORY_SIZE = MAX_GAME_PLIES + MAX_PLY + 16;

struct Move {
    int32_t from;
    int32_t to;
    int32_t captured;    // piece type taken, 1 for en passant, 0 for none
    int32_t promotion;   // piece type the pawn becomes, 0 otherwise
    int32_t castling;    // 0 none, 1 king side, 2 queen side
    int32_t ep_victim;   // square of the pawn taken en passant, else 0
    int32_t score;       // ordering score
};

// The same move: the same squares and the same promotion (the other fields
// follow from the position).
inline bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

// The move's fields come in the order of Move's, so that make_move copies
// them as one block.
struct HistoryRecord {
    int32_t from;
    int32_t to;
    int32_t captured;
    int32_t promotion;
    int32_t castling;
    int32_t ep_victim;
    int32_t key_low;
    int32_t key_high;
    int32_t fifty;
    int32_t ep_square;
};

struct HashKey {
    uint32_t low;
    uint32_t high;
};

inline bool operator==(HashKey a, HashKey b) { return a.low == b.low && a.high == b.high; }
inline bool operator!=(HashKey a, HashKey b) { return !(a == b); }

// A (from, to) pair, as the move-ordering tables keep moves.
struct MovePair {
    int32_t from;
    int32_t to;
};
