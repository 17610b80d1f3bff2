// The transposition table: its slot format, and the probe and store of
// full-width search results.
#pragma once
#include "board/tables.h"
#include "board/types.h"
#include "search/search_state.h"

constexpr int BOUND_UPPER = 1;
constexpr int BOUND_LOWER = 2;
constexpr int BOUND_EXACT = 3;
constexpr int BOUND_NONE = 4;   // a probe's answer only, never stored
constexpr int TT_BOUND_CLAMP = 31744;

// One slot of the table (board/tables.h keeps the memory): the node's
// result packed into one 64-bit word, and the whole position key XORed
// with that word. Threads read
// and write the two words without a lock: a slot whose words come from two
// different stores gives back another key and reads as a miss.
struct TTEntry {
    uint64_t checked_key;   // the position key (high half above) XOR data
    uint64_t data;          // see tt_entry_data; 0 in a cleared slot
};
static_assert(sizeof(TTEntry) == TT_SLOT_BYTES, "a slot is two 64-bit words");

// The data word: score and depth 16 bits each from the low end, then the
// bound (BOUND_UPPER, BOUND_LOWER, BOUND_EXACT; 0 when empty), from and to
// 8 bits each.
inline uint64_t tt_entry_data(int score, int depth, int bound, int from, int to) {
    return uint64_t{static_cast<uint16_t>(score)} | uint64_t{static_cast<uint16_t>(depth)} << 16 |
           uint64_t{static_cast<uint8_t>(bound)} << 32 | uint64_t{static_cast<uint8_t>(from)} << 40 |
           uint64_t{static_cast<uint8_t>(to)} << 48;
}
inline int tt_data_score(uint64_t d) { return static_cast<int16_t>(d & 0xFFFF); }
inline int tt_data_depth(uint64_t d) { return static_cast<int16_t>((d >> 16) & 0xFFFF); }
inline int tt_data_bound(uint64_t d) { return static_cast<int8_t>((d >> 32) & 0xFF); }
inline int tt_data_from(uint64_t d) { return static_cast<int>((d >> 40) & 0xFF); }
inline int tt_data_to(uint64_t d) { return static_cast<int>((d >> 48) & 0xFF); }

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
