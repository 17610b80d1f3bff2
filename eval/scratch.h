// The evaluation's per-thread record: the scratch state rebuilt by every
// full evaluation and read by the term files (pawns, king, pieces,
// endgames), the pawn-structure cache and the counters.
#pragma once
#include "board/board.h"
#include "board/types.h"

// At most this many men of a colour are evaluated: a set-up board may hold
// more than a game can, and the men past the first ones (by square) are
// left out.
constexpr int MEN_SLOTS = 17;

// Which set of term variants the men loop applies.
enum Regime { MIDDLEGAME, ENDGAME };

// Per file 0..9: the lowest rank of a white pawn (8 when none) and the
// highest rank of a black pawn (1 when none). Files 0 and 9 keep these.
constexpr int NO_WHITE_PAWN = 8;
constexpr int NO_BLACK_PAWN = 1;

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

// What the men loop has met of one colour so far.
struct MenRecord {
    int knights, bishops, rooks, queens;
    int bishop_colour;       // square colour of the last bishop met
    int rooks_recorded;      // rooks that received their full terms
    Square rook_square[2];   // the first two of those
    Square queen_square;     // the last queen that received its full terms, 0 when none
};

// The pawn-structure cache (eval/pawns.cpp): the shape terms of all pawns
// summed by regime and colour, which depend on the two pawn masks alone,
// for the last pawn structures met. A regime's sums are added when it
// first needs them; a zeroed entry is that of the board without pawns.
struct PawnCacheEntry {
    uint64_t white_pawns, black_pawns;
    int32_t shape_sum[2][2];   // by regime, then colour (White first)
};
static_assert(sizeof(PawnCacheEntry) == 32, "two entries to a cache line");
constexpr int PAWN_CACHE_BITS = 10;   // 32 KB a thread: it stays in the level-2 cache
constexpr int PAWN_CACHE_ENTRIES = 1 << PAWN_CACHE_BITS;

// The evaluation record: the scratch state every full evaluation rebuilds
// from the board, the pawn-structure cache and the evaluation's counters.
// Each thread has one, `eval_state` (its evaluation cache is memory of
// board/tables.h).
struct alignas(64) EvalState {
    PawnCacheEntry pawn_cache[PAWN_CACHE_ENTRIES];
    const PawnCacheEntry* pawn_shapes;   // the entry of the evaluated position
    PawnCacheEntry uncached_shapes;      // a board whose men were left out

    int64_t lazy_evals;   // evaluations that ended in the lazy exit
    int64_t full_evals;   // evaluations that summed the terms
    int white_piece_material, black_piece_material;

    // Material balance from the side to move's view (halved or quartered
    // by some endgame adjustments before the positional sums are added).
    int material_score;

    // The men as 64-bit masks, bit 8 * (rank - 1) + (file - 1)
    // (board/men_scan.h), so that a walk from the lowest bit up meets them
    // in ascending square order: all men of each colour, king and pawns
    // included, and the same men by piece type 1..6 (entry 0 stays empty).
    uint64_t white_men, black_men;
    uint64_t white_men_of_type[7], black_men_of_type[7];
    // Each colour's pawns on the board, the left-out ones included.
    uint64_t white_pawns_on_board, black_pawns_on_board;

    // build_scratch left men out (a set-up board with more than MEN_SLOTS
    // men of a colour).
    bool men_left_out;

    // Every man of both colours.
    uint64_t occupied_squares;

    // See NO_WHITE_PAWN.
    int white_rear_pawn[10], black_rear_pawn[10];

    PawnSets white_pawn_sets, black_pawn_sets;
    // build_scratch sets file_free alone: most evaluations find the shape
    // sums in the pawn-structure cache and read the other sets for no
    // pawn. complete_pawn_sets adds them; need_pawn_sets before they are
    // read.
    bool pawn_sets_complete;

    MenRecord white_record, black_record;
    int white_development, black_development;
    int white_passer_count, black_passer_count;
    int white_passer_distance, black_passer_distance;
};

extern PER_THREAD EvalState eval_state;

void complete_pawn_sets();
inline void need_pawn_sets() {
    if (!eval_state.pawn_sets_complete) complete_pawn_sets();
}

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

// Colour-parameterised views of the record above (board/position.h has
// those of the board's counters). "Own" is colour C,
// "enemy" the other colour.
template <int C> inline MenRecord& record_of() {
    return C == WHITE ? eval_state.white_record : eval_state.black_record;
}
template <int C> inline const int* rear_pawn_of() {
    return C == WHITE ? eval_state.white_rear_pawn : eval_state.black_rear_pawn;
}
template <int C> inline const PawnSets& pawn_sets_of() {
    return C == WHITE ? eval_state.white_pawn_sets : eval_state.black_pawn_sets;
}
template <int C> inline constexpr int no_pawn_mark() { return C == WHITE ? NO_WHITE_PAWN : NO_BLACK_PAWN; }
template <int C> inline int development_of() {
    return C == WHITE ? eval_state.white_development : eval_state.black_development;
}
template <int C> inline uint64_t type_men_of(int type) {
    return C == WHITE ? eval_state.white_men_of_type[type] : eval_state.black_men_of_type[type];
}

// No pawn of colour C on file f.
template <int C> inline bool file_without_pawn(int f) { return rear_pawn_of<C>()[f] == no_pawn_mark<C>(); }
inline bool file_without_pawns(int f) { return file_without_pawn<WHITE>(f) && file_without_pawn<BLACK>(f); }
