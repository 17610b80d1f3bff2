// Piece terms: square values, mobility, closeness to the enemy king,
// trapped pieces, open files and the seventh rank; knight outposts, pawn
// corrections and pairs.
#include "eval/pieces.h"

#include <cstdlib>

#include "board/board.h"
#include "board/men_scan.h"
#include "board/rays.h"
#include "eval/cell_tables.h"
#include "eval/scratch.h"
#include "eval/slider_reach.h"

namespace {

// clang-format off
constexpr BoardDrawing MOBILITY_WEIGHT_DRAWING = {
    // a  b  c  d  e  f  g  h
       0, 0, 0, 0, 0, 0, 0, 0,   // 8
       0, 0, 0, 0, 0, 0, 0, 0,   // 7
       0, 0, 2, 2, 2, 2, 0, 0,   // 6
       0, 0, 2, 4, 4, 2, 0, 0,   // 5
       0, 0, 2, 4, 4, 2, 0, 0,   // 4
       0, 0, 2, 2, 2, 2, 0, 0,   // 3
       0, 0, 0, 0, 0, 0, 0, 0,   // 2
       0, 0, 0, 0, 0, 0, 0, 0,   // 1
};
// clang-format on
constexpr CellTable MOBILITY_WEIGHT = cells_as_drawn(MOBILITY_WEIGHT_DRAWING);

// Mobility by the number of squares counted.
constexpr int KNIGHT_MOBILITY[9] = {-10, -5, 0, 4, 8, 10, 12, 14, 16};
constexpr int BISHOP_MOBILITY[14] = {-10, -5, -2, 0, 2, 4, 8, 10, 12, 14, 16, 18, 20, 22};
constexpr int ROOK_MOBILITY[15] = {-10, -6, -4, 0, 2, 4, 8, 10, 12, 14, 16, 18, 20, 22, 24};
constexpr int QUEEN_MOBILITY[28] = {-10, -8, -6, -4, -2, 0,  2,  4,  6,  8,  10, 12, 13, 14,
                                    15,  16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};

// Closeness to the enemy king by king distance 0..7.
constexpr int MINOR_ROOK_CLOSENESS[8] = {0, 5, 15, 10, 5, 0, 0, 0};
constexpr int QUEEN_CLOSENESS[8] = {0, 0, 20, 20, 15, 5, 0, 0};

// The same by the square bits of the king and of the piece, one load.
struct ClosenessTable {
    int8_t v[64][64];
};
constexpr ClosenessTable closeness_by_bits(const int (&by_distance)[8]) {
    ClosenessTable t{};
    for (int k = 0; k < 64; ++k)
        for (int b = 0; b < 64; ++b) {
            const int files = (k & 7) > (b & 7) ? (k & 7) - (b & 7) : (b & 7) - (k & 7);
            const int ranks = (k >> 3) > (b >> 3) ? (k >> 3) - (b >> 3) : (b >> 3) - (k >> 3);
            t.v[k][b] = static_cast<int8_t>(by_distance[files > ranks ? files : ranks]);
        }
    return t;
}
constexpr ClosenessTable MINOR_ROOK_CLOSE = closeness_by_bits(MINOR_ROOK_CLOSENESS);
constexpr ClosenessTable QUEEN_CLOSE = closeness_by_bits(QUEEN_CLOSENESS);

// Correction per piece by the number of own pawns 0..8.
constexpr int KNIGHT_BY_PAWNS[9] = {-30, -24, -18, -12, -6, 0, 6, 12, 18};
constexpr int ROOK_BY_PAWNS[9] = {60, 48, 36, 24, 12, 0, -12, -24, -36};

// clang-format off
constexpr BoardDrawing KNIGHT_DRAWING = {
    //   a    b    c    d    e    f    g     h
    -140, -40, -20, -20, -20, -20, -40, -140,   // 8
     -40, -20,   0,   5,   5,   0, -20,  -40,   // 7
     -15,   0,   5,  10,  10,   5,   0,  -15,   // 6
     -15,  -5,  10,  15,  15,  10,  -5,  -15,   // 5
     -10,  -5,  10,  15,  15,  10,  -5,  -10,   // 4
     -10,  -5,   5,   5,   5,   5,  -5,  -10,   // 3
     -20,  -5,  -5,  -5,  -5,  -5,  -5,  -20,   // 2
     -40, -20, -10, -10, -10, -10, -20,  -40,   // 1
};
// clang-format on
constexpr ColourTables KNIGHT_SQUARE = mirrored_for_black(KNIGHT_DRAWING);

// clang-format off
constexpr BoardDrawing BISHOP_DRAWING = {
    //  a    b    c    d    e    f    g    h
    -15, -10, -10, -10, -10, -10, -10, -15,   // 8
    -10, -10,  -5,  -5,  -5,  -5, -10, -10,   // 7
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 6
    -10,  -2,   0,  10,  10,   0,  -2, -10,   // 5
    -10,  -2,   0,  10,  10,   0,  -2, -15,   // 4
    -10,  -5,   5,   0,   0,   5,  -5, -10,   // 3
     -5,  10,  -5,  -5,  -5,  -5,  10,  -5,   // 2
    -10, -10, -10, -10, -10, -10, -10, -10,   // 1
};
// clang-format on
// Black's bishops read the mirror image, except on h5, which is not
// White's h4 (-15) turned over but -10.
constexpr ColourTables BISHOP_SQUARE = {cells_as_drawn(BISHOP_DRAWING),
                                        with_cell(cells_mirrored(BISHOP_DRAWING), H5, -10)};

// Rooks by file 0..9.
constexpr int ROOK_FILE[10] = {0, -5, -2, 0, 4, 4, 0, -2, -5, 0};

// Queens: one table for both colours, not mirrored.
// clang-format off
constexpr BoardDrawing QUEEN_MIDDLEGAME_DRAWING = {
    // a   b   c   d   e   f   g   h
      -5, -5, -5, -5, -5, -5, -5, -5,   // 8
      -5,  0,  0,  0,  0,  0,  0, -5,   // 7
      -5,  0,  0,  0,  0,  0,  0, -5,   // 6
      -5,  0,  0,  0,  0,  0,  0, -5,   // 5
      -5,  0,  0,  0,  0,  0,  0, -5,   // 4
      -5,  0,  0,  0,  0,  0,  0, -5,   // 3
      -5,  0,  0,  0,  0,  0,  0, -5,   // 2
      -5, -5, -5, -5, -5, -5, -5, -5,   // 1
};
// clang-format on
// clang-format off
constexpr BoardDrawing QUEEN_ENDGAME_DRAWING = {
    //  a    b    c   d   e    f    g    h
    -30, -20, -10, -8, -8, -10, -20, -30,   // 8
    -20,  -8,  -4,  0,  0,  -4,  -8, -20,   // 7
    -10,   0,   0,  0,  0,   0,   0, -10,   // 6
     -8,   0,   0,  0,  0,   0,   0,  -8,   // 5
     -8,   0,   0,  0,  0,   0,   0,  -8,   // 4
    -10,  -4,   0,  4,  4,   0,  -4, -10,   // 3
    -20,  -8,  -4,  0,  0,  -4,  -8, -20,   // 2
    -30, -20, -10, -8, -8, -10, -20, -30,   // 1
};
// clang-format on
constexpr CellTable QUEEN_MIDDLEGAME = cells_as_drawn(QUEEN_MIDDLEGAME_DRAWING);
constexpr CellTable QUEEN_ENDGAME = cells_as_drawn(QUEEN_ENDGAME_DRAWING);

// clang-format off
constexpr BoardDrawing OUTPOST_DRAWING = {
    // a  b   c   d   e   f  g  h
       0, 0,  0,  0,  0,  0, 0, 0,   // 8
       0, 0,  0,  0,  0,  0, 0, 0,   // 7
       0, 0, 10, 16, 16, 10, 0, 0,   // 6
       0, 0,  8, 16, 16,  8, 0, 0,   // 5
       0, 0,  8, 10, 10,  8, 0, 0,   // 4
       0, 0,  0,  0,  0,  0, 0, 0,   // 3
       0, 0,  0,  0,  0,  0, 0, 0,   // 2
       0, 0,  0,  0,  0,  0, 0, 0,   // 1
};
// clang-format on
constexpr ColourTables OUTPOST = mirrored_for_black(OUTPOST_DRAWING);

// The squares (men-mask bits) where colour C's knights have an outpost value.
template <int C> constexpr uint64_t outpost_squares() {
    uint64_t m = 0;
    for (int b = 0; b < 64; ++b)
        if (cell_value<C>(OUTPOST, square_of_bit(b)) != 0) m |= uint64_t{1} << b;
    return m;
}

constexpr int BISHOP_BASE = 10;
constexpr int BISHOP_HEMMED = -40;   // instead of the base, a pawn in front on the wing
constexpr int ROOK_TRAPPED = -80;
constexpr int FULL_TERMS_DEVELOPMENT = 6;   // rooks and queens before this count get little
constexpr int QUEEN_OUT_EARLY = -20;

// A bishop caught behind enemy pawns: it is trapped when the first pawn
// stands there and, for the corners where that is enough, the second
// pawn decides between the two values.
struct BishopTrap {
    Square bishop;
    Square first_pawn, second_pawn;
    int both_middlegame, both_endgame;
    bool first_alone_traps;
    int alone_middlegame, alone_endgame;
};

// clang-format off
constexpr BishopTrap WHITE_BISHOP_TRAPS[4] = {
    {A7, B6, C7, -270, -180, true, -130, -140},
    {B8, C7, B6, -270, -180, false, 0, 0},
    {H7, G6, F7, -110, -180, true, -70, -140},
    {G8, F7, G6, -110, -180, false, 0, 0},
};
// clang-format on
// clang-format off
constexpr BishopTrap BLACK_BISHOP_TRAPS[4] = {
    {A2, B3, C2, -170, -180, true, -130, -140},
    {B1, C2, B3, -170, -180, false, 0, 0},
    {H2, G3, F2, -170, -180, true, -130, -140},
    {G1, F2, G3, -170, -180, false, 0, 0},
};
// clang-format on

template <int C> constexpr int own(int type) { return C * type; }
template <int C> constexpr int enemy(int type) { return -C * type; }

template <int C> int enemy_king() { return king_square_of<-C>(); }

// File, rank (1..8) and square colour of square bit b.
constexpr int file_of_bit(int b) { return (b & 7) + 1; }
constexpr int rank_of_bit(int b) { return (b >> 3) + 1; }
constexpr int colour_of_bit(int b) { return ((b ^ b >> 3) & 1) ^ 1; }
template <int C> constexpr int relative_rank_of_bit(int b) { return C == WHITE ? rank_of_bit(b) : 8 - (b >> 3); }
template <int C> bool on_seventh_bit(int b) { return relative_rank_of_bit<C>(b) == 7; }

// Sliding mobility counts the empty squares on each ray up to the first
// man or the edge, and adds their weights. The lines are read from the
// occupied squares of the scratch state as 64-bit masks (eval/slider_reach.h),
// so a ray's length costs no branch.

// The squares of weight 2 or more and of weight 4 (the weights are 0, 2, 4).
constexpr uint64_t weight_mask(int least) {
    uint64_t m = 0;
    for (Square s = A1; s <= H8; ++s)
        if (on_board(s) && MOBILITY_WEIGHT.v[s] >= least) m |= uint64_t{1} << bit_of_square(s);
    return m;
}
constexpr uint64_t WEIGHT_2 = weight_mask(2);
constexpr uint64_t WEIGHT_4 = weight_mask(4);
constexpr bool weights_are_0_2_4() {
    for (Square s = 0; s < BOARD_CELLS; ++s)
        if (MOBILITY_WEIGHT.v[s] != 0 && MOBILITY_WEIGHT.v[s] != 2 && MOBILITY_WEIGHT.v[s] != 4) return false;
    return true;
}
static_assert(weights_are_0_2_4(), "the mobility weights are read as two masks");

// The empty squares of the lines up to their first men.
inline uint64_t diagonal_runs(int b) {
    const uint64_t occupied = eval_state.occupied_squares;
    return (slider_reach::diagonal(b, occupied) | slider_reach::antidiagonal(b, occupied)) & ~occupied;
}
inline uint64_t straight_runs(int b) {
    const uint64_t occupied = eval_state.occupied_squares;
    return (slider_reach::rank(b, occupied) | slider_reach::file(b, occupied)) & ~occupied;
}

// The mobility value of a set of open squares: their weights and the
// value by their count.
// The squares of weight 4 are counted twice: once among those of weight 2
// and once moved up to bits that no square of weight 2 uses, so that one
// count gives both.
constexpr int WEIGHT_4_SHIFT = 24;
static_assert((WEIGHT_2 & WEIGHT_4 << WEIGHT_4_SHIFT) == 0 &&
                  (WEIGHT_4 << WEIGHT_4_SHIFT) >> WEIGHT_4_SHIFT == WEIGHT_4,
              "the squares of weight 4 move to free bits");

inline __attribute__((always_inline)) int mobility_of(uint64_t open, const int* by_count) {
    const uint64_t weighted = (open & WEIGHT_2) | (open & WEIGHT_4) << WEIGHT_4_SHIFT;
    return 2 * __builtin_popcountll(weighted) + by_count[__builtin_popcountll(open)];
}

// Closeness of the piece on bit b to C's enemy king.
template <int C> int minor_rook_closeness(int b) { return MINOR_ROOK_CLOSE.v[BIT_OF_SQUARE[enemy_king<C>()]][b]; }
template <int C> int queen_closeness(int b) { return QUEEN_CLOSE.v[BIT_OF_SQUARE[enemy_king<C>()]][b]; }

// The mobility of a piece on square bit b.
inline __attribute__((always_inline)) int bishop_mobility(int b) {
    return mobility_of(diagonal_runs(b), BISHOP_MOBILITY);
}
inline __attribute__((always_inline)) int rook_mobility(int b) { return mobility_of(straight_runs(b), ROOK_MOBILITY); }
inline __attribute__((always_inline)) int queen_mobility(int b) {
    return mobility_of(straight_runs(b) | diagonal_runs(b), QUEEN_MOBILITY);
}

constexpr int KNIGHT_STEPS[8] = {-21, -19, -12, -8, 8, 12, 19, 21};

// The weights of a knight's target squares, empty or not, by its square.
constexpr CellTable make_knight_weights() {
    CellTable t{};
    for (Square s = 0; s < BOARD_CELLS; ++s) {
        if (!on_board(s)) continue;
        for (int step : KNIGHT_STEPS) t.v[s] += MOBILITY_WEIGHT.v[s + step];
    }
    return t;
}
constexpr CellTable KNIGHT_WEIGHTS = make_knight_weights();

// A knight's mobility: the weights of all its target squares and the value
// by the number of empty ones.
inline __attribute__((always_inline)) int knight_mobility(Square s, int b) {
    const uint64_t empty_targets = RAY_MASKS.knight[b] & ~eval_state.occupied_squares;
    return KNIGHT_WEIGHTS.v[s] + KNIGHT_MOBILITY[__builtin_popcountll(empty_targets)];
}

// The trapped value of C's bishop on s, or 0 when it is not trapped.
constexpr uint64_t trap_squares(const BishopTrap (&traps)[4]) {
    uint64_t m = 0;
    for (const BishopTrap& t : traps) m |= uint64_t{1} << bit_of_square(t.bishop);
    return m;
}
constexpr uint64_t WHITE_TRAP_SQUARES = trap_squares(WHITE_BISHOP_TRAPS);
constexpr uint64_t BLACK_TRAP_SQUARES = trap_squares(BLACK_BISHOP_TRAPS);

template <int C, Regime R> int bishop_trapped(Square s, int b) {
    // one test for the bishops on none of the four squares
    if (((C == WHITE ? WHITE_TRAP_SQUARES : BLACK_TRAP_SQUARES) >> b & 1) == 0) return 0;
    const BishopTrap* traps = C == WHITE ? WHITE_BISHOP_TRAPS : BLACK_BISHOP_TRAPS;
    for (int i = 0; i < 4; ++i) {
        const BishopTrap& t = traps[i];
        if (t.bishop != s || pos.board[t.first_pawn] != enemy<C>(PAWN)) continue;
        if (pos.board[t.second_pawn] == enemy<C>(PAWN)) return R == MIDDLEGAME ? t.both_middlegame : t.both_endgame;
        if (t.first_alone_traps) return R == MIDDLEGAME ? t.alone_middlegame : t.alone_endgame;
    }
    return 0;
}

// Middlegame base of a bishop: hemmed in on a6/h6 (a3/h3 for Black) by an
// enemy pawn in front of it on the next file.
template <int C> int bishop_base(Square s) {
    if (s == relative_square<C>(A6) && pos.board[relative_square<C>(B5)] == enemy<C>(PAWN)) return BISHOP_HEMMED;
    if (s == relative_square<C>(H6) && pos.board[relative_square<C>(G5)] == enemy<C>(PAWN)) return BISHOP_HEMMED;
    return BISHOP_BASE;
}

template <int C> bool rook_trapped_by_king(Square s) {
    if (castled_of<C>()) return false;
    auto is = [](Square x, Square a, Square b) { return x == relative_square<C>(a) || x == relative_square<C>(b); };
    Square k = king_square_of<C>();
    if (is(k, F1, G1) && (is(s, G1, H1) || is(s, G2, H2))) return true;
    if (is(k, B1, C1) && (is(s, A1, B1) || is(s, A2, B2))) return true;
    return false;
}

// Open and half-open files. White: a file without white pawns gets +10
// near the black king and then the open or half-open value; Black scores
// its files only near the white king.
template <int C> int rook_file(int f, int open_value) {
    constexpr int HALF_OPEN = 10, NEAR_KING = 10;
    if (!file_without_pawn<C>(f)) return 0;
    bool near = std::abs(f - file_of(enemy_king<C>())) <= 1;
    int open = file_without_pawn<-C>(f) ? open_value : HALF_OPEN;
    if (C == WHITE) return (near ? NEAR_KING : 0) + open;
    return near ? open : 0;
}

template <int C> bool on_seventh(Square s) { return relative_rank<C>(s) == 7; }

}   // namespace

template <int C, Regime R> INLINED_AT_LINK int knight_term(Square s, int b) {
    ++record_of<C>().knights;
    int v = cell_value<C>(KNIGHT_SQUARE, s) + knight_mobility(s, b);
    if (R == MIDDLEGAME) v += minor_rook_closeness<C>(b);
    return v;
}

template <int C, Regime R> INLINED_AT_LINK int bishop_term(Square s, int b) {
    MenRecord& rec = record_of<C>();
    ++rec.bishops;
    rec.bishop_colour = colour_of_bit(b);
    int trapped = bishop_trapped<C, R>(s, b);
    if (trapped != 0) return trapped;
    int v = cell_value<C>(BISHOP_SQUARE, s) + bishop_mobility(b);
    if (R == MIDDLEGAME) v += bishop_base<C>(s) + minor_rook_closeness<C>(b);
    return v;
}

template <int C, Regime R> INLINED_AT_LINK int rook_term(Square s, int b) {
    MenRecord& rec = record_of<C>();
    ++rec.rooks;
    const int f = file_of_bit(b);
    if (R == ENDGAME) {
        int v = ROOK_FILE[f] + rook_mobility(b);
        if (on_seventh_bit<C>(b)) v += 30;
        return v + rook_file<C>(f, 40);
    }
    if (rook_trapped_by_king<C>(s)) return ROOK_TRAPPED;
    int v = ROOK_FILE[f];
    if (development_of<C>() < FULL_TERMS_DEVELOPMENT) return v;
    if (on_seventh_bit<C>(b)) v += 30;
    v += rook_file<C>(f, 30);
    v += rook_mobility(b) + minor_rook_closeness<C>(b);
    if (rec.rooks_recorded < 2) rec.rook_square[rec.rooks_recorded++] = s;
    return v;
}

template <int C, Regime R> INLINED_AT_LINK int queen_term(Square s, int b) {
    MenRecord& rec = record_of<C>();
    ++rec.queens;
    int closeness = queen_closeness<C>(b);
    if (R == ENDGAME) {
        int seventh = on_seventh_bit<C>(b) ? 20 + 10 : 0;
        return seventh + QUEEN_ENDGAME.v[s] + queen_mobility(b) + closeness;
    }
    if (development_of<C>() < FULL_TERMS_DEVELOPMENT) return relative_rank_of_bit<C>(b) > 2 ? QUEEN_OUT_EARLY : 0;
    rec.queen_square = s;
    return (on_seventh_bit<C>(b) ? 10 : 0) + QUEEN_MIDDLEGAME.v[s] + queen_mobility(b) + closeness;
}

template <int C> INLINED_AT_LINK int outpost_term() {
    constexpr int up = forward<C>();
    const MenRecord& other = record_of<-C>();
    const int* enemy_rear = rear_pawn_of<-C>();
    // the first two knights (those of the record), on squares with a value
    const uint64_t knights = type_men_of<C>(KNIGHT), later = knights & (knights - 1);
    const uint64_t first_two = (knights & (0 - knights)) | (later & (0 - later));
    int sum = 0;
    for (uint64_t on = first_two & outpost_squares<C>(); on != 0; on &= on - 1) {
        const Square s = square_of_bit(__builtin_ctzll(on));
        const int v = cell_value<C>(OUTPOST, s);
        int f = file_of(s), r = rank_of(s);
        auto beyond = [](int a, int b) { return C == WHITE ? a > b : a < b; };
        int term = beyond(r, enemy_rear[f - 1]) && beyond(r, enemy_rear[f + 1]) ? v : 0;
        bool held = pos.board[s + up] == enemy<C>(PAWN) || pos.board[s - up - 1] == own<C>(PAWN) ||
                    pos.board[s - up + 1] == own<C>(PAWN);
        if (held) {
            bool no_bishop_can_chase =
                other.bishops == 0 || (other.bishops == 1 && other.bishop_colour != square_colour(s));
            if (other.knights > 0)
                term += v / 2;
            else if (no_bishop_can_chase)
                term += v + v / 2;
            else
                term += v / 2;
        }
        sum += term;
    }
    return sum;
}

template <int C> int pawn_count_correction() {
    int pawns = pawn_count_of<C>();
    if (pawns > 8) pawns = 8;   // promotions cannot add pawns, a set-up board can
    const MenRecord& rec = record_of<C>();
    return rec.knights * KNIGHT_BY_PAWNS[pawns] + rec.rooks * ROOK_BY_PAWNS[pawns];
}

template <int C> int knight_pair() { return record_of<C>().knights >= 2 ? -10 : 0; }
template <int C> int rook_pair() { return record_of<C>().rooks >= 2 ? -16 : 0; }

template <int C> int bishop_pair() {
    const MenRecord& other = record_of<-C>();
    if (record_of<C>().bishops < 2) return 0;
    if (other.bishops > 0) return 40;
    return other.knights > 0 ? 60 : 80;
}

template <int C> int rook_cooperation() {
    const MenRecord& rec = record_of<C>();
    if (rec.rooks_recorded == 2) {
        Square a = rec.rook_square[0], b = rec.rook_square[1];
        if (file_of(a) == file_of(b)) return file_without_pawns(file_of(a)) ? 30 : 0;
        if (on_seventh<C>(a) && on_seventh<C>(b)) return relative_rank<-C>(enemy_king<C>()) <= 2 ? 40 : 30;
        return 0;
    }
    if (rec.rooks_recorded == 1 && rec.queen_square != 0) {
        Square a = rec.rook_square[0], b = rec.queen_square;
        if (file_of(a) == file_of(b)) return file_without_pawns(file_of(a)) ? 20 : 0;
        if (on_seventh<C>(a) && on_seventh<C>(b)) return 30;
    }
    return 0;
}

#define VELMIRA_PIECE_TERMS(C, R)                \
    template int knight_term<C, R>(Square, int); \
    template int bishop_term<C, R>(Square, int); \
    template int rook_term<C, R>(Square, int);   \
    template int queen_term<C, R>(Square, int);
VELMIRA_PIECE_TERMS(WHITE, MIDDLEGAME)
VELMIRA_PIECE_TERMS(WHITE, ENDGAME)
VELMIRA_PIECE_TERMS(BLACK, MIDDLEGAME)
VELMIRA_PIECE_TERMS(BLACK, ENDGAME)
#undef VELMIRA_PIECE_TERMS

template int outpost_term<WHITE>();
template int outpost_term<BLACK>();
template int pawn_count_correction<WHITE>();
template int pawn_count_correction<BLACK>();
template int knight_pair<WHITE>();
template int knight_pair<BLACK>();
template int rook_pair<WHITE>();
template int rook_pair<BLACK>();
template int bishop_pair<WHITE>();
template int bishop_pair<BLACK>();
template int rook_cooperation<WHITE>();
template int rook_cooperation<BLACK>();
