#include "search/ordering.h"

#include "board/board.h"

PER_THREAD MovePair hash_move;
PER_THREAD MovePair pv_table[MAX_PLY][MAX_PLY + 1];
PER_THREAD MovePair killer1[MAX_PLY];
PER_THREAD MovePair killer2[MAX_PLY];
PER_THREAD MovePair mate_killer[MAX_PLY];
PER_THREAD int history_table[HISTORY_TABLE_SIZE];
PER_THREAD int history_max;

PER_THREAD int pick_order[MOVE_STACK_SIZE];
PER_THREAD int pick_score[MOVE_STACK_SIZE];

void sort_remaining(MovePicker& p) {
    const int start = p.first;
    int n = start;
    for (int i = start; i < p.end; ++i) {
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
    p.next = start;
    p.last = n;
}
