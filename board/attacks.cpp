#include "board/attacks.h"

#include "board/board.h"
#include "board/men_scan.h"
#include "board/rays.h"

namespace {

constexpr int DIAGONALS[4] = {9, -9, 11, -11};

// First cell that is not empty on the ray from q (border cells end every ray).
inline int first_man_on_ray(Square q, int direction) {
    Square x = q + direction;
    while (pos.board[x] == EMPTY) x += direction;
    return pos.board[x];
}

// Square of the first cell that is not empty on the ray from q.
inline Square first_stop_on_ray(Square q, int direction) {
    Square x = q + direction;
    while (pos.board[x] == EMPTY) x += direction;
    return x;
}

template <int S> inline bool diagonal_attacker(int cell) { return cell == S * BISHOP || cell == S * QUEEN; }
template <int S> inline bool straight_attacker(int cell) { return cell == S * ROOK || cell == S * QUEEN; }

// The men of side S that stand first along the diagonals (first along the
// straight lines) from the square of bit b: the only ones that may attack it
// along those lines.
template <int S> inline uint64_t first_on_diagonals(int b, uint64_t men) {
    return (first_man_bit<9>(b, men) | first_man_bit<-9>(b, men) | first_man_bit<11>(b, men) |
            first_man_bit<-11>(b, men)) &
           men_mask_of<S>();
}
template <int S> inline uint64_t first_on_straights(int b, uint64_t men) {
    return (first_man_bit<1>(b, men) | first_man_bit<-1>(b, men) | first_man_bit<10>(b, men) |
            first_man_bit<-10>(b, men)) &
           men_mask_of<S>();
}
inline uint64_t all_men() { return pos.men_masks.white_men | pos.men_masks.black_men; }

// Every test runs when the square is not attacked, so the cheap
// neighbourhood tests come first; a knight's jump is looked at only where a
// man of side S stands.
template <int S> int attacked_by(Square q) {
    const int32_t* b = pos.board + q;
    const int bit = BIT_OF_SQUARE[q];
    for (uint64_t n = RAY_MASKS.knight[bit] & men_mask_of<S>(); n != 0; n &= n - 1)
        if (pos.board[square_of_bit(__builtin_ctzll(n))] == S * KNIGHT) return 1;
    // A white pawn attacks from q - 9 and q - 11, a black one from q + 9 and q + 11.
    if ((b[-9 * S] == S * PAWN) | (b[-11 * S] == S * PAWN)) return 1;
    if (distance(q, king_square_of<S>()) == 1) return 1;
    const uint64_t men = all_men();
    for (uint64_t d = first_on_diagonals<S>(bit, men); d != 0; d &= d - 1)
        if (diagonal_attacker<S>(pos.board[square_of_bit(__builtin_ctzll(d))])) return 1;
    for (uint64_t d = first_on_straights<S>(bit, men); d != 0; d &= d - 1)
        if (straight_attacker<S>(pos.board[square_of_bit(__builtin_ctzll(d))])) return 1;
    return 0;
}

// The men of side S that attack q: their squares go to checkers (room for
// ten), the answer is their number, 2 for two or more.
template <int S> int attackers_of(Square q, Square* checkers) {
    constexpr int KNIGHT_JUMPS[8] = {8, -8, 12, -12, 19, -19, 21, -21};
    int n = 0;
    for (int j : KNIGHT_JUMPS)
        if (pos.board[q + j] == S * KNIGHT) checkers[n++] = q + j;
    for (int p : {-9 * S, -11 * S})
        if (pos.board[q + p] == S * PAWN) checkers[n++] = q + p;
    if (n >= 2) return 2;
    const uint64_t men = all_men();
    const int bit = BIT_OF_SQUARE[q];
    for (uint64_t d = first_on_diagonals<S>(bit, men); d != 0; d &= d - 1) {
        const Square x = square_of_bit(__builtin_ctzll(d));
        if (diagonal_attacker<S>(pos.board[x])) {
            checkers[n++] = x;
            if (n == 2) return n;
        }
    }
    for (uint64_t d = first_on_straights<S>(bit, men); d != 0; d &= d - 1) {
        const Square x = square_of_bit(__builtin_ctzll(d));
        if (straight_attacker<S>(pos.board[x])) {
            checkers[n++] = x;
            if (n == 2) return n;
        }
    }
    return n;
}

constexpr int KING_EXCHANGE_CLASS = 2001;   // a king counts as this in the exchange

// The square of the first man of `men` from the square of bit b along step
// D; 0, a border cell, when there is none.
template <int D> inline Square stop_along(int b, uint64_t men) {
    const uint64_t first = first_man_bit<D>(b, men);
    return first != 0 ? square_of_bit(__builtin_ctzll(first)) : 0;
}
// By step + 11: the index of the step in LINE_DIRECTIONS, and the type
// other than a queen that moves along its line.
struct StepLines {
    int8_t index[23];
    int8_t slider[23];
};
constexpr StepLines make_step_lines() {
    StepLines t{};
    for (int i = 0; i < 8; ++i) {
        const int d = LINE_DIRECTIONS[i];
        t.index[d + 11] = static_cast<int8_t>(i);
        t.slider[d + 11] = static_cast<int8_t>(d == 9 || d == -9 || d == 11 || d == -11 ? BISHOP : ROOK);
    }
    return t;
}
constexpr StepLines STEP_LINES = make_step_lines();

// The same along a step known only at run time.
inline Square stop_along(int d, int b, uint64_t men) {
    constexpr int TOP_BIT = 63;
    const uint64_t on_line = RAY_MASKS.ray[STEP_LINES.index[d + 11]][b] & men;
    if (on_line == 0) return 0;
    return square_of_bit(d > 0 ? __builtin_ctzll(on_line) : TOP_BIT - __builtin_clzll(on_line));
}

// The exchange class of the cheapest man of side S that attacks q, a king
// counted as 2001 (as the exchange evaluation counts it); 0 when none does.
template <int S> int cheapest_attacker_class(Square q, uint64_t men) {
    const int32_t* b = pos.board + q;
    if ((b[-9 * S] == S * PAWN) | (b[-11 * S] == S * PAWN)) return piece_class_value[PAWN];
    constexpr int N = S * KNIGHT;
    if ((b[8] == N) | (b[-8] == N) | (b[12] == N) | (b[-12] == N) | (b[19] == N) | (b[-19] == N) | (b[21] == N) |
        (b[-21] == N))
        return piece_class_value[KNIGHT];
    const int bit = BIT_OF_SQUARE[q];
    const int d1 = pos.board[stop_along<9>(bit, men)], d2 = pos.board[stop_along<-9>(bit, men)],
              d3 = pos.board[stop_along<11>(bit, men)], d4 = pos.board[stop_along<-11>(bit, men)];
    constexpr int B = S * BISHOP;
    if ((d1 == B) | (d2 == B) | (d3 == B) | (d4 == B)) return piece_class_value[BISHOP];
    const int s1 = pos.board[stop_along<1>(bit, men)], s2 = pos.board[stop_along<-1>(bit, men)],
              s3 = pos.board[stop_along<10>(bit, men)], s4 = pos.board[stop_along<-10>(bit, men)];
    constexpr int R = S * ROOK;
    if ((s1 == R) | (s2 == R) | (s3 == R) | (s4 == R)) return piece_class_value[ROOK];
    constexpr int Q = S * QUEEN;
    if ((d1 == Q) | (d2 == Q) | (d3 == Q) | (d4 == Q) | (s1 == Q) | (s2 == Q) | (s3 == Q) | (s4 == Q))
        return piece_class_value[QUEEN];
    if (distance(q, king_square_of<S>()) == 1) return KING_EXCHANGE_CLASS;
    return 0;
}

// --- exchange evaluation -------------------------------------------------

constexpr int LINE_NONE = 0;   // pawn, knight, king, or a man behind a diagonal
constexpr int LINE_DIAGONAL = 1;
constexpr int LINE_ORTHOGONAL = 2;
constexpr int ATTACKER_SLOTS = 16;   // a side has at most 16 men
constexpr int GAIN_SLOTS = 2 * ATTACKER_SLOTS + 2;

struct Attacker {
    Square square;
    int line;
    int direction;
    int value;   // exchange class of the man on the square
};

// Only entry[0 .. count - 1] are ever read, so a list needs no clearing.
struct AttackerList {
    Attacker entry[ATTACKER_SLOTS];
    int count;
};

inline void add_attacker(AttackerList& list, Square s, int line, int direction) {
    if (list.count < ATTACKER_SLOTS)
        list.entry[list.count++] = Attacker{s, line, direction, piece_class_value[type_of(pos.board[s])]};
}

inline AttackerList& list_of(int cell, AttackerList& white, AttackerList& black) { return cell < 0 ? black : white; }

inline bool moves_along(int cell, int line) {
    int t = type_of(cell);
    if (line == LINE_DIAGONAL) return t == BISHOP || t == QUEEN;
    return t == ROOK || t == QUEEN;
}

template <int D> inline void line_attacker(int bit, uint64_t men, int line, AttackerList& white, AttackerList& black) {
    const Square x = stop_along<D>(bit, men);
    if (pos.board[x] != OFFBOARD && moves_along(pos.board[x], line))
        add_attacker(list_of(pos.board[x], white, black), x, line, D);
}

void collect_attackers(Square to, uint64_t men, AttackerList& white, AttackerList& black) {
    constexpr int SEE_KNIGHTS[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
    constexpr int SEE_KING_STEPS[8] = {1, -1, 9, -9, -10, 10, -11, 11};

    if (pos.board[to - 9] == PAWN) add_attacker(white, to - 9, LINE_NONE, 0);
    if (pos.board[to - 11] == PAWN) add_attacker(white, to - 11, LINE_NONE, 0);
    if (pos.board[to + 9] == -PAWN) add_attacker(black, to + 9, LINE_NONE, 0);
    if (pos.board[to + 11] == -PAWN) add_attacker(black, to + 11, LINE_NONE, 0);
    for (int j : SEE_KNIGHTS) {
        int c = pos.board[to + j];
        if (c == KNIGHT || c == -KNIGHT) add_attacker(list_of(c, white, black), to + j, LINE_NONE, 0);
    }
    const int bit = BIT_OF_SQUARE[to];
    line_attacker<9>(bit, men, LINE_DIAGONAL, white, black);
    line_attacker<-9>(bit, men, LINE_DIAGONAL, white, black);
    line_attacker<-11>(bit, men, LINE_DIAGONAL, white, black);
    line_attacker<11>(bit, men, LINE_DIAGONAL, white, black);
    line_attacker<1>(bit, men, LINE_ORTHOGONAL, white, black);
    line_attacker<-1>(bit, men, LINE_ORTHOGONAL, white, black);
    line_attacker<-10>(bit, men, LINE_ORTHOGONAL, white, black);
    line_attacker<10>(bit, men, LINE_ORTHOGONAL, white, black);
    for (int k : SEE_KING_STEPS) {
        int c = pos.board[to + k];
        if (c == KING || c == -KING) add_attacker(list_of(c, white, black), to + k, LINE_NONE, 0);
    }
}

// Index of the cheapest attacker; its class (a king's counted as 2001) goes to *value.
int cheapest_attacker(const AttackerList& list, int* value) {
    int choice = 0;
    int least = KING_EXCHANGE_CLASS;
    bool found = false;
    for (int i = 0; i < list.count; ++i) {
        const int v = list.entry[i].value;
        if (v < least) {
            least = v;
            choice = i;
            found = true;
        }
    }
    *value = found ? least : KING_EXCHANGE_CLASS;
    return choice;
}

// A slider that has just captured may uncover a man of its own colour behind it.
void add_hidden_attacker(const Attacker& front, uint64_t men, AttackerList& list) {
    if (front.line == LINE_NONE) return;
    Square x = stop_along(front.direction, BIT_OF_SQUARE[front.square], men);
    int c = pos.board[x];
    int colour_front = pos.board[front.square];
    bool same_colour = c != OFFBOARD && colour_of(c) == colour_of(colour_front);
    if (!same_colour || !moves_along(c, front.line)) return;
    if (front.line == LINE_DIAGONAL)
        add_attacker(list, x, LINE_NONE, 0);
    else
        add_attacker(list, x, LINE_ORTHOGONAL, front.direction);
}

}   // namespace

int square_attacked(Square q, int s) { return s == WHITE ? attacked_by<WHITE>(q) : attacked_by<BLACK>(q); }

namespace {

// 1 when the first man from k along step d is a slider of side S that
// moves along that line (none: the border cell, which is no man).
template <int S> inline bool slider_on_line(Square k, int d) {
    const int c = pos.board[stop_along(d, BIT_OF_SQUARE[k], all_men())];
    return c == S * QUEEN || c == S * STEP_LINES.slider[d + 11];
}

// The men that, standing on a square, attack the square `delta` cells
// further on a board without other men: bit `type` (a white pawn's), bit
// BLACK_PAWN_KIND for a black pawn, by delta + LONGEST_LINE_DELTA. A
// slider's bit means that a line joins the squares, or that the difference
// only wraps around the border (a walk along it meets the border at once);
// a king's is never set.
constexpr int BLACK_PAWN_KIND = 7;
struct ReachByDelta {
    uint8_t kinds[2 * LONGEST_LINE_DELTA + 1];
};
constexpr ReachByDelta make_reach_by_delta() {
    ReachByDelta t{};
    for (int j : {8, -8, 12, -12, 19, -19, 21, -21}) t.kinds[LONGEST_LINE_DELTA + j] |= 1 << KNIGHT;
    for (int p : {9, 11}) {
        t.kinds[LONGEST_LINE_DELTA + p] |= 1 << PAWN;
        t.kinds[LONGEST_LINE_DELTA - p] |= 1 << BLACK_PAWN_KIND;
    }
    for (int delta = -LONGEST_LINE_DELTA; delta <= LONGEST_LINE_DELTA; ++delta) {
        const int d = LINE_STEPS.step[delta + LONGEST_LINE_DELTA];
        if (d == 0) continue;
        const bool diagonal = d == 9 || d == -9 || d == 11 || d == -11;
        t.kinds[LONGEST_LINE_DELTA + delta] |= 1 << QUEEN | 1 << (diagonal ? BISHOP : ROOK);
    }
    return t;
}
constexpr ReachByDelta REACH_BY_DELTA = make_reach_by_delta();

// 1 when the man of side S and type `type` on `at` may attack `target`
// (see ReachByDelta; both are playing squares).
template <int S> inline bool may_reach(int type, Square at, Square target) {
    const int kind = S == BLACK && type == PAWN ? BLACK_PAWN_KIND : type;
    return REACH_BY_DELTA.kinds[target - at + LONGEST_LINE_DELTA] >> kind & 1;
}

// After a move of side S (no castling, no en passant) in a position whose
// other king was not attacked: the man on the target square may attack the
// king, or a line through the square it left may have opened.
template <int S> bool checks_after_of(const Move& m) {
    const Square k = king_square_of<-S>();
    const int type = pos.board[m.to] * S;
    if (may_reach<S>(type, m.to, k)) {
        if (type == PAWN || type == KNIGHT) return true;
        // the first man from the king along the line is the mover when the cells between are empty
        if (slider_on_line<S>(k, line_step(k, m.to))) return true;
    }
    const int d = line_step(k, m.from);
    return d != 0 && slider_on_line<S>(k, d);
}

// Before a quiet move of side S (no castling, en passant or promotion) is
// made: false when it certainly gives no check, true when it may. The man
// may attack the king from its target square, or the square it leaves may
// open a line of another man; a target square that blocks that line again
// is not looked at.
template <int S> bool quiet_move_may_check_of(const Move& m) {
    const Square k = king_square_of<-S>();
    const Square from = m.from;
    const Square to = m.to;
    const int type = pos.board[from] * S;
    if (may_reach<S>(type, to, k)) {
        if (type == PAWN || type == KNIGHT) return true;
        const int d = line_step(k, to);
        Square x = k + d;
        while (x != to && (pos.board[x] == EMPTY || x == from)) x += d;
        if (x == to) return true;
    }
    const int d = line_step(k, from);
    if (d == 0 || first_stop_on_ray(k, d) != from) return false;
    return slider_on_line<S>(from, d);
}

// After a move of side S whose king was not attacked and stayed where it
// was (no en passant): only a line through the square the man left can
// have opened onto the king.
template <int S> bool king_safe_after_of(const Move& m) {
    const Square k = king_square_of<S>();
    const int d = line_step(k, m.from);
    if (d == 0) return true;
    return !slider_on_line<-S>(k, d);
}

}   // namespace

INLINED_AT_LINK int gives_check_after(const Move& m) {
    if (m.castling != 0 || m.ep_victim > 0) return side_to_move_in_check();
    return pos.side_to_move == WHITE ? checks_after_of<BLACK>(m) : checks_after_of<WHITE>(m);
}

int quiet_move_may_check(const Move& m) {
    return pos.side_to_move == WHITE ? quiet_move_may_check_of<WHITE>(m) : quiet_move_may_check_of<BLACK>(m);
}

int king_safe_after(const Move& m, int was_in_check) {
    // side_to_move is already the opponent of the man that moved
    const Square mover_king = pos.side_to_move == WHITE ? pos.black_king_square : pos.white_king_square;
    if (was_in_check || m.ep_victim > 0 || mover_king == m.to) return mover_king_safe();
    return pos.side_to_move == WHITE ? king_safe_after_of<BLACK>(m) : king_safe_after_of<WHITE>(m);
}

CheckLine check_line() {
    const Square k = king_square(pos.side_to_move);
    Square checkers[10];
    const int n = pos.side_to_move == WHITE ? attackers_of<BLACK>(k, checkers) : attackers_of<WHITE>(k, checkers);
    if (n != 1) return CheckLine{n, 0, 0, 0};
    const Square c = checkers[0];
    const int type = type_of(pos.board[c]);
    if (type == KNIGHT || type == PAWN) return CheckLine{1, c, 0, 0};
    return CheckLine{1, c, line_step(k, c), c > k ? c - k : k - c};
}

int mover_king_safe() {
    if (pos.side_to_move == WHITE) return !attacked_by<WHITE>(pos.black_king_square);
    return !attacked_by<BLACK>(pos.white_king_square);
}

namespace {

// exchange_value with the men of the position as a mask.
int exchange_value_of(Square from, Square to, uint64_t men) {
    const int mover = lift_man_for_exchange(from);
    AttackerList white;
    AttackerList black;
    white.count = 0;
    black.count = 0;
    men &= ~SQUARE_MASKS.bit[from];
    collect_attackers(to, men, white, black);

    const bool white_moves = pos.side_to_move == WHITE;
    AttackerList* next = white_moves ? &black : &white;
    AttackerList* other = white_moves ? &white : &black;
    const int victim_class = piece_class_value[type_of(pos.board[to])];
    if (next->count == 0) {
        set_back_man_after_exchange(from, mover);
        return victim_class;
    }

    int gain[GAIN_SLOTS];
    gain[0] = victim_class;
    int standing = piece_class_value[type_of(mover)];
    int n = 1;
    while (next->count > 0 && n < GAIN_SLOTS) {
        int value;
        int i = cheapest_attacker(*next, &value);
        Attacker chosen = next->entry[i];
        add_hidden_attacker(chosen, men, *next);
        next->entry[i] = next->entry[--next->count];
        gain[n] = standing - gain[n - 1];
        standing = value;
        ++n;
        AttackerList* t = next;
        next = other;
        other = t;
    }
    for (int d = n - 1; d >= 1; --d)
        if (-gain[d] < gain[d - 1]) gain[d - 1] = -gain[d];
    set_back_man_after_exchange(from, mover);
    return gain[0];
}

}   // namespace

int exchange_value(Square from, Square to) { return exchange_value_of(from, to, all_men()); }

int exchange_loses(Square from, Square to) {
    const uint64_t men = all_men();
    const int mover = pos.board[from];
    // what the other side gains by taking the mover back, if the exchange ends there
    const int retaken = piece_class_value[type_of(mover)] - piece_class_value[type_of(pos.board[to])];
    if (retaken <= 0) return 0;
    lift_man_for_exchange(from);
    const uint64_t others = men & ~SQUARE_MASKS.bit[from];
    const int cheapest = pos.side_to_move == WHITE ? cheapest_attacker_class<BLACK>(to, others)
                                                   : cheapest_attacker_class<WHITE>(to, others);
    set_back_man_after_exchange(from, mover);
    if (cheapest == 0) return 0;
    // taking back with a man worth less than that gain loses the exchange
    // for the mover, whatever follows
    if (cheapest < retaken) return 1;
    return exchange_value_of(from, to, men) < 0;
}

int pawn_push_is_advanced() {
    if (pos.history_count == 0) return 0;
    const Square t = pos.game_history[pos.history_count - 1].to;
    const int p = pos.board[t];
    const int rank = square_rank[t];
    if (p == PAWN) {
        if (rank == 7) return 1;
        return rank == 6 && pos.board[t + 9] != -PAWN && pos.board[t + 10] != -PAWN && pos.board[t + 11] != -PAWN;
    }
    if (p == -PAWN) {
        if (rank == 2) return 1;
        return rank == 3 && pos.board[t - 9] != PAWN && pos.board[t - 10] != PAWN && pos.board[t - 11] != PAWN;
    }
    return 0;
}

int bishop_on_diagonal(Square q, int s) {
    for (int d : DIAGONALS)
        if (first_man_on_ray(q, d) == s * BISHOP) return 1;
    return 0;
}
