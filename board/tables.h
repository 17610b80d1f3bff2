// Storage of the two hash tables indexed by the position key: the
// transposition table and the evaluation cache.
#pragma once
#include <atomic>

#include "board/types.h"

// One transposition-table slot: the node's result packed into one 64-bit
// word, and the whole position key XORed with that word. 16 bytes, so a
// slot never straddles two cache lines of the aligned table. Threads read
// and write the two words without a lock: a slot whose words come from two
// different stores gives back another key and reads as a miss.
struct TTEntry {
    uint64_t checked_key;   // the position key (high half above) XOR data
    uint64_t data;          // see tt_entry_data; 0 in a cleared slot
};
static_assert(sizeof(TTEntry) == 16, "a slot is two 64-bit words");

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

struct EvalCacheEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score;
    int32_t side;   // 0 in a cleared entry
};
static_assert(sizeof(EvalCacheEntry) == 16, "four slots to a cache line");

// The transposition table's size at start-up; tt_entry_count holds the
// size of the table allocated now (resize_tt changes it).
constexpr int TT_ENTRY_COUNT = 1198372;
// The evaluation cache is indexed by the key's low bits: a power of two.
constexpr int EVAL_CACHE_ENTRY_COUNT = 0x80000;
static_assert((EVAL_CACHE_ENTRY_COUNT & (EVAL_CACHE_ENTRY_COUNT - 1)) == 0);

extern TTEntry* tt_table;
extern int tt_entry_count;
// Each search thread has an evaluation cache of its own (the main thread's
// is allocated, cleared and released with the transposition table).
extern PER_THREAD EvalCacheEntry* eval_cache;

// Set by every store into either table; a clear of tables that nothing has
// written since they were allocated or last cleared does nothing.
extern std::atomic<bool> tables_written;
// All search threads store: the flag is written only when it changes, so
// that they do not fight over its cache line.
inline void mark_tables_written() {
    if (!tables_written.load(std::memory_order_relaxed)) tables_written.store(true, std::memory_order_relaxed);
}

// Both tables come zeroed (on 2 MiB pages where the system has them).
void allocate_tables();
// Clears both tables. A clear of tables that nothing has written since
// they were allocated or last cleared does nothing, unless EVERY_PAGE:
// then every page is written, so that the memory is taken now and the
// first search after an allocation does not pay for it.
enum class TableClear { IF_WRITTEN, EVERY_PAGE };
void clear_tables(TableClear how = TableClear::IF_WRITTEN);
// Counts the clears that clear_tables made, so that a thread with a cache of
// its own knows when to clear it too.
extern int table_clears;
// Clears the evaluation cache of the calling thread.
void clear_eval_cache();
void free_tables();
// Releases the transposition table alone (a tool that only evaluates).
void free_transposition_table();
// The transposition table re-allocated with `entries` slots, all empty;
// 0 when that memory cannot be had: the old table and its entries stay.
int resize_tt(int entries);

// Asks for the cache line of an address that a probe will read soon. GCC
// takes a function that only prefetches for one without effects and drops
// the calls it has not inlined yet: this one and its callers are always
// inlined.
#define ALWAYS_INLINE inline __attribute__((always_inline))
ALWAYS_INLINE void prefetch_slot(const void* slot) { __builtin_prefetch(slot); }
