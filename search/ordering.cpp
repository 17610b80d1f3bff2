#include "search/ordering.h"
#include "board/board.h"

MovePair hash_move;
MovePair pv_table[MAX_PLY][MAX_PLY + 1];
MovePair killer1[MAX_PLY];
MovePair killer2[MAX_PLY];
MovePair mate_killer[MAX_PLY];
int history_table[HISTORY_TABLE_SIZE];
int history_max;

int pick_move(int& order_score) {
    int best = -1;
    int best_score = PICKED_SCORE;
    const int end = ply_start[ply + 1];
    for (int i = ply_start[ply]; i < end; ++i) {
        if (move_stack[i].score > best_score) {
            best_score = move_stack[i].score;
            best = i;
        }
    }
    if (best >= 0) {
        order_score = best_score;
        move_stack[best].score = PICKED_SCORE;
    }
    return best;
}
