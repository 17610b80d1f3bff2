#include "board/captures.h"

#include "board/board.h"
#include "board/men_scan.h"
#include "board/move_scores.h"
#include "board/rays.h"

namespace {

constexpr int CAPTURING_PROMOTION_BONUS = 15000;

inline void add_capture(Writer& w, int attacker, Square from, Square to) {
    const int victim = type_of(pos.board[to]);
    const int score = pair_code(from, to) == w.pairs.pv ? PV_MOVE_SCORE : CLASS_CAPTURE_SCORES.score[victim][attacker];
    *w.next++ = Move{from, to, victim, 0, 0, 0, score};
}

inline void add_capturing_promotion(Writer& w, Square from, Square to) {
    const int victim = type_of(pos.board[to]);
    const int score = capture_score(w.pairs, PAWN, victim, from, to) + CAPTURING_PROMOTION_BONUS;
    *w.next++ = Move{from, to, victim, QUEEN, 0, 0, score};
}

// The men of both sides and the other side's, as masks.
struct Men {
    uint64_t all, other;
};

// The squares where a man, by its code + KING and its bit, may take
// something on a board without other men. Only pawns that take or promote
// are walked: their entries hold every square.
struct Reach {
    uint64_t mask[2 * KING + 1][64];
};
constexpr Reach make_reach() {
    Reach t{};
    for (int b = 0; b < 64; ++b) {
        uint64_t diagonals = 0, straights = 0;
        for (int d : {9, -9, 11, -11}) diagonals |= RAY_MASKS.ray[direction_index(d)][b];
        for (int d : {1, -1, 10, -10}) straights |= RAY_MASKS.ray[direction_index(d)][b];
        for (int side : {WHITE, BLACK}) {
            t.mask[KING + side * PAWN][b] = ~uint64_t{0};
            t.mask[KING + side * KNIGHT][b] = RAY_MASKS.knight[b];
            t.mask[KING + side * BISHOP][b] = diagonals;
            t.mask[KING + side * ROOK][b] = straights;
            t.mask[KING + side * QUEEN][b] = diagonals | straights;
            t.mask[KING + side * KING][b] = RAY_MASKS.king[b];
        }
    }
    return t;
}
constexpr Reach REACH = make_reach();

constexpr uint64_t FILE_A_BITS = 0x0101010101010101ULL;
constexpr uint64_t FILE_H_BITS = FILE_A_BITS << 7;
constexpr uint64_t RANK_2_BITS = 0xFFULL << 8;
constexpr uint64_t RANK_7_BITS = 0xFFULL << 48;

// The pawns of side S that take something or stand a step from promotion.
template <int S> uint64_t busy_pawns(uint64_t pawns, uint64_t other) {
    // a white pawn takes 7 and 9 bits up, except across the border
    if (S == WHITE) return pawns & (((other >> 9) & ~FILE_H_BITS) | ((other >> 7) & ~FILE_A_BITS) | RANK_7_BITS);
    return pawns & (((other << 9) & ~FILE_A_BITS) | ((other << 7) & ~FILE_H_BITS) | RANK_2_BITS);
}

// 1 when the cell holds a man of the side other than S of type `least` or above.
template <int S> inline bool is_victim(int cell, int least) {
    return S == WHITE ? cell <= -least : cell >= least && cell <= KING;
}

template <int S> void pawn_captures(Writer& w, Square from, int least) {
    constexpr int AHEAD = 10 * S;
    const bool last_step = square_rank[from] == (S == WHITE ? 7 : 2);
    if (last_step && pos.board[from + AHEAD] == EMPTY) {
        const int score = quiet_score(w.pairs, S * PAWN, from, from + AHEAD) + QUEEN_PROMOTION_BONUS;
        *w.next++ = Move{from, from + AHEAD, 0, QUEEN, 0, 0, score};
    }
    for (int side_step : {11 * S, 9 * S}) {
        const Square to = from + side_step;
        if (last_step) {
            if (is_man_of<-S>(pos.board[to])) add_capturing_promotion(w, from, to);
        } else if (is_victim<S>(pos.board[to], least)) {
            add_capture(w, PAWN, from, to);
        }
    }
}

// Each direction has code of its own; the directions come in this
// generator's order. A slider's first man along a line is found from the
// mask of all men.
template <int S, int D> inline void jump_capture(Writer& w, int attacker, Square from, int least) {
    if (is_victim<S>(pos.board[from + D], least)) add_capture(w, attacker, from, from + D);
}

template <int D> inline void ray_capture(Writer& w, const Men& men, int attacker, Square from, int bit) {
    const uint64_t first = first_man_bit<D>(bit, men.all);
    if (first & men.other) add_capture(w, attacker, from, square_of_bit(__builtin_ctzll(first)));
}

// A knight's jumps, -21 to +21, meet the squares in the order of their bits.
inline void knight_captures(Writer& w, const Men& men, Square from, int bit) {
    for (uint64_t targets = RAY_MASKS.knight[bit] & men.other; targets != 0; targets &= targets - 1)
        add_capture(w, KNIGHT, from, square_of_bit(__builtin_ctzll(targets)));
}

template <int S, int... D> inline void king_captures(Writer& w, Square from, int least) {
    (jump_capture<S, D>(w, KING, from, least), ...);
}

template <int... D>
__attribute__((always_inline)) inline void ray_captures(Writer& w, const Men& men, int attacker, Square from, int bit) {
    (ray_capture<D>(w, men, attacker, from, bit), ...);
}

template <int S> void man_captures(Writer& w, const Men& men, int type, Square from, int bit, int least) {
    switch (type) {
        case PAWN: pawn_captures<S>(w, from, least); break;
        case KNIGHT: knight_captures(w, men, from, bit); break;
        case BISHOP: ray_captures<9, -9, -11, 11>(w, men, BISHOP, from, bit); break;
        case ROOK: ray_captures<1, -1, -10, 10>(w, men, ROOK, from, bit); break;
        case QUEEN: ray_captures<1, -1, 9, -9, -10, 10, -11, 11>(w, men, QUEEN, from, bit); break;
        case KING: king_captures<S, 1, -1, 9, -9, -10, 10, -11, 11>(w, from, least); break;
    }
}

// The men of side S, those of the other side, the other side's men of type
// `least` or above (1 .. 7) and S's pawns, as masks.
struct SideMen {
    uint64_t own, other, targets, pawns;
};
template <int S> inline SideMen side_men(int least) {
    const uint64_t own = men_mask_of<S>();
    const uint64_t other = men_mask_of<-S>();
    // the pawns are read from the cells (keeping them too cost make_move more than this)
    const uint64_t pawns = code_mask(S * PAWN);
    if (least <= PAWN) return SideMen{own, other, other, pawns};
    // the men big enough to take
    const CellBytes cells = cell_bytes();
#if defined(__SSE2__)
    const __m128i bound = _mm_set1_epi8(static_cast<char>(S == WHITE ? 1 - least : least - 1));
    const uint64_t targets = cells_where(
        cells, [bound](__m128i v) { return S == WHITE ? _mm_cmpgt_epi8(bound, v) : _mm_cmpgt_epi8(v, bound); });
#else
    const uint64_t targets = cells_where(cells, [least](int cell) { return is_victim<S>(cell, least); });
#endif
    return SideMen{own, other, targets, pawns};
}

template <int S> void generate_captures_for(int least) {
    Writer w{&tree.move_stack[tree.ply_start[tree.ply]], ordering_pairs()};
    const SideMen side = side_men<S>(least);
    // the men that may be taken; the others still block lines
    const Men men{side.own | side.other, side.targets};
    const uint64_t pawns = side.pawns;
    const uint64_t busy = (side.own & ~pawns) | busy_pawns<S>(pawns, side.targets);
    if (side.targets != 0) {
        // a man that can reach none of the men it may take on an empty board is passed over
        for_each_man_of<S>(busy, [&w, &men, least](Square from, int code, int bit) {
            if ((REACH.mask[KING + code][bit] & men.other) != 0) man_captures<S>(w, men, code * S, from, bit, least);
        });
    } else {
        // nothing to take but what a pawn takes in promoting
        for_each_man_of<S>(busy & pawns, [&w](Square from, int, int) { pawn_captures<S>(w, from, KING + 1); });
    }
    tree.move_stack_top = static_cast<int>(w.next - tree.move_stack);
    tree.ply_start[tree.ply + 1] = tree.move_stack_top;
}

}   // namespace

void generate_captures(int least_victim) {
    if (pos.side_to_move == WHITE)
        generate_captures_for<WHITE>(least_victim);
    else
        generate_captures_for<BLACK>(least_victim);
}

void generate_captures() { generate_captures(PAWN); }
