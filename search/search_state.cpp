#include "search/search_state.h"

#include "board/board.h"
#include "search/ordering.h"

PER_THREAD SearchState search_state;

// Row `ply` becomes the move followed by the line one ply deeper, copied up
// to and including its terminating pair. The copy never runs past the row,
// so a row always ends with a pair whose from is 0.
void update_pv(int index) {
    MovePair* row = tree.pv_table[tree.ply];
    const MovePair* deeper = tree.pv_table[tree.ply + 1];
    row[0].from = tree.move_stack[index].from;
    row[0].to = tree.move_stack[index].to;
    int i = 0;
    while (i < MAX_PLY - 1 && deeper[i].from != 0) {
        row[i + 1] = deeper[i];
        ++i;
    }
    row[i + 1] = deeper[i].from == 0 ? deeper[i] : MovePair{0, 0};
}
