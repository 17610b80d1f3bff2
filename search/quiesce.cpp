#include <cstdlib>

#include "board/attacks.h"
#include "board/board.h"
#include "board/captures.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/timing.h"

namespace {

constexpr int QUIESCE_PLIES = 7;   // below -6 only checks keep the search going
constexpr int DELTA_MARGIN = 150;
constexpr int LOSING_CAPTURE_MARGIN = 250;

int few_men() {
    return pos.white_piece_count <= 1 || pos.black_piece_count <= 1 || pos.white_pawn_count <= 1 ||
           pos.black_pawn_count <= 1;
}

// A capture by a man worth clearly more than its victim that loses material
// in the exchange on the target square.
int losing_capture(const Move& m) {
    const int attacker = piece_class_value[std::abs(pos.board[m.from])];
    const int victim = piece_class_value[std::abs(pos.board[m.to])];
    return attacker - LOSING_CAPTURE_MARGIN > victim && exchange_loses(m.from, m.to);
}

}   // namespace

int quiesce(int alpha, int beta, int depth, int in_check) {
    count_node(search_state.qnodes);
    note_ply_reached();
    if (poll_due() && time_test(0)) {
        search_state.search_aborted = 1;
        return beta;
    }
    const int beyond_horizon = depth < 1 - QUIESCE_PLIES;
    if (beyond_horizon && tree.ply >= quiesce_ply_limit()) return evaluate(alpha, beta);
    // the check test, when the parent could not tell, comes first: it runs
    // while the evaluation's cache slot, prefetched by the parent, is still
    // on its way
    if (in_check == IN_CHECK_UNKNOWN) in_check = side_to_move_in_check();
    const int stand = evaluate(alpha, beta);
    if (!in_check && (beyond_horizon || stand >= beta)) return stand;
    if (stand >= alpha) alpha = stand;

    tree.pv_table[tree.ply][0].from = 0;
    const int prune = !in_check && !few_men();
    // alpha only rises and stand stays: a capture the delta test below
    // prunes now it prunes at every later move, so it is not generated
    int least_victim = PAWN;
    if (prune)
        while (least_victim <= KING && stand + DELTA_MARGIN + piece_value[least_victim] < alpha) ++least_victim;
    generate_captures(least_victim);
    if (in_check) drop_moves_left_in_check();
    MovePicker picker = begin_picking();
    int order_score;
    for (int i; (i = pick_move<QUIESCE_SCANNED_PICKS>(picker, order_score)) >= 0;) {
        const Move& m = tree.move_stack[i];
        const int prunable = prune && m.promotion == 0;
        if (prunable && stand + DELTA_MARGIN + piece_value[m.captured] < alpha) continue;
        if (prunable && losing_capture(m)) continue;
        make_move(i);
        // the child's stand-pat evaluation reads this slot: start loading it
        // now, from the key make_move has just computed (foreseeing the key
        // before the exchange test cost as much as the earlier start gave)
        eval_cache_prefetch(pos.position_key);
        if (!king_safe_after(m, in_check)) {
            unmake_move();
            continue;
        }
        const int v = -quiesce(-beta, -alpha, depth - 1, gives_check_after(m));
        unmake_move();
        if (v >= beta) return beta;
        if (v > alpha) {
            alpha = v;
            update_pv(i);
        }
    }
    return alpha;
}
