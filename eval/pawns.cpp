// Pawn structure: square values, doubled, isolated, side-by-side and
// backward pawns, passed pawns and candidates, and the pawn race against a
// king when the defender has no pieces left.
#include "eval/pawns.h"

#include <cstdint>

#include "board/board.h"
#include "board/men_scan.h"
#include "eval/cell_tables.h"
#include "eval/evaluate.h"
#include "eval/scratch.h"

namespace {

// clang-format off
constexpr BoardDrawing PAWN_DRAWING = {
    //  a    b    c    d    e    f    g    h
     0,   0,   0,   0,   0,   0,   0,   0,   // 8
     4,   4,  12,  16,  16,  12,   4,   4,   // 7
     4,   4,  12,  16,  16,  12,   4,   4,   // 6
     2,   2,  12,  16,  16,  12,   2,   2,   // 5
     0,   0,   0,  25,  25,   0,   0,   0,   // 4
    -2,  -2,  -2,  10,  10,  -2,  -2,  -2,   // 3
     5,   5,   5, -20, -20,   5,   5,   5,   // 2
     0,   0,   0,   0,   0,   0,   0,   0,   // 1
};
// clang-format on
constexpr ColourTables PAWN_SQUARE = mirrored_for_black(PAWN_DRAWING);

// By file, 0 and 9 being the border files.
//                                       a   b   c   d   e   f   g   h
// clang-format off
constexpr int DOUBLED_MIDDLEGAME[10]  = {0,  8,  8,  8, 10, 10,  8,  8,  8, 0};
constexpr int DOUBLED_ENDGAME[10]     = {0, 16, 16, 16, 20, 20, 16, 16, 16, 0};
constexpr int ISOLATED_MIDDLEGAME[10] = {0,  6,  8,  8, 10, 10,  8,  8,  6, 0};
constexpr int ISOLATED_ENDGAME[10]    = {0, 12, 16, 16, 20, 20, 16, 16, 12, 0};
constexpr int BACKWARD[10]            = {0,  4,  8,  8, 10, 10,  8,  8,  4, 0};
// clang-format on

// Side-by-side bonus by relative rank 0..8 (0 and 8 cannot hold a pawn of
// a legal game).
constexpr int DUO[9] = {0, 0, 0, 0, 4, 6, 8, 10, 0};

// Passed-pawn base by enemy piece count 0..7 and relative rank 0..8.
// clang-format off
constexpr int PASSER_BASE[8][9] = {
    //        q: 0  1  2   3    4    5    6    7  8
    /* k=0 */ {0, 0, 0, 10, 100, 150, 200, 260, 0},
    /* k=1 */ {0, 0, 0, 10, 100, 150, 200, 250, 0},
    /* k=2 */ {0, 0, 0, 10,  80, 100, 150, 240, 0},
    /* k=3 */ {0, 0, 0, 10,  80, 100, 150, 200, 0},
    /* k=4 */ {0, 0, 0,  0,  60,  80, 130, 200, 0},
    /* k=5 */ {0, 0, 0,  0,  40,  60, 100, 140, 0},
    /* k=6 */ {0, 0, 0,  0,  40,  60, 100, 140, 0},
    /* k=7 */ {0, 0, 0,  0,  40,  60, 100, 140, 0},
};
// clang-format on

constexpr int EXTRA_PENALTY = 8;   // a free-file pawn that is isolated or backward
constexpr int NOT_ISOLATED_PASSER = 10;
constexpr int ROOK_BEHIND = 50;
constexpr int KING_ESCORT = 500;
constexpr int EDGE_KING_STEP = 8;   // per relative rank

// Own and enemy pawn codes of colour C.
template <int C> constexpr int own_pawn() { return C * PAWN; }
template <int C> constexpr int enemy_pawn() { return -C * PAWN; }

// 1 when an own pawn of colour C stands on x, else 0.
template <int C> int own_pawn_on(Square x) { return pos.board[x] == own_pawn<C>(); }

// a stands beyond b as seen by colour C (nearer to C's promotion rank).
template <int C> constexpr bool beyond(int a, int b) { return C == WHITE ? a > b : a < b; }

// What the common steps found out about one pawn.
struct PawnShape {
    int term;
    bool isolated, side_by_side, backward, file_free;
    bool left_clear, right_clear, supported;
};

// Bit i of mask m as 0 or 1.
inline int bit_at(uint64_t m, int i) { return static_cast<int>((m >> i) & 1); }

// The pawn on square s, bit i of the men masks, file f and rank r.
template <int C, Regime R>
inline __attribute__((always_inline)) PawnShape pawn_shape_at(Square s, int i, int f, int r) {
    constexpr int up = forward<C>();
    const PawnSets& sets = pawn_sets_of<C>();
    const int* enemy = rear_pawn_of<-C>();
    const int q = C == WHITE ? r : 9 - r;

    PawnShape p{};
    p.term = cell_value<C>(PAWN_SQUARE, s);
    p.term -= bit_at(sets.doubled, i) * (R == MIDDLEGAME ? DOUBLED_MIDDLEGAME[f] : DOUBLED_ENDGAME[f]);
    p.file_free = bit_at(sets.file_free, i);
    // the values are added as products of the tests (ints, not bools) and
    // the table entries: each test depends on the pawns around and is hard
    // to foresee, and the compiler would branch around the loads
    const int isolated = bit_at(sets.isolated, i);
    const int side_by_side = bit_at(sets.beside, i) & int(R == MIDDLEGAME || q > 3);
    const int backward = bit_at(sets.backward, i) & (side_by_side ^ 1);
    p.term -= isolated * (R == MIDDLEGAME ? ISOLATED_MIDDLEGAME[f] : ISOLATED_ENDGAME[f]);
    p.term += side_by_side * DUO[q];
    p.term -= backward * BACKWARD[f];
    p.isolated = isolated;
    p.side_by_side = side_by_side;
    p.backward = backward;
    p.left_clear = !beyond<C>(enemy[f - 1], r);
    p.right_clear = !beyond<C>(enemy[f + 1], r);
    p.supported = own_pawn_on<C>(s - up - 1) | own_pawn_on<C>(s - up + 1);
    return p;
}

template <int C, Regime R> inline __attribute__((always_inline)) PawnShape pawn_shape(Square s) {
    const int r = rank_of(s);
    return pawn_shape_at<C, R>(s, s - 2 * r - (A1 - 2), file_of(s), r);
}

// The same for the pawn of bit i.
template <int C, Regime R> inline __attribute__((always_inline)) PawnShape pawn_shape_of_bit(int i) {
    return pawn_shape_at<C, R>(square_of_bit(i), i, (i & 7) + 1, (i >> 3) + 1);
}

template <int C> int enemy_pieces() { return piece_count_of<-C>(); }
template <int C> int enemy_piece_material() {
    return C == WHITE ? eval_state.black_piece_material : eval_state.white_piece_material;
}

int extra_penalties(const PawnShape& p) { return (p.isolated ? EXTRA_PENALTY : 0) + (p.backward ? EXTRA_PENALTY : 0); }

// Candidate: on every square ahead up to relative rank 7 the own pawns that
// guard it are at least as many as the enemy pawns that attack it.
template <int C> bool candidate(Square s) {
    constexpr int up = forward<C>();
    for (Square t = s + up; relative_rank<C>(t) <= 7; t += up) {
        int guards = (pos.board[t - up - 1] == own_pawn<C>()) + (pos.board[t - up + 1] == own_pawn<C>());
        int attackers = (pos.board[t + up - 1] == enemy_pawn<C>()) + (pos.board[t + up + 1] == enemy_pawn<C>());
        if (guards < attackers) return false;
    }
    return true;
}

// The man on the square in front of a passed pawn slows it down.
template <int C> int blocker_penalty(Square s, int P) {
    int man = pos.board[s + forward<C>()];
    if (man == EMPTY) return 0;
    bool minor_block = man == -C * BISHOP || (man == -C * KNIGHT && file_of(s) != 1 && file_of(s) != 8);
    return minor_block ? P / 2 : P / 3;
}

// The first man behind the pawn on its file: an own rook helps, an enemy
// rook holds it back. White looks down to rank 2, Black up to rank 8.
template <int C> int rook_behind(Square s) {
    constexpr int up = forward<C>();
    for (Square t = s - up; C == WHITE ? t >= A2 : t <= H8; t -= up) {
        int man = pos.board[t];
        if (man == EMPTY) continue;
        if (man == C * ROOK) return ROOK_BEHIND;
        if (man == -C * ROOK) return -ROOK_BEHIND;
        return 0;
    }
    return 0;
}

template <int C> void note_unstoppable(int moves) {
    int& count = C == WHITE ? eval_state.white_passer_count : eval_state.black_passer_count;
    int& best = C == WHITE ? eval_state.white_passer_distance : eval_state.black_passer_distance;
    ++count;
    if (moves < best) best = moves;
}

// Passed pawn against a king without pieces: an unstoppable pawn enters the
// race values; otherwise its own king or the edge files may help.
template <int C> int pawn_race(Square s) {
    constexpr int up = forward<C>();
    const int f = file_of(s), q = relative_rank<C>(s);
    const Square promotion = C == WHITE ? A8 + f - 1 : A1 + f - 1;
    const Square own_king = king_square_of<C>(), enemy_king = king_square_of<-C>();

    int moves = 8 - q;
    if (pos.side_to_move == -C) ++moves;
    if (q == 2 && pos.board[s + up] == EMPTY && pos.board[s + 2 * up] == EMPTY) --moves;
    for (Square t = s + up; !beyond<C>(t, promotion); t += up)
        if (pos.board[t] != EMPTY) ++moves;

    if (distance(enemy_king, promotion) > moves) {
        note_unstoppable<C>(moves);
        return 0;
    }
    bool escorted = distance(own_king, promotion) <= 1 && distance(own_king, s) <= 1;
    bool edge_file_king = file_of(own_king) == f && (f == 1 || f == 8);
    if (escorted && !edge_file_king) return KING_ESCORT;
    if (f <= 2 && file_without_pawns(f + 1)) return EDGE_KING_STEP * q;
    if (f >= 7 && file_without_pawns(f - 1)) return EDGE_KING_STEP * q;
    return 0;
}

// What a pawn's term adds to its shape on a free file: the passed-pawn
// and candidate values; 0 for the other pawns.
template <int C> int passer_part_middlegame(Square s, const PawnShape& p) {
    const int q = relative_rank<C>(s);
    if (!p.file_free || q < 4) return 0;

    const int P = passed_pawn_base(enemy_pieces<C>(), q);
    int v = -extra_penalties(p);
    if (p.left_clear && p.right_clear) {
        v += P;
        if (pos.board[s + forward<C>()] != EMPTY) v -= P / 2;
        if (p.side_by_side)
            v += P / 2;
        else if (p.supported)
            v += P / 4;
        else if (!p.isolated)
            v += NOT_ISOLATED_PASSER;
    } else if (p.left_clear || p.right_clear) {
        if (p.side_by_side)
            v += P / 2;
        else if (p.supported)
            v += P / 4;
    }
    return v;
}

template <int C> int passer_part_endgame(Square s, const PawnShape& p) {
    if (!p.file_free) return 0;

    const int q = relative_rank<C>(s);
    const int P = passed_pawn_base(enemy_pieces<C>(), q);
    int v = -extra_penalties(p);
    if (!(p.left_clear && p.right_clear)) {
        if (q > 3 && !p.isolated && !p.backward && candidate<C>(s)) v += P / 2;
        return v;
    }
    v += P;
    if (p.side_by_side) v += 2 * (P / 3);
    if (p.supported)
        v += 6 * q;
    else if (!p.isolated)
        v += NOT_ISOLATED_PASSER;

    const Square step = s + forward<C>();
    if (q > 3 && enemy_piece_material<C>() <= 520)
        v += 8 * q * (distance(king_square_of<-C>(), step) - distance(king_square_of<C>(), step));
    if (enemy_pieces<C>() >= 1) {
        v -= blocker_penalty<C>(s, P);
        if (q > 3) v += rook_behind<C>(s);
    } else {
        v += pawn_race<C>(s);
    }
    return v;
}

template <int C, Regime R> int passer_part(Square s, const PawnShape& p) {
    return R == MIDDLEGAME ? passer_part_middlegame<C>(s, p) : passer_part_endgame<C>(s, p);
}

// The pawn-structure cache: see PawnCacheEntry (eval/scratch.h).
constexpr int32_t NOT_SUMMED = INT32_MIN;   // a regime's sums not yet added

template <int C> constexpr int colour_index() { return C == WHITE ? 0 : 1; }

template <int C, Regime R> int shape_sum() {
    int sum = 0;
    for (uint64_t pawns = type_men_of<C>(PAWN); pawns != 0; pawns &= pawns - 1)
        sum += pawn_shape_of_bit<C, R>(__builtin_ctzll(pawns)).term;
    return sum;
}

template <Regime R> void sum_shapes(PawnCacheEntry& e) {
    need_pawn_sets();
    e.shape_sum[R][colour_index<WHITE>()] = shape_sum<WHITE, R>();
    e.shape_sum[R][colour_index<BLACK>()] = shape_sum<BLACK, R>();
}

int pawn_cache_index(uint64_t white_pawns, uint64_t black_pawns) {
    constexpr uint64_t WHITE_MIX = 0x9E3779B97F4A7C15u, BLACK_MIX = 0xD6E8FEB86659FD93u;
    return static_cast<int>((white_pawns * WHITE_MIX ^ black_pawns * BLACK_MIX) >> (64 - PAWN_CACHE_BITS));
}

// C's pawns whose term may go beyond the shape: those on a free file, in
// the middlegame only from the fourth relative rank on.
template <int C, Regime R> uint64_t passer_candidates() {
    constexpr uint64_t FOURTH_RANK_ON = C == WHITE ? ~uint64_t{0} << 24 : (uint64_t{1} << 40) - 1;
    const uint64_t free = type_men_of<C>(PAWN) & pawn_sets_of<C>().file_free;
    return R == MIDDLEGAME ? free & FOURTH_RANK_ON : free;
}

}   // namespace

int passed_pawn_base(int enemy_pieces, int q) {
    if (enemy_pieces > 7) enemy_pieces = 7;   // several promotions: the last row
    if (enemy_pieces < 0 || q < 0 || q > 8) return 0;
    return PASSER_BASE[enemy_pieces][q];
}

template <int C> int pawn_term_middlegame(Square s) {
    need_pawn_sets();
    const PawnShape p = pawn_shape<C, MIDDLEGAME>(s);
    return p.term + passer_part_middlegame<C>(s, p);
}

template <int C> int pawn_term_endgame(Square s) {
    need_pawn_sets();
    const PawnShape p = pawn_shape<C, ENDGAME>(s);
    return p.term + passer_part_endgame<C>(s, p);
}

template <Regime R> void find_pawn_shapes() {
    const uint64_t white_pawns = eval_state.white_men_of_type[PAWN], black_pawns = eval_state.black_men_of_type[PAWN];
    if (eval_state.men_left_out) {   // the shape reads the board's pawns as well: not a function of the masks
        sum_shapes<R>(eval_state.uncached_shapes);
        eval_state.pawn_shapes = &eval_state.uncached_shapes;
        return;
    }
    PawnCacheEntry& e = eval_state.pawn_cache[pawn_cache_index(white_pawns, black_pawns)];
    if (e.white_pawns != white_pawns || e.black_pawns != black_pawns) {
        constexpr Regime OTHER = R == MIDDLEGAME ? ENDGAME : MIDDLEGAME;
        e.white_pawns = white_pawns;
        e.black_pawns = black_pawns;
        e.shape_sum[OTHER][colour_index<WHITE>()] = e.shape_sum[OTHER][colour_index<BLACK>()] = NOT_SUMMED;
        sum_shapes<R>(e);
    } else if (e.shape_sum[R][colour_index<WHITE>()] == NOT_SUMMED) {
        sum_shapes<R>(e);
    }
    eval_state.pawn_shapes = &e;
}

template <int C, Regime R> INLINED_AT_LINK int pawn_terms() {
    int sum = eval_state.pawn_shapes->shape_sum[R][colour_index<C>()];
    uint64_t pawns = passer_candidates<C, R>();
    if (pawns != 0) need_pawn_sets();
    for (; pawns != 0; pawns &= pawns - 1) {
        const int i = __builtin_ctzll(pawns);
        sum += passer_part<C, R>(square_of_bit(i), pawn_shape_of_bit<C, R>(i));
    }
    return sum;
}

template <int C> int passer_race_bonus() {
    int count = C == WHITE ? eval_state.white_passer_count : eval_state.black_passer_count;
    int own = C == WHITE ? eval_state.white_passer_distance : eval_state.black_passer_distance;
    int other = C == WHITE ? eval_state.black_passer_distance : eval_state.white_passer_distance;
    return count > 0 && own < other ? 600 - 60 * own : 0;
}

template int pawn_term_middlegame<WHITE>(Square);
template int pawn_term_middlegame<BLACK>(Square);
template int pawn_term_endgame<WHITE>(Square);
template int pawn_term_endgame<BLACK>(Square);
template void find_pawn_shapes<MIDDLEGAME>();
template void find_pawn_shapes<ENDGAME>();
template int pawn_terms<WHITE, MIDDLEGAME>();
template int pawn_terms<WHITE, ENDGAME>();
template int pawn_terms<BLACK, MIDDLEGAME>();
template int pawn_terms<BLACK, ENDGAME>();
template int passer_race_bonus<WHITE>();
template int passer_race_bonus<BLACK>();
