// Read-only attack queries and the static exchange evaluation.
#pragma once
#include "board/board.h"

// The step from one square toward another on the same line (rank, file or
// diagonal), by their difference to - from + LONGEST_LINE_DELTA; 0 when no
// line of at most seven steps joins them. Differences that only wrap around
// the border read a step too; a walk along it meets the border at once.
constexpr int LONGEST_LINE_DELTA = 77;
struct LineSteps {
    int8_t step[2 * LONGEST_LINE_DELTA + 1];
};
constexpr LineSteps make_line_steps() {
    LineSteps t{};
    for (int d : {1, 9, 10, 11})
        for (int n = 1; n <= 7; ++n) {
            t.step[LONGEST_LINE_DELTA + n * d] = static_cast<int8_t>(d);
            t.step[LONGEST_LINE_DELTA - n * d] = static_cast<int8_t>(-d);
        }
    return t;
}
constexpr LineSteps LINE_STEPS = make_line_steps();

inline int line_step(Square from, Square to) {
    const int delta = to - from;
    return delta >= -LONGEST_LINE_DELTA && delta <= LONGEST_LINE_DELTA ? LINE_STEPS.step[delta + LONGEST_LINE_DELTA]
                                                                       : 0;
}

int square_attacked(Square q, int s);
int mover_king_safe();
// mover_king_safe() after make_move(m), given whether the mover's king was
// attacked before the move; the same answer, mostly from one line.
int king_safe_after(const Move& m, int was_in_check);
// side_to_move_in_check() after make_move(m) from a position whose other
// king was not attacked; the same answer from the target square and one line.
int gives_check_after(const Move& m);
// Before the quiet move m (no castling, en passant or promotion) is made:
// 0 when it certainly gives no check, 1 when it may.
int quiet_move_may_check(const Move& m);
// The men that check the king of the side to move: how many (2 for two or
// more); with one, its square, and for a slider the step from the king
// towards it and their distance in cells (|checker - king|).
struct CheckLine {
    int checkers;
    Square checker;
    int step;
    int span;
};
CheckLine check_line();
// With one checker: 0 when a move of a man other than the king to `to`
// (taking en passant the pawn on `victim`, else 0) leaves the king
// attacked, because it neither takes the checker nor steps between it and
// the king; else 1.
inline int may_end_check(const CheckLine& c, Square king, Square to, Square victim) {
    const int span = to > king ? to - king : king - to;
    return (to == c.checker) | (victim == c.checker) | ((line_step(king, to) == c.step) & (span < c.span));
}
int exchange_value(Square from, Square to);
// exchange_value(from, to) < 0, mostly found from the other side's cheapest
// attacker of `to` alone.
int exchange_loses(Square from, Square to);
int pawn_push_is_advanced();
int bishop_on_diagonal(Square q, int s);

// 1 when the king of the side to move is attacked.
inline int side_to_move_in_check() { return square_attacked(king_square(pos.side_to_move), -pos.side_to_move); }
// 1 when `side` may be the side to move: the other side's king is not attacked.
inline int may_be_to_move(int side) { return !square_attacked(king_square(-side), side); }
