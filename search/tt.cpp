#include "search/tt.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "search/search_state.h"

int tt_probes, tt_hits, tt_stores;

static TTEntry& slot_of_position() {
    const uint64_t key = (static_cast<uint64_t>(position_key.high) << 32) | position_key.low;
    return tt_table[key % static_cast<uint64_t>(tt_entry_count)];
}

int tt_probe(int depth, int& score, MovePair& move) {
    score = 0;
    move = MovePair{0, 0};
    ++tt_probes;
    const TTEntry& e = slot_of_position();
    if (e.key_low != static_cast<int32_t>(position_key.low) ||
        e.key_high != static_cast<int32_t>(position_key.high))
        return BOUND_NONE;
    ++tt_hits;
    move = MovePair{e.move_from, e.move_to};
    if (e.depth < depth) return BOUND_NONE;
    int s = e.score;
    if (s > MATE_BOUND) s -= ply;           // mate distance back from this node
    else if (s < -MATE_BOUND) s += ply;
    score = s;
    return e.bound;
}

void tt_store(int score, int alpha, int beta, int depth, MovePair move) {
    TTEntry& e = slot_of_position();
    if (depth < e.depth) return;
    int bound;
    if (score <= alpha) {
        bound = BOUND_UPPER;
        if (score < -TT_BOUND_CLAMP) score = -TT_BOUND_CLAMP;
    } else if (score >= beta) {
        bound = BOUND_LOWER;
        if (score > TT_BOUND_CLAMP) score = TT_BOUND_CLAMP;
    } else {
        bound = BOUND_EXACT;
        if (score > MATE_BOUND) score += ply;   // mate distance from this node
        else if (score < -MATE_BOUND) score -= ply;
    }
    ++tt_stores;
    e.key_low = static_cast<int32_t>(position_key.low);
    e.key_high = static_cast<int32_t>(position_key.high);
    e.bound = bound;
    e.depth = depth;
    e.score = score;
    e.move_from = move.from;
    e.move_to = move.to;
}
