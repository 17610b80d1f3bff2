// Building the evaluation's scratch state from the board.
#include "eval/scratch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/men_scan.h"

PER_THREAD int material_score;
PER_THREAD uint64_t white_men, black_men;
PER_THREAD uint64_t white_men_of_type[7], black_men_of_type[7];
PER_THREAD uint64_t occupied_squares;
PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];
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
    for (int k = 0; k < 4; ++k) {
        const int32_t* row = board + A1 + 20 * k;
        p.ranks[k] = _mm_packs_epi16(rank_as_shorts(row), rank_as_shorts(row + 10));
    }
    return p;
}

// The squares whose byte has its top bit set in the four compared registers.
inline uint64_t mask_of(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
           static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
}

inline uint64_t squares_holding(const PackedBoard& p, int code) {
    const __m128i c = _mm_set1_epi8(static_cast<char>(code));
    return mask_of(_mm_cmpeq_epi8(p.ranks[0], c), _mm_cmpeq_epi8(p.ranks[1], c), _mm_cmpeq_epi8(p.ranks[2], c),
                   _mm_cmpeq_epi8(p.ranks[3], c));
}

void read_men() {
    const PackedBoard p = packed_board();
    const __m128i zero = _mm_setzero_si128();
    white_men = mask_of(_mm_cmpgt_epi8(p.ranks[0], zero), _mm_cmpgt_epi8(p.ranks[1], zero),
                        _mm_cmpgt_epi8(p.ranks[2], zero), _mm_cmpgt_epi8(p.ranks[3], zero));
    black_men = mask_of(p.ranks[0], p.ranks[1], p.ranks[2], p.ranks[3]);   // the sign bits
    for (int type = PAWN; type <= KING; ++type) {
        white_men_of_type[type] = squares_holding(p, type);
        black_men_of_type[type] = squares_holding(p, -type);
    }
}
#else
void read_men() {
    white_men = black_men = 0;
    for (int type = PAWN; type <= KING; ++type) white_men_of_type[type] = black_men_of_type[type] = 0;
    for (int i = 0; i < 64; ++i) {
        const int code = board[square_of_bit(i)];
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

void keep_first_men(uint64_t& men, uint64_t* of_type) {
    if (popcount(men) <= MEN_SLOTS) return;
    men = first_men(men);
    for (int type = PAWN; type <= KING; ++type) of_type[type] &= men;
}

constexpr uint64_t A_FILE = 0x0101010101010101u;
constexpr int RANK_8_BIT = 56;

}   // namespace

void build_scratch() {
    read_men();
    keep_first_men(white_men, white_men_of_type);
    keep_first_men(black_men, black_men_of_type);
    occupied_squares = white_men | black_men;
    // White's rear pawn on a file is its lowest, Black's its highest; the
    // extra bit answers for a file without pawns.
    const uint64_t white_pawns = white_men_of_type[PAWN], black_pawns = black_men_of_type[PAWN];
    white_rear_pawn[0] = white_rear_pawn[9] = NO_WHITE_PAWN;
    black_rear_pawn[0] = black_rear_pawn[9] = NO_BLACK_PAWN;
    for (int f = 1; f <= 8; ++f) {
        const uint64_t white_file = (white_pawns >> (f - 1)) & A_FILE;
        const uint64_t black_file = (black_pawns >> (f - 1)) & A_FILE;
        white_rear_pawn[f] = __builtin_ctzll(white_file | uint64_t{1} << RANK_8_BIT) / 8 + 1;
        black_rear_pawn[f] = (63 - __builtin_clzll(black_file | 1)) / 8 + 1;
    }
    white_record = MenRecord{};
    black_record = MenRecord{};
    white_development = black_development = 0;
}
