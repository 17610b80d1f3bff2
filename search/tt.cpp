#include "search/tt.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "search/search_state.h"

PER_THREAD int tt_probes, tt_hits, tt_stores;

namespace {

TTEntry& slot_of_position() {
    const uint64_t key = (static_cast<uint64_t>(position_key.high) << 32) | position_key.low;
    return tt_table[key % static_cast<uint64_t>(TT_ENTRY_COUNT)];
}

// Threads read and write slots without a lock, each field on its own: a slot
// may be read while another thread rewrites it. So the key is kept XORed
// with all of the entry's data; a slot whose fields come from two different
// stores gives back another key and reads as a miss, never as a result.
int32_t load(const int32_t& field) { return __atomic_load_n(&field, __ATOMIC_RELAXED); }
void store(int32_t& field, int32_t value) { __atomic_store_n(&field, value, __ATOMIC_RELAXED); }

// The data fields packed into 64 bits (score and depth 16 bits each, bound,
// from and to 8 bits each): the mask the key is stored under.
uint64_t data_mask(int32_t bound, int32_t depth, int32_t score, int32_t from, int32_t to) {
    return static_cast<uint64_t>(static_cast<uint16_t>(score)) |
           static_cast<uint64_t>(static_cast<uint16_t>(depth)) << 16 |
           static_cast<uint64_t>(static_cast<uint8_t>(bound)) << 32 |
           static_cast<uint64_t>(static_cast<uint8_t>(from)) << 40 |
           static_cast<uint64_t>(static_cast<uint8_t>(to)) << 48;
}

int32_t low_half(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t high_half(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v >> 32)); }

}  // namespace

int tt_probe(int depth, int& score, MovePair& move) {
    score = 0;
    move = MovePair{0, 0};
    ++tt_probes;
    const TTEntry& e = slot_of_position();
    const int32_t bound = load(e.bound);
    const int32_t stored_depth = load(e.depth);
    const int32_t stored_score = load(e.score);
    const int32_t from = load(e.move_from);
    const int32_t to = load(e.move_to);
    const uint64_t mask = data_mask(bound, stored_depth, stored_score, from, to);
    if ((load(e.key_low) ^ low_half(mask)) != static_cast<int32_t>(position_key.low) ||
        (load(e.key_high) ^ high_half(mask)) != static_cast<int32_t>(position_key.high))
        return BOUND_NONE;
    ++tt_hits;
    move = MovePair{from, to};
    if (stored_depth < depth) return BOUND_NONE;
    int s = stored_score;
    if (s > MATE_BOUND) s -= ply;           // mate distance back from this node
    else if (s < -MATE_BOUND) s += ply;
    score = s;
    return bound;
}

void tt_store(int score, int alpha, int beta, int depth, MovePair move) {
    TTEntry& e = slot_of_position();
    if (depth < load(e.depth)) return;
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
    const uint64_t mask = data_mask(bound, depth, score, move.from, move.to);
    store(e.key_low, static_cast<int32_t>(position_key.low) ^ low_half(mask));
    store(e.key_high, static_cast<int32_t>(position_key.high) ^ high_half(mask));
    store(e.bound, bound);
    store(e.depth, depth);
    store(e.score, score);
    store(e.move_from, move.from);
    store(e.move_to, move.to);
}
