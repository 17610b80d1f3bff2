#include "board/movegen.h"

#include "board/attacks.h"
#include "board/board.h"
#include "board/move_scores.h"
#include "search/ordering.h"

namespace {

constexpr int PROMOTION_PIECES[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
constexpr int EP_SCORE = 90000;

inline void add_quiet_move(Writer& w, int mover, Square from, Square to) {
    *w.next++ = Move{from, to, 0, 0, 0, 0, quiet_score(w.pairs, mover, from, to)};
}

inline void add_capture(Writer& w, int mover, Square from, Square to) {
    const int victim = type_of(board[to]);
    const int attacker = type_of(mover);
    *w.next++ = Move{from, to, victim, 0, 0, 0, capture_score(w.pairs, attacker, victim, from, to)};
}

inline void add_ep_capture(Writer& w, Square from, Square to, Square victim) {
    *w.next++ = Move{from, to, PAWN, 0, 0, victim, EP_SCORE};
}

template <int S> void add_promotions(Writer& w, Square from, Square to) {
    const int victim = type_of(board[to]);
    const int score =
        victim == EMPTY ? quiet_score(w.pairs, S * PAWN, from, to) : capture_score(w.pairs, PAWN, victim, from, to);
    for (int piece : PROMOTION_PIECES) *w.next++ = Move{from, to, victim, piece, 0, 0, score + promotion_bonus(piece)};
}

// White moves up the board (+10), black down; a pawn takes towards +11 and
// +9 in white's terms, in that order for both colours.
template <int S> void pawn_moves(Writer& w, Square from) {
    constexpr int AHEAD = 10 * S;
    const int rank = square_rank[from];
    const bool last_step = rank == (S == WHITE ? 7 : 2);
    const bool start_rank = rank == (S == WHITE ? 2 : 7);
    if (board[from + AHEAD] == EMPTY) {
        if (last_step) {
            add_promotions<S>(w, from, from + AHEAD);
        } else {
            add_quiet_move(w, S * PAWN, from, from + AHEAD);
            if (start_rank && board[from + 2 * AHEAD] == EMPTY) add_quiet_move(w, S * PAWN, from, from + 2 * AHEAD);
        }
    }
    for (int side_step : {11 * S, 9 * S}) {
        const Square to = from + side_step;
        if (!is_man_of<-S>(board[to])) continue;
        if (last_step)
            add_promotions<S>(w, from, to);
        else
            add_capture(w, S * PAWN, from, to);
    }
}

template <int S> void ep_captures(Writer& w) {
    const Square target = ep_square;
    for (int behind : {9 * S, 11 * S})
        if (board[target - behind] == S * PAWN) add_ep_capture(w, target - behind, target, target - 10 * S);
}

template <int S> inline void step_to(Writer& w, int mover, Square from, Square to) {
    const int c = board[to];
    if (c == EMPTY)
        add_quiet_move(w, mover, from, to);
    else if (is_man_of<-S>(c))
        add_capture(w, mover, from, to);
}

// Each direction has code of its own (so that the processor learns each
// walk's branches apart); the directions come in the order given.
template <int S, int D> inline void slide_along(Writer& w, int mover, Square from) {
    Square to = from + D;
    while (board[to] == EMPTY) {
        add_quiet_move(w, mover, from, to);
        to += D;
    }
    if (is_man_of<-S>(board[to])) add_capture(w, mover, from, to);
}

template <int S, int... D> inline void slide(Writer& w, int mover, Square from) {
    (slide_along<S, D>(w, mover, from), ...);
}

template <int S, int... D> inline void steps(Writer& w, int mover, Square from) {
    (step_to<S>(w, mover, from, from + D), ...);
}

template <int S> void castlings(Writer& w) {
    constexpr int BASE = S == WHITE ? A1 - 1 : A8 - 1;
    constexpr Square KING_HOME = BASE + 5;
    if (square_move_count[KING_HOME] != 0) return;
    if (square_move_count[BASE + 8] == 0 && board[BASE + 6] == EMPTY && board[BASE + 7] == EMPTY &&
        !square_attacked(KING_HOME, -S) && !square_attacked(BASE + 6, -S)) {
        add_quiet_move(w, S * KING, KING_HOME, BASE + 7);
        w.next[-1].castling = 1;
    }
    if (square_move_count[BASE + 1] == 0 && board[BASE + 4] == EMPTY && board[BASE + 3] == EMPTY &&
        board[BASE + 2] == EMPTY && !square_attacked(KING_HOME, -S) && !square_attacked(BASE + 4, -S)) {
        add_quiet_move(w, S * KING, KING_HOME, BASE + 3);
        w.next[-1].castling = 2;
    }
}

template <int S> void man_moves(Writer& w, int code, Square from) {
    switch (code * S) {
        case KNIGHT: steps<S, 8, -8, 12, -12, 19, -19, 21, -21>(w, code, from); break;
        case BISHOP: slide<S, 9, -9, 11, -11>(w, code, from); break;
        case ROOK: slide<S, 1, -1, 10, -10>(w, code, from); break;
        case QUEEN: slide<S, 9, -9, 11, -11, 1, -1, 10, -10>(w, code, from); break;
        case KING:
            steps<S, 1, -1, 9, -9, 10, -10, 11, -11>(w, code, from);
            castlings<S>(w);
            break;
    }
}

// White's men are met scanning upward from a1, black's downward from h8;
// the scan ends at the side's last man, and at the far corner whatever the
// men counts say.
template <int S> void generate_for() {
    constexpr Square FIRST = S == WHITE ? A1 : H8;
    constexpr Square PAST_LAST = S == WHITE ? H8 + 1 : A1 - 1;
    Writer w{&move_stack[ply_start[ply]], ordering_pairs()};
    int men_left = pawn_count_of<S>() + piece_count_of<S>() + 1;
    bool ep_pending = ep_square != 0;
    for (Square from = FIRST; from != PAST_LAST; from += S) {
        const int code = board[from];
        if (!is_man_of<S>(code)) continue;
        if (code == S * PAWN) {
            pawn_moves<S>(w, from);
            if (ep_pending) {
                ep_captures<S>(w);
                ep_pending = false;
            }
        } else {
            man_moves<S>(w, code, from);
        }
        if (--men_left == 0) break;
    }
    move_stack_top = static_cast<int>(w.next - move_stack);
    ply_start[ply + 1] = move_stack_top;
}

}   // namespace

void drop_moves_left_in_check() {
    const CheckLine check = check_line();
    if (check.checkers == 0) return;
    const Square k = king_square(side_to_move);
    const int end = ply_start[ply + 1];
    for (int i = ply_start[ply]; i < end; ++i) {
        Move& m = move_stack[i];
        if (m.from != k && (check.checkers > 1 || !may_end_check(check, k, m.to, m.ep_victim))) m.score = PICKED_SCORE;
    }
}

void generate_moves() {
    if (side_to_move == WHITE)
        generate_for<WHITE>();
    else
        generate_for<BLACK>();
}
