#include "search/tt.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "search/search_state.h"

int tt_probes, tt_hits, tt_stores;

static TTEntry& slot_of_position() { return tt_table[tt_slot_index(position_key)]; }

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
    tables_written = true;
    e.key_low = static_cast<int32_t>(position_key.low);
    e.key_high = static_cast<int32_t>(position_key.high);
    e.score = static_cast<int16_t>(score);
    e.depth = static_cast<int16_t>(depth);
    e.bound = static_cast<int8_t>(bound);
    e.move_from = static_cast<uint8_t>(move.from);
    e.move_to = static_cast<uint8_t>(move.to);
}
