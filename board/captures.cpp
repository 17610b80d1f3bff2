#include "board/captures.h"

#include "board/board.h"
#include "board/men_scan.h"
#include "board/move_scores.h"

namespace {

constexpr int CAPTURING_PROMOTION_BONUS = 15000;

inline void add_capture(Writer& w, int attacker, Square from, Square to) {
    const int victim = type_of(board[to]);
    const int score = pair_code(from, to) == w.pairs.pv ? PV_MOVE_SCORE : CLASS_CAPTURE_SCORES.score[victim][attacker];
    *w.next++ = Move{from, to, victim, 0, 0, 0, score};
}

inline void add_capturing_promotion(Writer& w, Square from, Square to) {
    const int victim = type_of(board[to]);
    const int score = capture_score(w.pairs, PAWN, victim, from, to) + CAPTURING_PROMOTION_BONUS;
    *w.next++ = Move{from, to, victim, QUEEN, 0, 0, score};
}

template <int S> void pawn_captures(Writer& w, Square from) {
    constexpr int AHEAD = 10 * S;
    const bool last_step = square_rank[from] == (S == WHITE ? 7 : 2);
    if (last_step && board[from + AHEAD] == EMPTY) {
        const int score = quiet_score(w.pairs, S * PAWN, from, from + AHEAD) + QUEEN_PROMOTION_BONUS;
        *w.next++ = Move{from, from + AHEAD, 0, QUEEN, 0, 0, score};
    }
    for (int side_step : {11 * S, 9 * S}) {
        const Square to = from + side_step;
        if (!is_man_of<-S>(board[to])) continue;
        if (last_step)
            add_capturing_promotion(w, from, to);
        else
            add_capture(w, PAWN, from, to);
    }
}

// Each direction has code of its own (so that the processor learns each
// walk's branches apart); the directions come in this generator's order.
template <int S, int D> inline void jump_capture(Writer& w, int attacker, Square from) {
    if (is_man_of<-S>(board[from + D])) add_capture(w, attacker, from, from + D);
}

template <int S, int D> inline void ray_capture(Writer& w, int attacker, Square from) {
    Square to = from + D;
    while (board[to] == EMPTY) to += D;
    if (is_man_of<-S>(board[to])) add_capture(w, attacker, from, to);
}

template <int S, int... D> inline void jump_captures(Writer& w, int attacker, Square from) {
    (jump_capture<S, D>(w, attacker, from), ...);
}

template <int S, int... D> inline void ray_captures(Writer& w, int attacker, Square from) {
    (ray_capture<S, D>(w, attacker, from), ...);
}

template <int S> void man_captures(Writer& w, int type, Square from) {
    switch (type) {
        case PAWN: pawn_captures<S>(w, from); break;
        case KNIGHT: jump_captures<S, -21, -19, -12, -8, 8, 12, 19, 21>(w, KNIGHT, from); break;
        case BISHOP: ray_captures<S, 9, -9, -11, 11>(w, BISHOP, from); break;
        case ROOK: ray_captures<S, 1, -1, -10, 10>(w, ROOK, from); break;
        case QUEEN: ray_captures<S, 1, -1, 9, -9, -10, 10, -11, 11>(w, QUEEN, from); break;
        case KING: jump_captures<S, 1, -1, 9, -9, -10, 10, -11, 11>(w, KING, from); break;
    }
}

template <int S> void generate_captures_for() {
    Writer w{&move_stack[ply_start[ply]], ordering_pairs()};
    for_each_man<S>([&w](Square from, int code) { man_captures<S>(w, code * S, from); });
    move_stack_top = static_cast<int>(w.next - move_stack);
    ply_start[ply + 1] = move_stack_top;
}

}   // namespace

void generate_captures() {
    if (side_to_move == WHITE)
        generate_captures_for<WHITE>();
    else
        generate_captures_for<BLACK>();
}
