// The transposition table: probe and store of full-width search results.
#pragma once
#include "board/tables.h"
#include "board/types.h"

constexpr int BOUND_UPPER = 1;
constexpr int BOUND_LOWER = 2;
constexpr int BOUND_EXACT = 3;
constexpr int BOUND_NONE = 4;   // a probe's answer only, never stored
constexpr int TT_BOUND_CLAMP = 31744;

extern PER_THREAD int tt_probes, tt_hits, tt_stores;

// Answers the bound (BOUND_NONE when nothing usable), sets score and the
// stored move ((0, 0) when the slot holds another position).
int tt_probe(int depth, int& score, MovePair& move);
void tt_store(int score, int alpha, int beta, int depth, MovePair move);
// How many of the first `sample` slots hold an entry; safe while search
// threads write the table (each slot is read whole, without a lock).
int tt_slots_in_use(int sample);
// The move the table keeps for the position on the board, (0, 0) when it
// keeps none; no probe is counted.
MovePair tt_stored_move();

// The slot of a key: the 64-bit key modulo the slot count.
ALWAYS_INLINE uint32_t tt_slot_index(HashKey key) {
    const uint64_t k = (static_cast<uint64_t>(key.high) << 32) | key.low;
    return static_cast<uint32_t>(k % static_cast<uint64_t>(tt_entry_count));
}
// Starts loading the slot that a probe of `key` will read.
ALWAYS_INLINE void tt_prefetch(HashKey key) { prefetch_slot(&tt_table[tt_slot_index(key)]); }
