#include "board/movegen.h"

#include "board/attacks.h"
#include "board/board.h"
#include "board/men_scan.h"
#include "board/move_scores.h"
#include "board/rays.h"
#include "board/tables.h"

namespace {

constexpr int PROMOTION_PIECES[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
constexpr int EP_SCORE = 90000;

// With the king in check by one man, the squares where another man ends the
// check: the checker's and, for a slider, those between it and the king
// (bit s & 63 of word s >> 6); with two checkers, none.
struct CheckTargets {
    uint64_t word[2];
    Square checker;   // a pawn taken en passant ends the check when it stands here
};

// The generator's cursor. Generating evasions (E = true), a man other than
// the king writes only the moves that may end the check, in the order the
// full list has them.
struct FullWriter : Writer {
    CheckTargets targets;
    uint64_t pair_targets;
};

template <bool E> inline bool ends_check(const FullWriter& w, Square to) {
    return !E || ((w.targets.word[to >> 6] >> (to & 63)) & 1) != 0;
}

// A quiet move aimed at the target of one of the ordering pairs (seldom met:
// out of the generator's loops).
__attribute__((noinline)) int paired_quiet_score(const OrderingPairs& p, int mover, Square from, Square to) {
    return quiet_score(p, mover, from, to);
}

template <bool E> ALWAYS_INLINE void add_quiet_move(FullWriter& w, int mover, Square from, Square to) {
    if (!ends_check<E>(w, to)) return;
    const int score = ((w.pair_targets >> (to & 63)) & 1) != 0 ? paired_quiet_score(w.pairs, mover, from, to)
                                                               : tree.history_table[history_index(mover, from, to)];
    *w.next++ = Move{from, to, 0, 0, 0, 0, score};
}

template <bool E> ALWAYS_INLINE void add_capture(FullWriter& w, int mover, Square from, Square to) {
    if (!ends_check<E>(w, to)) return;
    const int victim = type_of(pos.board[to]);
    const int attacker = type_of(mover);
    *w.next++ = Move{from, to, victim, 0, 0, 0, capture_score(w.pairs, attacker, victim, from, to)};
}

template <bool E> inline void add_ep_capture(FullWriter& w, Square from, Square to, Square victim) {
    if (!ends_check<E>(w, to) && victim != w.targets.checker) return;
    *w.next++ = Move{from, to, PAWN, 0, 0, victim, EP_SCORE};
}

template <int S, bool E> void add_promotions(FullWriter& w, Square from, Square to) {
    if (!ends_check<E>(w, to)) return;
    const int victim = type_of(pos.board[to]);
    const int score =
        victim == EMPTY ? quiet_score(w.pairs, S * PAWN, from, to) : capture_score(w.pairs, PAWN, victim, from, to);
    for (int piece : PROMOTION_PIECES) *w.next++ = Move{from, to, victim, piece, 0, 0, score + promotion_bonus(piece)};
}

// White moves up the board (+10), black down; a pawn takes towards +11 and
// +9 in white's terms, in that order for both colours.
template <int S, bool E> void pawn_moves(FullWriter& w, Square from) {
    constexpr int AHEAD = 10 * S;
    const int rank = square_rank[from];
    const bool last_step = rank == (S == WHITE ? 7 : 2);
    const bool start_rank = rank == (S == WHITE ? 2 : 7);
    if (pos.board[from + AHEAD] == EMPTY) {
        if (last_step) {
            add_promotions<S, E>(w, from, from + AHEAD);
        } else {
            add_quiet_move<E>(w, S * PAWN, from, from + AHEAD);
            if (start_rank && pos.board[from + 2 * AHEAD] == EMPTY)
                add_quiet_move<E>(w, S * PAWN, from, from + 2 * AHEAD);
        }
    }
    for (int side_step : {11 * S, 9 * S}) {
        const Square to = from + side_step;
        if (!is_man_of<-S>(pos.board[to])) continue;
        if (last_step)
            add_promotions<S, E>(w, from, to);
        else
            add_capture<E>(w, S * PAWN, from, to);
    }
}

template <int S, bool E> void ep_captures(FullWriter& w) {
    const Square target = pos.ep_square;
    for (int behind : {9 * S, 11 * S})
        if (pos.board[target - behind] == S * PAWN) add_ep_capture<E>(w, target - behind, target, target - 10 * S);
}

template <int S, bool E> ALWAYS_INLINE void step_to(FullWriter& w, int mover, Square from, Square to) {
    const int c = pos.board[to];
    if (c == EMPTY)
        add_quiet_move<E>(w, mover, from, to);
    else if (is_man_of<-S>(c))
        add_capture<E>(w, mover, from, to);
}

// Each direction has code of its own (so that the processor learns each
// walk's branches apart); the directions come in the order given.
template <int S, bool E, int D> inline void slide_along(FullWriter& w, int mover, Square from) {
    Square to = from + D;
    while (pos.board[to] == EMPTY) {
        add_quiet_move<E>(w, mover, from, to);
        to += D;
    }
    if (is_man_of<-S>(pos.board[to])) add_capture<E>(w, mover, from, to);
}

template <int S, bool E, int... D> inline void slide(FullWriter& w, int mover, Square from) {
    (slide_along<S, E, D>(w, mover, from), ...);
}

template <int S, bool E, int... D> ALWAYS_INLINE void steps(FullWriter& w, int mover, Square from) {
    (step_to<S, E>(w, mover, from, from + D), ...);
}

template <int S> void castlings(FullWriter& w) {
    constexpr int BASE = S == WHITE ? A1 - 1 : A8 - 1;
    constexpr Square KING_HOME = BASE + 5;
    if (pos.square_move_count[KING_HOME] != 0) return;
    if (pos.square_move_count[BASE + 8] == 0 && pos.board[BASE + 6] == EMPTY && pos.board[BASE + 7] == EMPTY &&
        !square_attacked(KING_HOME, -S) && !square_attacked(BASE + 6, -S)) {
        add_quiet_move<false>(w, S * KING, KING_HOME, BASE + 7);
        w.next[-1].castling = 1;
    }
    if (pos.square_move_count[BASE + 1] == 0 && pos.board[BASE + 4] == EMPTY && pos.board[BASE + 3] == EMPTY &&
        pos.board[BASE + 2] == EMPTY && !square_attacked(KING_HOME, -S) && !square_attacked(BASE + 4, -S)) {
        add_quiet_move<false>(w, S * KING, KING_HOME, BASE + 3);
        w.next[-1].castling = 2;
    }
}

// The king's steps are never filtered; in check it has no castling.
template <int S, bool E> void man_moves(FullWriter& w, int code, Square from) {
    switch (code * S) {
        case KNIGHT: steps<S, E, 8, -8, 12, -12, 19, -19, 21, -21>(w, code, from); break;
        case BISHOP: slide<S, E, 9, -9, 11, -11>(w, code, from); break;
        case ROOK: slide<S, E, 1, -1, 10, -10>(w, code, from); break;
        case QUEEN: slide<S, E, 9, -9, 11, -11, 1, -1, 10, -10>(w, code, from); break;
        case KING:
            steps<S, false, 1, -1, 9, -9, 10, -10, 11, -11>(w, code, from);
            if (!E) castlings<S>(w);
            break;
    }
}

// White's men are met upward from a1, black's downward from h8: the walk
// over the side's men mask, which make_move keeps (a mask read from the
// board with wide loads would wait on the cells make_move has only just
// written, and perft generates right after each make_move).
template <int S, bool E> void generate_for(const CheckTargets& targets) {
    FullWriter w{{&tree.move_stack[tree.ply_start[tree.ply]], ordering_pairs()}, targets, pair_targets()};
    bool ep_pending = pos.ep_square != 0;
    for_each_man_of<S>(men_mask_of<S>(), [&w, &ep_pending](Square from, int code, int) {
        if (code == S * PAWN) {
            pawn_moves<S, E>(w, from);
            if (ep_pending) {
                ep_captures<S, E>(w);
                ep_pending = false;
            }
        } else {
            man_moves<S, E>(w, code, from);
        }
    });
    tree.move_stack_top = static_cast<int>(w.next - tree.move_stack);
    tree.ply_start[tree.ply + 1] = tree.move_stack_top;
}

template <bool E> void generate_for_side(const CheckTargets& targets) {
    if (pos.side_to_move == WHITE)
        generate_for<WHITE, E>(targets);
    else
        generate_for<BLACK, E>(targets);
}

CheckTargets check_targets(const CheckLine& check, Square king) {
    CheckTargets t{{0, 0}, check.checkers == 1 ? check.checker : -1};
    if (check.checkers != 1) return t;
    const auto add = [&t](Square s) { t.word[s >> 6] |= uint64_t{1} << (s & 63); };
    add(check.checker);
    if (check.step != 0)
        for (Square s = king + check.step; s != check.checker; s += check.step) add(s);
    return t;
}

// The plain move or capture (no castling, en passant or promotion) of a man
// of side S from p.from to p.to that the full generator writes, as it
// writes it with p as the hash move; false when it writes none.
template <int S> bool plain_move_of(MovePair p, Move& m) {
    const Square from = p.from;
    const Square to = p.to;
    if (static_cast<unsigned>(from) >= BOARD_CELLS || static_cast<unsigned>(to) >= BOARD_CELLS) return false;
    const int mover = pos.board[from];
    const int target = pos.board[to];
    if (!is_man_of<S>(mover) || (target != EMPTY && !is_man_of<-S>(target))) return false;
    const int type = mover * S;
    if (type == PAWN) {
        const int ahead = (to - from) * S;
        const int rank = square_rank[from];
        if (rank == (S == WHITE ? 7 : 2)) return false;
        const bool generated =
            ahead == 10   ? target == EMPTY
            : ahead == 20 ? target == EMPTY && rank == (S == WHITE ? 2 : 7) && pos.board[from + 10 * S] == EMPTY
                          : (ahead == 9 || ahead == 11) && target != EMPTY;
        if (!generated) return false;
    } else if (type == KNIGHT || type == KING) {
        const int b = BIT_OF_SQUARE[from];
        if (((type == KNIGHT ? RAY_MASKS.knight[b] : RAY_MASKS.king[b]) & SQUARE_MASKS.bit[to]) == 0) return false;
    } else {
        // a slider along a line of its kind, with nothing in between
        const int d = line_step(from, to);
        const bool diagonal = d == 9 || d == -9 || d == 11 || d == -11;
        if (d == 0 || (type == BISHOP && !diagonal) || (type == ROOK && diagonal)) return false;
        Square s = from + d;
        while (s != to && pos.board[s] == EMPTY) s += d;
        if (s != to) return false;
    }
    m = Move{from, to, type_of(target), 0, 0, 0, HASH_MOVE_SCORE};
    return true;
}

// A pawn of side S on its seventh rank.
template <int S> bool promotion_ahead() {
    constexpr Square SEVENTH = S == WHITE ? A7 : A2;
    bool found = false;
    for (Square s = SEVENTH; s < SEVENTH + 8; ++s) found |= pos.board[s] == S * PAWN;
    return found;
}

template <int S> int generate_hash_move_alone_for() {
    Move m;
    if (!plain_move_of<S>(tree.hash_move, m) || promotion_ahead<S>()) return 0;
    const int first = tree.ply_start[tree.ply];
    tree.move_stack[first] = m;
    tree.move_stack_top = tree.ply_start[tree.ply + 1] = first + 1;
    return 1;
}

}   // namespace

void drop_moves_left_in_check() {
    const CheckLine check = check_line();
    if (check.checkers == 0) return;
    const Square k = king_square(pos.side_to_move);
    const int end = tree.ply_start[tree.ply + 1];
    for (int i = tree.ply_start[tree.ply]; i < end; ++i) {
        Move& m = tree.move_stack[i];
        if (m.from != k && (check.checkers > 1 || !may_end_check(check, k, m.to, m.ep_victim))) m.score = PICKED_SCORE;
    }
}

void generate_moves() { generate_for_side<false>(CheckTargets{}); }

void generate_evasions() {
    const CheckLine check = check_line();
    if (check.checkers == 0)
        generate_moves();
    else
        generate_for_side<true>(check_targets(check, king_square(pos.side_to_move)));
}

int generate_hash_move_alone() {
    return pos.side_to_move == WHITE ? generate_hash_move_alone_for<WHITE>() : generate_hash_move_alone_for<BLACK>();
}
