/*
 * Decides which parts of a full-width node's tree are skipped, shortened or deepened. The node
 * rules run before move generation, and null_move leaves mate_threat in NodeFacts for the move
 * rules to read. Those rules judge the position and game history after make_move, except
 * futility_prunes_unmade, which reads the board before it. Razoring and the null move search from
 * inside the node, so the caller must restore tree.hash_move afterwards. Their subtrees also see
 * in_null_search, which turns off recapture extensions and futility pruning.
 */
#include "search/selectivity.h"

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"

namespace {

constexpr int RAZOR_MARGIN = 512;
constexpr int RAZOR_MARGIN_PER_PLY = 16;
constexpr int STATIC_NULL_MARGIN = 256;
constexpr int STATIC_NULL_MARGIN_PER_PLY = 50;
constexpr int FUTILITY_MARGIN_PER_PLY = 128;
constexpr int SHALLOW_DEPTH = 4;          // razoring, static null move and futility below it
constexpr int NULL_VERIFY_DEPTH = 6;      // null-move cut-offs deeper than this are verified
constexpr int LMR_HISTORY_PERCENT = 60;   // quiet moves below this share of history_max

int both_sides_have_pieces_above(int n) { return pos.white_piece_count > n && pos.black_piece_count > n; }

int non_mate(int score) { return score > -MATE_BOUND && score < MATE_BOUND; }

int is_special(const Move& m) { return m.castling != 0 || m.promotion != 0 || m.ep_victim != 0; }

// The recapture: the move just made takes back, on the square of the
// previous move's capture, a man of the same class (knight and bishop alike).
int is_recapture() {
    if (pos.history_count < 2) return 0;
    const HistoryRecord& now = pos.game_history[pos.history_count - 1];
    const HistoryRecord& before = pos.game_history[pos.history_count - 2];
    return now.captured >= KNIGHT && before.captured >= KNIGHT && now.to == before.to &&
           piece_class_value[now.captured] == piece_class_value[before.captured];
}

// A pawn that has just reached its seventh rank (white on a7..h7, black on a2..h2).
int pawn_on_seventh(Square to) { return (pos.board[to] == PAWN && to >= A7) || (pos.board[to] == -PAWN && to <= H2); }

// The man `man` on `to` is a pawn on its sixth rank or further, which
// futility pruning leaves alone.
int far_advanced_pawn(int man, Square to) {
    return (man == PAWN && rank_of(to) >= 6) || (man == -PAWN && rank_of(to) <= 3);
}

}   // namespace

int razoring(const NodeFacts& node, int& score) {
    if (node.depth >= SHALLOW_DEPTH || tree.hash_move.from != 0 || node.in_check || node.pv_node ||
        !both_sides_have_pieces_above(0) || !non_mate(node.beta))
        return 0;
    // With beta 100 at depth 2 this is 100 - 32 - 512 = -444; quiescence must confirm a score
    // below it before the node is given up.
    const int threshold = node.beta - RAZOR_MARGIN_PER_PLY * node.depth - RAZOR_MARGIN;
    if (node.static_eval >= threshold) return 0;
    const int v = quiesce(node.alpha, node.beta, node.depth, node.in_check);
    if (v >= threshold) return 0;
    score = v;
    return 1;
}

int static_null_pruning(const NodeFacts& node, int& score) {
    if (node.depth >= SHALLOW_DEPTH || !node.null_allowed || node.in_check || node.pv_node ||
        !both_sides_have_pieces_above(3) || !non_mate(node.beta))
        return 0;
    const int margin = STATIC_NULL_MARGIN_PER_PLY * node.depth + STATIC_NULL_MARGIN;
    // At depth 3 the margin is 406, so the score returned, with the margin taken off, is still at
    // least beta.
    if (node.static_eval < node.beta + margin) return 0;
    score = node.static_eval - margin;
    return 1;
}

int null_move_reduction(int depth) {
    int r = 3;
    if (depth > 8 && both_sides_have_pieces_above(1)) ++r;
    if (depth > 12 && both_sides_have_pieces_above(2)) ++r;
    return r;
}

int null_move(NodeFacts& node, int& score) {
    node.mate_threat = 0;
    if (!node.null_allowed || node.depth <= 1 || node.pv_node || node.in_check || !both_sides_have_pieces_above(0) ||
        !non_mate(node.beta) || node.static_eval < node.beta)
        return 0;
    ++search_state.null_tries;
    const NullMoveUndo undo = make_null_move();
    // Depth 9 can give 9 - 4 = 5; depth 2 gives -1, which search hands straight to quiescence.
    const int reduced = node.depth - null_move_reduction(node.depth);
    search_state.in_null_search = 1;
    int v = -search(-node.beta, -node.alpha, reduced, 0, 0);
    search_state.in_null_search = 0;
    unmake_null_move(undo);

    if (v < node.beta) {
        // Passing gets the side to move mated, so this node's moves are neither futility-pruned
        // nor reduced.
        node.mate_threat = v < -MATE_BOUND;
        return 0;
    }
    ++search_state.null_cutoffs;
    if (node.depth > NULL_VERIFY_DEPTH) {
        if (v >= MATE_BOUND) v = node.beta;
        // Same position and side to move, but with no null move allowed at its root: a cut-off
        // that rests only on passing fails here.
        if (search(node.alpha, node.beta, reduced, 0, 0) < node.beta) return 0;
    }
    score = v;
    return 1;
}

INLINED_AT_LINK int extension(int pv_node, int gives_check) {
    const HistoryRecord& last = pos.game_history[pos.history_count - 1];
    int e = 0;
    if (gives_check) {
        // Checks are tested before the ply cap, so they extend beyond it; at iteration 10 the cap
        // stops other one-ply extensions from ply 15 in non-PV nodes.
        e = 1;
    } else if (!pv_node && tree.ply >= search_state.iteration_depth + search_state.iteration_depth / 2) {
        e = 0;
    } else if (!search_state.in_null_search && is_recapture()) {
        e = 1;
    } else if (pos.white_piece_count + pos.black_piece_count <= 6 && pawn_on_seventh(last.to)) {
        e = 1;
    }
    // Overrides the cap as well: the child is searched one ply deeper than its parent, depth 5
    // leading to 6.
    if (pos.white_piece_count == 0 && pos.black_piece_count == 0 && last.captured >= KNIGHT) e = 2;
    return e;
}

INLINED_AT_LINK int futility_prunes(const NodeFacts& node, const Move& m, int e, int best_score, int legal_count) {
    const int node_ply = tree.ply - 1;
    const int depth = node.depth;
    // The best score must already beat being mated at this node, or pruning could hide a forced
    // mate. At depth 2 the fourth legal move is the first that can go, and only if static_eval +
    // 256 is below beta.
    return depth < SHALLOW_DEPTH && !search_state.in_null_search && node.static_eval < node.beta && !node.in_check &&
           e == 0 && !node.mate_threat && !node.pv_node && best_score > node_ply - (MATE - 1) &&
           !far_advanced_pawn(pos.board[m.to], m.to) && both_sides_have_pieces_above(1) && !is_special(m) &&
           legal_count >= depth + 2 && m.captured == 0 &&
           node.static_eval + FUTILITY_MARGIN_PER_PLY * depth < node.beta;
}

int futility_prunes_unmade(const Move& m) {
    // The man still stands on from. No extension test is needed: a quiet move is no recapture, and
    // the pawn test covers the seventh rank.
    return m.captured == 0 && !is_special(m) && !far_advanced_pawn(pos.board[m.from], m.to) && !quiet_move_may_check(m);
}

int futility_estimate(int estimate, int depth) { return estimate + FUTILITY_MARGIN_PER_PLY * depth; }

INLINED_AT_LINK int late_move_depth(const NodeFacts& node, const Move& m, int e, int order_score, int legal_count) {
    const int depth = node.depth;
    // With history_max 1000, moves scoring 600 or more keep full depth; while it is 0, a score of
    // 0 already does.
    if (depth < 2 || node.mate_threat || e != 0 || node.in_check || node.pv_node || !both_sides_have_pieces_above(0) ||
        is_special(m) || order_score >= tree.history_max * LMR_HISTORY_PERCENT / 100 || legal_count < 4)
        return NO_REDUCTION;
    // An unreduced move gets depth - 1, so these save two plies or one. Results are never negative
    // and cannot be mistaken for NO_REDUCTION.
    if (depth >= 4 && legal_count > 8 && both_sides_have_pieces_above(2) && !pawn_push_is_advanced()) return depth - 3;
    return depth - 2;
}
