/*
 * Defines the move-ordering tables and sorts the moves that pick_move's scans have left at a ply,
 * by insertion into pick_keys.
 */
#include "search/ordering.h"

#include "board/board.h"

PER_THREAD MovePair hash_move;
PER_THREAD MovePair pv_table[MAX_PLY][MAX_PLY + 1];
PER_THREAD MovePair killer1[MAX_PLY];
PER_THREAD MovePair killer2[MAX_PLY];
PER_THREAD MovePair mate_killer[MAX_PLY];
PER_THREAD int history_table[HISTORY_TABLE_SIZE];
PER_THREAD int history_max;

PER_THREAD uint64_t pick_keys[MOVE_STACK_SIZE];

void sort_remaining(MovePicker& p) {
    // Keys start at the same index as the ply's moves in move_stack, so sorting a child's moves
    // leaves its parent's unfinished list intact.
    const int start = p.first;
    int n = start;
    for (int i = start; i < p.end; ++i) {
        const int score = move_stack[i].score;
        if (score <= PICKED_SCORE) continue;
        const uint64_t key = pick_key(score, i);
        int k = n++;
        while (k > start && pick_keys[k - 1] < key) {
            pick_keys[k] = pick_keys[k - 1];
            --k;
        }
        pick_keys[k] = key;
    }
    p.next = start;
    p.last = n;
}
