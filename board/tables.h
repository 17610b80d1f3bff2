// Storage of the two hash tables indexed by the position key: the
// transposition table and the evaluation cache.
#pragma once
#include "board/types.h"

// One transposition-table slot: the whole key, then the node's result
// packed into one 64-bit word. 16 bytes, so a slot never straddles two
// cache lines of the aligned table.
struct TTEntry {
    int32_t key_low;
    int32_t key_high;
    int16_t score;
    int16_t depth;
    int8_t bound;       // BOUND_UPPER, BOUND_LOWER, BOUND_EXACT; 0 when empty
    uint8_t move_from;
    uint8_t move_to;
    uint8_t unused;
};
static_assert(sizeof(TTEntry) == 16, "a slot is two 64-bit words");

struct EvalCacheEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score;
    int32_t side;       // 0 in a cleared entry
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
extern EvalCacheEntry* eval_cache;

// Set by every store into either table; a clear of tables that nothing has
// written since they were allocated or last cleared does nothing.
extern bool tables_written;

// Both tables come zeroed (on 2 MiB pages where the system has them).
void allocate_tables();
void clear_tables();
void free_tables();
// Clears both tables by writing every page of them: the memory is taken now,
// and the first search after an allocation does not pay for it.
void touch_tables();
// Releases the transposition table alone (a tool that only evaluates).
void free_transposition_table();
// The transposition table re-allocated with `entries` slots, all empty;
// 0 when that memory cannot be had: the old table and its entries stay.
int resize_tt(int entries);

// Asks for the cache line of an address that a probe will read soon.
inline void prefetch_slot(const void* slot) { __builtin_prefetch(slot); }
