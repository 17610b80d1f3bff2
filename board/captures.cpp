#include "board/captures.h"

#include "board/board.h"
#include "board/men_scan.h"
#include "board/move_scores.h"

namespace {

// This generator's own direction orders.
constexpr int KNIGHT_JUMPS[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
constexpr int BISHOP_RAYS[4] = {9, -9, -11, 11};
constexpr int ROOK_RAYS[4] = {1, -1, -10, 10};
constexpr int QUEEN_RAYS[8] = {1, -1, 9, -9, -10, 10, -11, 11};
constexpr int KING_STEPS[8] = {1, -1, 9, -9, -10, 10, -11, 11};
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

template <int S> void jump_captures(Writer& w, int attacker, Square from, const int* steps) {
    for (int i = 0; i < 8; ++i)
        if (is_man_of<-S>(board[from + steps[i]])) add_capture(w, attacker, from, from + steps[i]);
}

template <int S> void ray_captures(Writer& w, int attacker, Square from, const int* rays, int ray_count) {
    for (int r = 0; r < ray_count; ++r) {
        Square to = from + rays[r];
        while (board[to] == EMPTY) to += rays[r];
        if (is_man_of<-S>(board[to])) add_capture(w, attacker, from, to);
    }
}

template <int S> void man_captures(Writer& w, int type, Square from) {
    switch (type) {
        case PAWN: pawn_captures<S>(w, from); break;
        case KNIGHT: jump_captures<S>(w, KNIGHT, from, KNIGHT_JUMPS); break;
        case BISHOP: ray_captures<S>(w, BISHOP, from, BISHOP_RAYS, 4); break;
        case ROOK: ray_captures<S>(w, ROOK, from, ROOK_RAYS, 4); break;
        case QUEEN: ray_captures<S>(w, QUEEN, from, QUEEN_RAYS, 8); break;
        case KING: jump_captures<S>(w, KING, from, KING_STEPS); break;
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
