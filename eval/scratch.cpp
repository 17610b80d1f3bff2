// Building the evaluation's scratch state from the board.
#include "eval/scratch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/men_scan.h"

PER_THREAD EvalState eval_state;

namespace {

#if defined(__SSE2__)
// Bit B of every square's code (B = 7: the sign), as a mask, from the
// cells packed to bytes (board/men_scan.h).
template <int B> inline uint64_t code_bit(const CellBytes& p) {
    // a shift of the 16-bit lanes brings bit B of each byte to its top
    return cells_where(p, [](__m128i v) { return B == 7 ? v : _mm_slli_epi16(v, 7 - B); });
}

// The men by type from their codes' bits: a white man's low three bits
// are its type 1..6, a black man's (two's complement) are 8 minus its
// type, and only a black man has the sign bit. The men of each colour are
// the position's kept masks.
void read_men(const CellBytes& p) {
    const uint64_t sign = code_bit<7>(p), b2 = code_bit<2>(p), b1 = code_bit<1>(p), b0 = code_bit<0>(p);
    const uint64_t w = ~sign, n2 = ~b2, n1 = ~b1, n0 = ~b0;
    eval_state.white_men = pos.men_masks.white_men;
    eval_state.black_men = pos.men_masks.black_men;
    eval_state.white_men_of_type[PAWN] = w & n2 & n1 & b0;
    eval_state.white_men_of_type[KNIGHT] = w & n2 & b1 & n0;
    eval_state.white_men_of_type[BISHOP] = w & n2 & b1 & b0;
    eval_state.white_men_of_type[ROOK] = w & b2 & n1 & n0;
    eval_state.white_men_of_type[QUEEN] = w & b2 & n1 & b0;
    eval_state.white_men_of_type[KING] = w & b2 & b1 & n0;
    eval_state.black_men_of_type[PAWN] = sign & b2 & b1 & b0;
    eval_state.black_men_of_type[KNIGHT] = sign & b2 & b1 & n0;
    eval_state.black_men_of_type[BISHOP] = sign & b2 & n1 & b0;
    eval_state.black_men_of_type[ROOK] = sign & b2 & n1 & n0;
    eval_state.black_men_of_type[QUEEN] = sign & n2 & b1 & b0;
    eval_state.black_men_of_type[KING] = sign & n2 & b1 & n0;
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

void read_rear_pawns(const CellBytes& p) {
    const __m128i white_pawn = _mm_set1_epi8(PAWN), black_pawn = _mm_set1_epi8(-PAWN);
    const __m128i all = _mm_set1_epi8(-1);
    __m128i lowest = _mm_set1_epi8(NO_WHITE_PAWN), highest = _mm_set1_epi8(NO_BLACK_PAWN);
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        const __m128i ranks = rank_numbers(k);
        // a square without the pawn reads 255 for the lowest, 0 for the highest
        const __m128i white = _mm_cmpeq_epi8(p.rank_pair[k], white_pawn);
        lowest = _mm_min_epu8(lowest, _mm_or_si128(ranks, _mm_andnot_si128(white, all)));
        highest = _mm_max_epu8(highest, _mm_and_si128(ranks, _mm_cmpeq_epi8(p.rank_pair[k], black_pawn)));
    }
    // the odd ranks in the low half, the even ones in the high half
    store_files(eval_state.white_rear_pawn, _mm_min_epu8(lowest, _mm_srli_si128(lowest, 8)));
    store_files(eval_state.black_rear_pawn, _mm_max_epu8(highest, _mm_srli_si128(highest, 8)));
}
#else
void read_men() {
    const CellBytes cells = cell_bytes();
    eval_state.white_men = pos.men_masks.white_men;
    eval_state.black_men = pos.men_masks.black_men;
    for (int type = PAWN; type <= KING; ++type) {
        eval_state.white_men_of_type[type] = cells_where(cells, [type](int cell) { return cell == type; });
        eval_state.black_men_of_type[type] = cells_where(cells, [type](int cell) { return cell == -type; });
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
    const bool white = __builtin_popcountll(eval_state.white_men) > MEN_SLOTS;
    const bool black = __builtin_popcountll(eval_state.black_men) > MEN_SLOTS;
    if (white) keep_first_men_of(eval_state.white_men, eval_state.white_men_of_type);
    if (black) keep_first_men_of(eval_state.black_men, eval_state.black_men_of_type);
    return white || black;
}

constexpr uint64_t A_FILE = 0x0101010101010101u;
constexpr int RANK_8_BIT = 56;

// The rear pawns from the pawn masks; the extra bit answers for a file
// without pawns.
void rear_pawns_of_masks() {
    const uint64_t white_pawns = eval_state.white_men_of_type[PAWN], black_pawns = eval_state.black_men_of_type[PAWN];
    for (int f = 1; f <= 8; ++f) {
        const uint64_t white_file = (white_pawns >> (f - 1)) & A_FILE;
        const uint64_t black_file = (black_pawns >> (f - 1)) & A_FILE;
        eval_state.white_rear_pawn[f] = __builtin_ctzll(white_file | uint64_t{1} << RANK_8_BIT) / 8 + 1;
        eval_state.black_rear_pawn[f] = (63 - __builtin_clzll(black_file | 1)) / 8 + 1;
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
    const uint64_t white_pawns = eval_state.white_men_of_type[PAWN], black_pawns = eval_state.black_men_of_type[PAWN];
    eval_state.white_pawn_sets = pawn_sets<WHITE>(white_pawns, black_pawns, eval_state.white_pawns_on_board);
    eval_state.black_pawn_sets = pawn_sets<BLACK>(black_pawns, white_pawns, eval_state.black_pawns_on_board);
    eval_state.pawn_sets_complete = true;
}

__attribute__((flatten)) void build_scratch() {
    // White's rear pawn on a file is its lowest, Black's its highest.
    eval_state.white_rear_pawn[0] = eval_state.white_rear_pawn[9] = NO_WHITE_PAWN;
    eval_state.black_rear_pawn[0] = eval_state.black_rear_pawn[9] = NO_BLACK_PAWN;
#if defined(__SSE2__)
    const CellBytes p = cell_bytes();
    read_men(p);
    eval_state.occupied_squares = eval_state.white_men | eval_state.black_men;   // every man blocks, left out or not
    eval_state.white_pawns_on_board = eval_state.white_men_of_type[PAWN];
    eval_state.black_pawns_on_board = eval_state.black_men_of_type[PAWN];
    eval_state.men_left_out = keep_first_men();
    if (eval_state.men_left_out)
        rear_pawns_of_masks();
    else
        read_rear_pawns(p);
#else
    read_men();
    eval_state.occupied_squares = eval_state.white_men | eval_state.black_men;
    eval_state.white_pawns_on_board = eval_state.white_men_of_type[PAWN];
    eval_state.black_pawns_on_board = eval_state.black_men_of_type[PAWN];
    eval_state.men_left_out = keep_first_men();
    rear_pawns_of_masks();
#endif
    eval_state.white_pawn_sets.file_free = free_files<WHITE>(eval_state.black_men_of_type[PAWN]);
    eval_state.black_pawn_sets.file_free = free_files<BLACK>(eval_state.white_men_of_type[PAWN]);
    eval_state.pawn_sets_complete = false;
    eval_state.white_record = MenRecord{};
    eval_state.black_record = MenRecord{};
    eval_state.white_development = eval_state.black_development = 0;
}
