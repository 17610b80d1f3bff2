#include "search/search_state.h"

#include <cstring>

#include "board/board.h"
#include "search/ordering.h"

PER_THREAD int nodes;
PER_THREAD int qnodes;
PER_THREAD int seldepth;
PER_THREAD int null_tries, null_cutoffs;
PER_THREAD int search_aborted;
PER_THREAD uint8_t in_null_search;
PER_THREAD int iteration_depth;
PER_THREAD uint8_t first_root_move;
PER_THREAD unsigned poll_count;

// Row `ply` becomes the move followed by the line one ply deeper, copied up
// to and including its terminating pair. The copy never runs past the row,
// so a row always ends with a pair whose from is 0.
void update_pv(int index) {
    MovePair* row = pv_table[ply];
    const MovePair* deeper = pv_table[ply + 1];
    uint8_t* promotions = pv_promotions[ply];
    const uint8_t* deeper_promotions = pv_promotions[ply + 1];
    row[0].from = move_stack[index].from;
    row[0].to = move_stack[index].to;
    promotions[0] = static_cast<uint8_t>(move_stack[index].promotion);
    int i = 0;
    while (i < MAX_PLY - 1 && deeper[i].from != 0) {
        row[i + 1] = deeper[i];
        promotions[i + 1] = deeper_promotions[i];
        ++i;
    }
    row[i + 1] = deeper[i].from == 0 ? deeper[i] : MovePair{0, 0};
}

void save_root_line(RootLine& line) {
    std::memcpy(line.moves, pv_table[0], sizeof line.moves);
    std::memcpy(line.promotions, pv_promotions[0], sizeof line.promotions);
}

void load_root_line(const RootLine& line) {
    std::memcpy(pv_table[0], line.moves, sizeof line.moves);
    std::memcpy(pv_promotions[0], line.promotions, sizeof line.promotions);
}
