// The evaluation's scratch state: rebuilt by every full evaluation and read
// by the term files (pawns, king, pieces, endgames).
#pragma once
#include "board/board.h"
#include "board/types.h"

// At most this many men of a colour are evaluated: a set-up board may hold
// more than a game can, and the men past the first ones (by square) are
// left out.
constexpr int MEN_SLOTS = 17;

// Which set of term variants the men loop applies.
enum Regime { MIDDLEGAME, ENDGAME };

// Material balance from the side to move's view (halved or quartered by
// some endgame adjustments before the positional sums are added).
extern PER_THREAD int material_score;

// The men as 64-bit masks, bit 8 * (rank - 1) + (file - 1) (board/men_scan.h),
// so that a walk from the lowest bit up meets them in ascending square
// order: all men of each colour, king and pawns included, and the same men
// by piece type 1..6 (entry 0 stays empty).
extern PER_THREAD uint64_t white_men, black_men;
extern PER_THREAD uint64_t white_men_of_type[7], black_men_of_type[7];

// build_scratch left men out (a set-up board with more than MEN_SLOTS men
// of a colour).
extern PER_THREAD bool men_left_out;

// Every man of both colours.
extern PER_THREAD uint64_t occupied_squares;

// Per file 0..9: the lowest rank of a white pawn (8 when none) and the
// highest rank of a black pawn (1 when none). Files 0 and 9 keep these.
constexpr int NO_WHITE_PAWN = 8;
constexpr int NO_BLACK_PAWN = 1;
extern PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];

// The pawn shape of one colour, as masks over all squares (the bits of the
// men masks) that are read at the squares of its pawns. The file tests
// take the pawns of the rear-pawn files, the square tests (beside, guarded
// from diagonally ahead) the pawns standing on the board.
struct PawnSets {
    uint64_t doubled;     // an own pawn behind on the file
    uint64_t isolated;    // no own pawn on either neighbour file
    uint64_t beside;      // not isolated, an own pawn on the square to the left or right
    uint64_t backward;    // not isolated, behind every own pawn of both neighbour files,
                          // and either not guarded from diagonally ahead or on a free file
    uint64_t file_free;   // no enemy pawn ahead on the file
};
extern PER_THREAD PawnSets white_pawn_sets, black_pawn_sets;
// build_scratch sets file_free alone: most evaluations find the shape
// sums in the pawn-structure cache and read the other sets for no pawn.
// complete_pawn_sets adds them; need_pawn_sets before they are read.
extern PER_THREAD bool pawn_sets_complete;
void complete_pawn_sets();
inline void need_pawn_sets() {
    if (!pawn_sets_complete) complete_pawn_sets();
}

// What the men loop has met of one colour so far.
struct MenRecord {
    int knights, bishops, rooks, queens;
    int bishop_colour;       // square colour of the last bishop met
    int rooks_recorded;      // rooks that received their full terms
    Square rook_square[2];   // the first two of those
    Square queen_square;     // the last queen that received its full terms, 0 when none
};
extern PER_THREAD MenRecord white_record, black_record;

extern PER_THREAD int white_development, black_development;
extern PER_THREAD int white_passer_count, black_passer_count;
extern PER_THREAD int white_passer_distance, black_passer_distance;

// Reads the board into the men masks, the rear-pawn files and the pawn
// sets, clears the records and the development counts.
void build_scratch();

// Functions that count bits on the hot path are built twice, with the
// processor's popcount instruction and without it, and the loader picks
// the build the processor can run: the portable build cannot assume the
// instruction, which nearly every x86-64 processor has. They count with
// __builtin_popcountll (in the build without the instruction, the
// compiler's own count). GCC only: clang's link-time optimisation loses
// the clones of functions inside an anonymous namespace. Not under the
// thread sanitizer either: the loader runs the pickers before the
// sanitizer's run-time is set up, and its instrumented code crashes there.
// Nor on Windows, whose loader has no such pick: there the two builds are
// two instances of a template, and with_popcount_build chooses at every
// call by a test of the processor made once (a branch that always goes the
// same way).
#if defined(__x86_64__) && !defined(__POPCNT__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_THREAD__) && !defined(_WIN32)
#define WITH_POPCOUNT_BUILD __attribute__((target_clones("popcnt", "default")))
#else
#define WITH_POPCOUNT_BUILD
#endif
#if defined(__x86_64__) && !defined(__POPCNT__) && defined(_WIN32)
#define POPCOUNT_BY_HAND 1
inline bool popcount_instruction() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));
    return has;
}
template <typename F> __attribute__((target("popcnt"), flatten, noinline)) int popcount_build(F f) { return f(); }
template <typename F> __attribute__((flatten, noinline)) int plain_build(F f) { return f(); }
template <typename F> inline int with_popcount_build(F f) {
    return popcount_instruction() ? popcount_build(f) : plain_build(f);
}
#endif

// Colour-parameterised views of the globals above (board/board.h has
// those of the board's counters). "Own" is colour C,
// "enemy" the other colour.
template <int C> inline MenRecord& record_of() { return C == WHITE ? white_record : black_record; }
template <int C> inline const int* rear_pawn_of() { return C == WHITE ? white_rear_pawn : black_rear_pawn; }
template <int C> inline const PawnSets& pawn_sets_of() { return C == WHITE ? white_pawn_sets : black_pawn_sets; }
template <int C> inline constexpr int no_pawn_mark() { return C == WHITE ? NO_WHITE_PAWN : NO_BLACK_PAWN; }
template <int C> inline int development_of() { return C == WHITE ? white_development : black_development; }
template <int C> inline uint64_t type_men_of(int type) {
    return C == WHITE ? white_men_of_type[type] : black_men_of_type[type];
}

// No pawn of colour C on file f.
template <int C> inline bool file_without_pawn(int f) { return rear_pawn_of<C>()[f] == no_pawn_mark<C>(); }
inline bool file_without_pawns(int f) { return file_without_pawn<WHITE>(f) && file_without_pawn<BLACK>(f); }
