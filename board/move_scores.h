// Ordering scores shared by the two generators, from the ordering inputs
// of the tree record (board/tree.h), which the search writes.
#pragma once
#include "board/board.h"
#include "board/tree.h"

constexpr int HASH_MOVE_SCORE = 900000;
constexpr int PV_MOVE_SCORE = 800000;
constexpr int MATE_KILLER_SCORE = 700000;
constexpr int KILLER1_SCORE = 300000;
constexpr int KILLER2_SCORE = 200000;
constexpr int QUEEN_PROMOTION_BONUS = 600000;
constexpr int KNIGHT_PROMOTION_BONUS = 250000;
constexpr int PICKED_SCORE = -32000;   // the ordering score of a move already tried

// A (from, to) pair packed into one int; 0 stands for "no move".
inline int pair_code(int from, int to) { return from << 7 | to; }
inline int pair_code(MovePair p) { return pair_code(p.from, p.to); }

// The ordering tables' pairs for the current ply, read once per generator call.
struct OrderingPairs {
    int hash, pv, mate, first_killer, second_killer;
};

inline OrderingPairs ordering_pairs() {
    return OrderingPairs{pair_code(tree.hash_move), pair_code(tree.pv_table[0][tree.ply]),
                         pair_code(tree.mate_killer[tree.ply]), pair_code(tree.killer1[tree.ply]),
                         pair_code(tree.killer2[tree.ply])};
}

// Both generators write through a local cursor; the ordering pairs of this
// ply are read once per call.
struct Writer {
    Move* next;
    OrderingPairs pairs;
};

// Bit to & 63 set for the target square of each pair of this ply: a quiet
// move whose target's bit is clear is none of the pairs.
inline uint64_t target_bit(MovePair p) { return uint64_t{1} << (p.to & 63); }
inline uint64_t pair_targets() {
    return target_bit(tree.hash_move) | target_bit(tree.pv_table[0][tree.ply]) |
           target_bit(tree.mate_killer[tree.ply]) | target_bit(tree.killer1[tree.ply]) |
           target_bit(tree.killer2[tree.ply]);
}

inline int quiet_score(const OrderingPairs& p, int mover, int from, int to) {
    const int code = pair_code(from, to);
    if (code == p.hash) return HASH_MOVE_SCORE;
    if (code == p.pv) return PV_MOVE_SCORE;
    if (code == p.mate) return MATE_KILLER_SCORE;
    if (code == p.first_killer) return KILLER1_SCORE;
    if (code == p.second_killer) return KILLER2_SCORE;
    return tree.history_table[history_index(mover, from, to)];
}

// Full generator: 16 x victim's value - attacker's value, in a band by
// their classes. Capture generator: 16 x victim's class - attacker's class.
// Both [victim][attacker], by piece type.
struct CaptureTable {
    int score[7][7];
};

constexpr int capture_band(int victim, int attacker) {
    return piece_class_value[victim] > piece_class_value[attacker]    ? 520000
           : piece_class_value[victim] == piece_class_value[attacker] ? 500000
                                                                      : 400000;
}

constexpr CaptureTable make_capture_table() {
    CaptureTable t{};
    for (int v = PAWN; v <= KING; ++v)
        for (int a = PAWN; a <= KING; ++a) t.score[v][a] = 16 * piece_value[v] - piece_value[a] + capture_band(v, a);
    return t;
}
inline constexpr CaptureTable CAPTURE_SCORES = make_capture_table();

constexpr CaptureTable make_class_capture_table() {
    CaptureTable t{};
    for (int v = PAWN; v <= KING; ++v)
        for (int a = PAWN; a <= KING; ++a) t.score[v][a] = 16 * piece_class_value[v] - piece_class_value[a];
    return t;
}
inline constexpr CaptureTable CLASS_CAPTURE_SCORES = make_class_capture_table();

inline int capture_score(const OrderingPairs& p, int attacker, int victim, int from, int to) {
    const int code = pair_code(from, to);
    if (code == p.hash) return HASH_MOVE_SCORE;
    if (code == p.pv) return PV_MOVE_SCORE;
    if (code == p.mate) return MATE_KILLER_SCORE;
    return CAPTURE_SCORES.score[victim][attacker];
}

inline int promotion_bonus(int piece) {
    return piece == QUEEN ? QUEEN_PROMOTION_BONUS : piece == KNIGHT ? KNIGHT_PROMOTION_BONUS : 0;
}
