#include "search/ordering.h"

#include "board/board.h"

PER_THREAD MovePair hash_move;
PER_THREAD MovePair pv_table[MAX_PLY][MAX_PLY + 1];
PER_THREAD MovePair killer1[MAX_PLY];
PER_THREAD MovePair killer2[MAX_PLY];
PER_THREAD MovePair mate_killer[MAX_PLY];
PER_THREAD int history_table[HISTORY_TABLE_SIZE];
PER_THREAD int history_max;

// The first picks scan the list; a node that wants more moves than that
// usually wants them all, so the rest are then put in order once: a stable
// sort by falling score gives the same sequence as repeated scans.
namespace {

constexpr int SCANNED_PICKS = 3;

PER_THREAD int picks_made[MAX_PLY + 1];
PER_THREAD int sorted_next[MAX_PLY + 1];   // next entry of pick_order, -1 while scanning
PER_THREAD int sorted_end[MAX_PLY + 1];
PER_THREAD int pick_order[MOVE_STACK_SIZE];
PER_THREAD int pick_score[MOVE_STACK_SIZE];   // the score of each pick_order entry, kept beside it

int scan_for_best(int& order_score) {
    int best = -1;
    int best_score = PICKED_SCORE;
    const int end = ply_start[ply + 1];
    // the comparison picks without a branch: the winner changes unpredictably
    for (int i = ply_start[ply]; i < end; ++i) {
        const int score = move_stack[i].score;
        const bool better = score > best_score;
        best_score = better ? score : best_score;
        best = better ? i : best;
    }
    if (best >= 0) {
        order_score = best_score;
        move_stack[best].score = PICKED_SCORE;
    }
    return best;
}

void sort_remaining() {
    const int start = ply_start[ply];
    int n = start;
    for (int i = start; i < ply_start[ply + 1]; ++i) {
        if (move_stack[i].score <= PICKED_SCORE) continue;
        const int score = move_stack[i].score;
        int k = n++;
        while (k > start && pick_score[k - 1] < score) {
            pick_order[k] = pick_order[k - 1];
            pick_score[k] = pick_score[k - 1];
            --k;
        }
        pick_order[k] = i;
        pick_score[k] = score;
    }
    sorted_next[ply] = start;
    sorted_end[ply] = n;
}

}   // namespace

void begin_picking() {
    picks_made[ply] = 0;
    sorted_next[ply] = -1;
}

int pick_move(int& order_score) {
    if (sorted_next[ply] < 0) {
        if (picks_made[ply] < SCANNED_PICKS) {
            ++picks_made[ply];
            return scan_for_best(order_score);
        }
        sort_remaining();
    }
    if (sorted_next[ply] >= sorted_end[ply]) return -1;
    const int next = sorted_next[ply]++;
    const int best = pick_order[next];
    order_score = pick_score[next];
    move_stack[best].score = PICKED_SCORE;
    return best;
}
