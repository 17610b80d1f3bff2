// Building the evaluation's scratch state from the board.
#include "eval/scratch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/men_scan.h"

PER_THREAD int material_score;
PER_THREAD uint64_t white_men, black_men;
PER_THREAD uint64_t white_men_of_type[7], black_men_of_type[7];
PER_THREAD bool men_left_out;
PER_THREAD uint64_t occupied_squares;
PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];
PER_THREAD PawnSets white_pawn_sets, black_pawn_sets;
PER_THREAD bool pawn_sets_complete;
PER_THREAD MenRecord white_record, black_record;
PER_THREAD int white_development, black_development;
PER_THREAD int white_passer_count, black_passer_count;
PER_THREAD int white_passer_distance, black_passer_distance;

namespace {

#if defined(__SSE2__)
// The 64 playing squares as bytes, two ranks per register: byte i of the
// four registers is bit i of the masks. The codes -6..6 fit a byte.
struct PackedBoard {
    __m128i ranks[4];
};

inline __m128i rank_as_shorts(const int32_t* row) {
    return _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4)));
}

inline PackedBoard packed_board() {
    PackedBoard p;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const int32_t* row = pos.board + A1 + 20 * k;
        p.ranks[k] = _mm_packs_epi16(rank_as_shorts(row), rank_as_shorts(row + 10));
    }
    return p;
}

// Bit B of every square's code (B = 7: the sign), as a mask.
template <int B> inline uint64_t code_bit(const PackedBoard& p) {
    uint64_t mask = 0;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        // a shift of the 16-bit lanes brings bit B of each byte to its top
        const __m128i shifted = B == 7 ? p.ranks[k] : _mm_slli_epi16(p.ranks[k], 7 - B);
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(shifted))) << (16 * k);
    }
    return mask;
}

// The men by their codes' bits: a white man's low three bits are its type
// 1..6, a black man's (two's complement) are 8 minus its type, and only a
// black man has the sign bit.
void read_men(const PackedBoard& p) {
    const uint64_t sign = code_bit<7>(p), b2 = code_bit<2>(p), b1 = code_bit<1>(p), b0 = code_bit<0>(p);
    const uint64_t w = ~sign, n2 = ~b2, n1 = ~b1, n0 = ~b0;
    white_men = w & (b2 | b1 | b0);
    black_men = sign;
    white_men_of_type[PAWN] = w & n2 & n1 & b0;
    white_men_of_type[KNIGHT] = w & n2 & b1 & n0;
    white_men_of_type[BISHOP] = w & n2 & b1 & b0;
    white_men_of_type[ROOK] = w & b2 & n1 & n0;
    white_men_of_type[QUEEN] = w & b2 & n1 & b0;
    white_men_of_type[KING] = w & b2 & b1 & n0;
    black_men_of_type[PAWN] = sign & b2 & b1 & b0;
    black_men_of_type[KNIGHT] = sign & b2 & b1 & n0;
    black_men_of_type[BISHOP] = sign & b2 & n1 & b0;
    black_men_of_type[ROOK] = sign & b2 & n1 & n0;
    black_men_of_type[QUEEN] = sign & n2 & b1 & b0;
    black_men_of_type[KING] = sign & n2 & b1 & n0;
}

// Per file 1..8 as bytes, from the pawn codes: the lowest rank of a white
// pawn and the highest of a black one.
inline __m128i rank_numbers(int k) {
    constexpr int64_t EACH_BYTE = 0x0101010101010101;
    return _mm_set_epi64x((2 * k + 2) * EACH_BYTE, (2 * k + 1) * EACH_BYTE);
}

inline void store_files(int* files, __m128i per_byte) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i shorts = _mm_unpacklo_epi8(per_byte, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(files + 1), _mm_unpacklo_epi16(shorts, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(files + 5), _mm_unpackhi_epi16(shorts, zero));
}

void read_rear_pawns(const PackedBoard& p) {
    const __m128i white_pawn = _mm_set1_epi8(PAWN), black_pawn = _mm_set1_epi8(-PAWN);
    const __m128i all = _mm_set1_epi8(-1);
    __m128i lowest = _mm_set1_epi8(NO_WHITE_PAWN), highest = _mm_set1_epi8(NO_BLACK_PAWN);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const __m128i ranks = rank_numbers(k);
        // a square without the pawn reads 255 for the lowest, 0 for the highest
        const __m128i white = _mm_cmpeq_epi8(p.ranks[k], white_pawn);
        lowest = _mm_min_epu8(lowest, _mm_or_si128(ranks, _mm_andnot_si128(white, all)));
        highest = _mm_max_epu8(highest, _mm_and_si128(ranks, _mm_cmpeq_epi8(p.ranks[k], black_pawn)));
    }
    // the odd ranks in the low half, the even ones in the high half
    store_files(white_rear_pawn, _mm_min_epu8(lowest, _mm_srli_si128(lowest, 8)));
    store_files(black_rear_pawn, _mm_max_epu8(highest, _mm_srli_si128(highest, 8)));
}
#else
void read_men() {
    white_men = black_men = 0;
    for (int type = PAWN; type <= KING; ++type) white_men_of_type[type] = black_men_of_type[type] = 0;
    for (int i = 0; i < 64; ++i) {
        const int code = pos.board[square_of_bit(i)];
        const uint64_t bit = uint64_t{1} << i;
        if (code > EMPTY) {
            white_men |= bit;
            white_men_of_type[code] |= bit;
        } else if (code < EMPTY) {
            black_men |= bit;
            black_men_of_type[-code] |= bit;
        }
    }
}
#endif

// The first MEN_SLOTS men of a colour that has more (a set-up board only).
uint64_t first_men(uint64_t men) {
    uint64_t kept = 0;
    for (int i = 0; i < MEN_SLOTS; ++i) {
        kept |= men & (0 - men);
        men &= men - 1;
    }
    return kept;
}

void keep_first_men_of(uint64_t& men, uint64_t* of_type) {
    men = first_men(men);
    for (int type = PAWN; type <= KING; ++type) of_type[type] &= men;
}

// True when it left men out. The counts are inline in build_scratch, so
// that they are made with the popcount instruction where there is one.
inline __attribute__((always_inline)) bool keep_first_men() {
    const bool white = __builtin_popcountll(white_men) > MEN_SLOTS;
    const bool black = __builtin_popcountll(black_men) > MEN_SLOTS;
    if (white) keep_first_men_of(white_men, white_men_of_type);
    if (black) keep_first_men_of(black_men, black_men_of_type);
    return white || black;
}

constexpr uint64_t A_FILE = 0x0101010101010101u;
constexpr int RANK_8_BIT = 56;

// The rear pawns from the pawn masks; the extra bit answers for a file
// without pawns.
void rear_pawns_of_masks() {
    const uint64_t white_pawns = white_men_of_type[PAWN], black_pawns = black_men_of_type[PAWN];
    for (int f = 1; f <= 8; ++f) {
        const uint64_t white_file = (white_pawns >> (f - 1)) & A_FILE;
        const uint64_t black_file = (black_pawns >> (f - 1)) & A_FILE;
        white_rear_pawn[f] = __builtin_ctzll(white_file | uint64_t{1} << RANK_8_BIT) / 8 + 1;
        black_rear_pawn[f] = (63 - __builtin_clzll(black_file | 1)) / 8 + 1;
    }
}

constexpr uint64_t H_FILE = A_FILE << 7;
constexpr uint64_t RANK_1 = 0xFF, RANK_8 = RANK_1 << RANK_8_BIT;

// x and every square above (north) or below (south) it on its file.
uint64_t north_fill(uint64_t x) {
    x |= x << 8;
    x |= x << 16;
    return x | x << 32;
}
uint64_t south_fill(uint64_t x) {
    x |= x >> 8;
    x |= x >> 16;
    return x | x >> 32;
}

// The squares to the left and right of x on its rank.
uint64_t beside(uint64_t x) { return (x & ~H_FILE) << 1 | (x & ~A_FILE) >> 1; }

// Seen from colour C: one rank ahead, and x with every square ahead of it
// or behind it on its file.
template <int C> uint64_t step_ahead(uint64_t x) { return C == WHITE ? x << 8 : x >> 8; }
template <int C> uint64_t step_back(uint64_t x) { return C == WHITE ? x >> 8 : x << 8; }
template <int C> uint64_t fill_ahead(uint64_t x) { return C == WHITE ? north_fill(x) : south_fill(x); }
template <int C> uint64_t fill_back(uint64_t x) { return C == WHITE ? south_fill(x) : north_fill(x); }

// C's pawns on the board, the left-out ones included.
PER_THREAD uint64_t white_pawns_on_board, black_pawns_on_board;

// The squares without an enemy pawn ahead on the file.
template <int C> uint64_t free_files(uint64_t enemy) {
    constexpr uint64_t FIRST_RANK = C == WHITE ? RANK_1 : RANK_8;
    return ~(fill_back<C>(enemy) | FIRST_RANK);
}

// own and enemy: the pawns of the rear-pawn files; on_board: C's pawns on
// the board, the left-out ones included.
template <int C> PawnSets pawn_sets(uint64_t own, uint64_t enemy, uint64_t on_board) {
    const uint64_t ahead = fill_ahead<C>(own);
    const uint64_t isolated = ~beside(ahead | fill_back<C>(own));
    const uint64_t file_free = free_files<C>(enemy);
    // behind: no own pawn on a neighbour file beside or behind the square
    const uint64_t behind = ~beside(ahead);
    const uint64_t guarded_ahead = step_back<C>(beside(on_board));
    PawnSets p;
    p.doubled = step_ahead<C>(ahead);
    p.isolated = isolated;
    p.beside = ~isolated & beside(on_board);
    p.backward = ~isolated & behind & (~guarded_ahead | file_free);
    p.file_free = file_free;
    return p;
}

}   // namespace

void complete_pawn_sets() {
    const uint64_t white_pawns = white_men_of_type[PAWN], black_pawns = black_men_of_type[PAWN];
    white_pawn_sets = pawn_sets<WHITE>(white_pawns, black_pawns, white_pawns_on_board);
    black_pawn_sets = pawn_sets<BLACK>(black_pawns, white_pawns, black_pawns_on_board);
    pawn_sets_complete = true;
}

__attribute__((flatten)) void build_scratch() {
    // White's rear pawn on a file is its lowest, Black's its highest.
    white_rear_pawn[0] = white_rear_pawn[9] = NO_WHITE_PAWN;
    black_rear_pawn[0] = black_rear_pawn[9] = NO_BLACK_PAWN;
#if defined(__SSE2__)
    const PackedBoard p = packed_board();
    read_men(p);
    occupied_squares = white_men | black_men;   // every man blocks, left out or not
    white_pawns_on_board = white_men_of_type[PAWN];
    black_pawns_on_board = black_men_of_type[PAWN];
    men_left_out = keep_first_men();
    if (men_left_out)
        rear_pawns_of_masks();
    else
        read_rear_pawns(p);
#else
    read_men();
    occupied_squares = white_men | black_men;
    white_pawns_on_board = white_men_of_type[PAWN];
    black_pawns_on_board = black_men_of_type[PAWN];
    men_left_out = keep_first_men();
    rear_pawns_of_masks();
#endif
    white_pawn_sets.file_free = free_files<WHITE>(black_men_of_type[PAWN]);
    black_pawn_sets.file_free = free_files<BLACK>(white_men_of_type[PAWN]);
    pawn_sets_complete = false;
    white_record = MenRecord{};
    black_record = MenRecord{};
    white_development = black_development = 0;
}
