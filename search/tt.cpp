/*
 * Keeps search results in a table shared by the search threads, one slot per position index. A
 * store packs score, depth, bound and move into one data word and writes the key XORed with it
 * beside it; a probe undoes the XOR to check that both words belong together and to this position.
 * No lock is taken.
 */
#include "search/tt.h"

#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "search/search_state.h"

namespace {

TTEntry& slot_of_position() { return tt_table[tt_slot_index(pos.position_key)]; }

uint64_t key_word() { return uint64_t{pos.position_key.high} << 32 | pos.position_key.low; }

// Other threads may rewrite a slot while this one reads it: each word is
// read and written whole.
uint64_t load(const uint64_t& word) { return __atomic_load_n(&word, __ATOMIC_RELAXED); }
void store(uint64_t& word, uint64_t value) { __atomic_store_n(&word, value, __ATOMIC_RELAXED); }

}   // namespace

int tt_probe(int depth, int& score, MovePair& move) {
    score = 0;
    move = MovePair{0, 0};
    ++search_state.tt_probes;
    const TTEntry& e = slot_of_position();
    const uint64_t data = load(e.data);
    // Another position's entry, or two words left by different writes, fails this match and counts
    // as a miss.
    if ((load(e.checked_key) ^ data) != key_word()) return BOUND_NONE;
    ++search_state.tt_hits;
    move = MovePair{tt_data_from(data), tt_data_to(data)};
    // Too shallow for its score, but the move is already set and still serves the caller.
    if (tt_data_depth(data) < depth) return BOUND_NONE;
    int s = tt_data_score(data);
    if (s > MATE_BOUND)
        s -= tree.ply;   // mate distance back from this node
    else if (s < -MATE_BOUND)
        s += tree.ply;
    score = s;
    return tt_data_bound(data);
}

void tt_store(int score, int alpha, int beta, int depth, MovePair move) {
    TTEntry& e = slot_of_position();
    // The key is not compared, so a deeper entry of another position also stays; equal depth is
    // overwritten.
    if (depth < tt_data_depth(load(e.data))) return;
    int bound;
    if (score <= alpha) {
        bound = BOUND_UPPER;
        // Raising an upper bound keeps it true, as does lowering a lower bound below.
        if (score < -TT_BOUND_CLAMP) score = -TT_BOUND_CLAMP;
    } else if (score >= beta) {
        bound = BOUND_LOWER;
        if (score > TT_BOUND_CLAMP) score = TT_BOUND_CLAMP;
    } else {
        bound = BOUND_EXACT;
        // A mate score S at ply 3 is stored as S + 3 and read at ply 5 as S - 2.
        if (score > MATE_BOUND)
            score += tree.ply;   // mate distance from this node
        else if (score < -MATE_BOUND)
            score -= tree.ply;
    }
    ++search_state.tt_stores;
    mark_tables_written();
    const uint64_t data = tt_entry_data(score, depth, bound, move.from, move.to);
    store(e.data, data);
    store(e.checked_key, key_word() ^ data);
}

int tt_slots_in_use(int sample) {
    if (sample > tt_entry_count) sample = tt_entry_count;
    int used = 0;
    for (int i = 0; i < sample; ++i) used += tt_data_bound(load(tt_table[i].data)) != 0;
    return used;
}

MovePair tt_stored_move() {
    const TTEntry& e = slot_of_position();
    const uint64_t data = load(e.data);
    if ((load(e.checked_key) ^ data) != key_word()) return MovePair{0, 0};
    return MovePair{tt_data_from(data), tt_data_to(data)};
}
