#include "search/ordering.h"

MovePair hash_move;
MovePair pv_table[MAX_PLY][MAX_PLY + 1];
MovePair killer1[MAX_PLY];
MovePair killer2[MAX_PLY];
MovePair mate_killer[MAX_PLY];
int history_table[HISTORY_TABLE_SIZE];
int history_max;
