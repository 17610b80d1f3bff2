#include "search/search.h"

#include <algorithm>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/move_scores.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/history_journal.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/selectivity.h"
#include "search/tablebase.h"
#include "search/timing.h"
#include "search/tt.h"

namespace {

constexpr int USER_DEPTH_LIMIT = 32;     // a depth limit below this is one the user chose
constexpr int TABLE_DEPTH_LIMIT = 64;    // plies the guard lets a line reach before its tail
constexpr int HISTORY_CEILING = 80000;   // history values stay below it
constexpr int IID_DEPTH_PV = 6;
constexpr int IID_DEPTH = 8;
// Nodes this shallow search a plain hash move before generating their
// moves: a cut-off on it then costs no generator (at bench depth 9, 217 K
// of the 1.2 M nodes that would generate; deeper nodes are too few to
// matter).
constexpr int DEFERRED_HASH_DEPTH = 5;

// Starts loading the slots that the child of a move, with this key, reads
// first.
ALWAYS_INLINE void prefetch_child_slots(HashKey child_key, int depth) {
    eval_cache_prefetch(child_key);
    if (depth > 1) tt_prefetch(child_key);
}

// The node's moves, after its hash move has been searched alone without a
// cut-off: the list of generate_moves with the ordering tables and the
// history values the node was entered with, the hash move marked as tried;
// then the first pick of the rest, as picking the whole list would give it.
__attribute__((noinline)) int pick_after_hash_move(MovePicker& picker, int& order_score, MovePair node_hash_move,
                                                   int window) {
    tree.hash_move = node_hash_move;   // the hash move's subtree has overwritten it
    swap_history_back(window);
    generate_moves();
    swap_history_forward(window);
    close_history_window();
    picker = begin_picking();
    for (int i = picker.first; i < picker.end; ++i)
        if (tree.move_stack[i].score == HASH_MOVE_SCORE) {
            tree.move_stack[i].score = PICKED_SCORE;
            break;
        }
    picker.scans = 1;
    return pick_move(picker, order_score);
}

}   // namespace

void reward_history(const Move& m, int depth) {
    const int bonus = depth / 4;
    if (bonus == 0) return;
    const int index = history_index(pos.board[m.from], m.from, m.to);
    int& h = tree.history_table[index];
    const int raised = h + bonus;
    if (raised >= HISTORY_CEILING) return;
    journal_history_write(index);
    h = raised;
    if (raised > tree.history_max) tree.history_max = raised;
}

void remember_cutoff(const Move& m, int v) {
    if (v > MATE_BOUND || v < -MATE_BOUND) {
        tree.mate_killer[tree.ply] = MovePair{m.from, m.to};
    } else if (m.captured == 0 && m.promotion < QUEEN) {
        tree.killer2[tree.ply] = tree.killer1[tree.ply];
        tree.killer1[tree.ply] = MovePair{m.from, m.to};
    }
}

int full_width_ply_limit() {
    const int depth = active_limits.depth;
    if (depth < USER_DEPTH_LIMIT) return depth;
    return std::min(depth, TABLE_DEPTH_LIMIT) - 1;
}

int deepest_iteration() { return TABLE_DEPTH_LIMIT - 1; }

int quiesce_ply_limit() { return std::min(active_limits.depth, TABLE_DEPTH_LIMIT) - 1; }

int search(int alpha, int beta, int depth, int null_allowed, int in_check) {
    tree.pv_table[tree.ply][0].from = 0;
    const int pv_node = beta - alpha > 1;
    if (depth <= 0) return quiesce(alpha, beta, depth, in_check);

    count_node(search_state.nodes);
    note_ply_reached();
    if (poll_due() && time_test(1)) {
        search_state.search_aborted = 1;
        return beta;
    }
    if (tree.ply >= full_width_ply_limit())
        return active_limits.depth >= USER_DEPTH_LIMIT ? evaluate(alpha, beta) : quiesce(alpha, beta, depth, in_check);
    if (repetition_count() > 0) return 0;
    if (pos.fifty_move_counter >= FIFTY_MOVE_PLIES) return 0;

    alpha = std::max(alpha, tree.ply - MATE);
    beta = std::min(beta, MATE - 1 - tree.ply);
    if (alpha >= beta) return alpha;

    int tt_score;
    tree.hash_move = MovePair{0, 0};
    const int bound = tt_probe(depth, tt_score, tree.hash_move);
    const MovePair node_hash_move = tree.hash_move;
    if (tree.ply != 0) {
        switch (bound) {
            case BOUND_EXACT:
                if (tt_score > alpha && tt_score < beta) return tt_score;
                break;
            case BOUND_UPPER:
                if (tt_score <= alpha) return tt_score;
                if (tt_score < beta) {
                    beta = tt_score;
                    null_allowed = 0;
                }
                break;
            case BOUND_LOWER:
                if (tt_score >= beta) return tt_score;
                if (tt_score >= alpha) alpha = tt_score;
                break;
            default: break;
        }
    }

    // the endgame tables, in a position just reached by a capture or a pawn move
    if (search_probe_men != 0 && pos.fifty_move_counter == 0 && tree.ply != 0) {
        int table_score;
        if (tablebase_cut(alpha, beta, depth, table_score)) return table_score;
    }

    if (in_check == IN_CHECK_UNKNOWN) in_check = side_to_move_in_check();
    const int static_eval = in_check ? 0 : evaluate(alpha, beta);

    NodeFacts node{alpha, beta, depth, static_eval, null_allowed, in_check, pv_node, 0};
    int score;
    if (razoring(node, score)) return score;
    if (static_null_pruning(node, score)) return score;
    if (null_move(node, score)) return score;
    // A stop inside the quiescence or null-move search ends this node too:
    // going on, its internal deepening and its moves would each search a
    // subtree until the next time test, and a line of such nodes multiplies
    // that work from node to node.
    if (search_state.search_aborted) return beta;
    tree.hash_move = node_hash_move;   // the null-move subtree has overwritten it

    if (depth >= (pv_node ? IID_DEPTH_PV : IID_DEPTH) && tree.hash_move.from == 0 && tree.hash_move.to == 0) {
        search(alpha, beta, pv_node ? depth - 2 : depth / 2, 0, in_check);
        if (search_state.search_aborted) return beta;
        tree.hash_move = tree.pv_table[tree.ply][0];
    }
    const MovePair hash_move_of_node = tree.hash_move;

    // window >= 0: the hash move alone is this ply's list so far
    int window = -1;
    if (in_check)
        generate_evasions();
    else if (depth <= DEFERRED_HASH_DEPTH && history_window_may_open() && generate_hash_move_alone())
        window = open_history_window();
    else
        generate_moves();
    MovePicker picker = begin_picking();

    const int loop_alpha = alpha;
    int best_score = -MATE;
    MovePair best_move = {0, 0};
    int legal_count = 0;
    // Once futility has pruned a move, a later one that it would prune as
    // well changes neither the best score nor any later decision.
    bool futility_pruning = false;
    int order_score;
    int prefetched = -1;   // the move whose child slots the last pass loaded
    for (;;) {
        int i = pick_move(picker, order_score);
        if (i < 0 && window >= 0) {
            i = pick_after_hash_move(picker, order_score, hash_move_of_node, window);
            window = -1;
        }
        if (i < 0) break;
        const Move& m = tree.move_stack[i];
        if (futility_pruning && futility_prunes_unmade(m)) continue;
        // the child of the move after this one reads these slots first:
        // start loading them while this move is searched
        const int coming = coming_pick(picker);
        if (coming >= 0) prefetch_child_slots(key_after(tree.move_stack[coming]), depth);
        make_move(i);
        if (i != prefetched) prefetch_child_slots(pos.position_key, depth);
        prefetched = coming;
        if (!king_safe_after(m, in_check)) {
            unmake_move();
            continue;
        }
        ++legal_count;
        const int gives_check = gives_check_after(m);
        const int e = extension(pv_node, gives_check);
        if (futility_prunes(node, m, e, best_score, legal_count)) {
            best_score = std::max(best_score, futility_estimate(static_eval, depth));
            futility_pruning = true;
            unmake_move();
            continue;
        }

        const int d = depth + e - 1;
        int v;
        if (legal_count == 1) {
            v = -search(-beta, -alpha, d, 1, gives_check);
        } else {
            const int reduced = late_move_depth(node, m, e, order_score, legal_count);
            v = reduced != NO_REDUCTION ? -search(-alpha - 1, -alpha, reduced, 1, gives_check) : alpha + 1;
            if (v > alpha) {
                v = -search(-alpha - 1, -alpha, d, 1, gives_check);
                if (v > alpha && v < beta) v = -search(-beta, -alpha, d, 1, gives_check);
            }
        }
        unmake_move();
        if (search_state.search_aborted) {
            if (window >= 0) close_history_window();
            return beta;
        }

        if (v <= best_score) continue;
        best_score = v;
        best_move = MovePair{m.from, m.to};
        if (v <= alpha) continue;
        reward_history(m, depth);
        if (v >= beta) {
            remember_cutoff(m, v);
            if (window >= 0) close_history_window();
            tt_store(v, alpha, beta, depth, best_move);
            return v;
        }
        alpha = v;
        update_pv(i);
    }

    if (search_state.search_aborted) return beta;
    if (legal_count == 0) return in_check ? tree.ply - (MATE - 1) : 0;
    tt_store(best_score, loop_alpha, beta, depth, best_move);
    return best_score;
}
