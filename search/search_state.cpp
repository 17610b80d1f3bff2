#include "search/search_state.h"

#include <cstring>

#include "board/board.h"
#include "search/ordering.h"

PER_THREAD SearchState search_state;

// Row `ply` becomes the move followed by the line one ply deeper, copied up
// to and including its terminating pair. The copy never runs past the row,
// so a row always ends with a pair whose from is 0.
void update_pv(int index) {
    MovePair* row = tree.pv_table[tree.ply];
    const MovePair* deeper = tree.pv_table[tree.ply + 1];
    uint8_t* promotions = tree.pv_promotions[tree.ply];
    const uint8_t* deeper_promotions = tree.pv_promotions[tree.ply + 1];
    row[0].from = tree.move_stack[index].from;
    row[0].to = tree.move_stack[index].to;
    promotions[0] = static_cast<uint8_t>(tree.move_stack[index].promotion);
    int i = 0;
    while (i < MAX_PLY - 1 && deeper[i].from != 0) {
        row[i + 1] = deeper[i];
        promotions[i + 1] = deeper_promotions[i];
        ++i;
    }
    row[i + 1] = deeper[i].from == 0 ? deeper[i] : MovePair{0, 0};
}

void save_root_line(RootLine& line) {
    std::memcpy(line.moves, tree.pv_table[0], sizeof line.moves);
    std::memcpy(line.promotions, tree.pv_promotions[0], sizeof line.promotions);
}

void load_root_line(const RootLine& line) {
    std::memcpy(tree.pv_table[0], line.moves, sizeof line.moves);
    std::memcpy(tree.pv_promotions[0], line.promotions, sizeof line.promotions);
}
