// Storage of the two hash tables indexed by the position key: the
// transposition table and the evaluation cache.
#pragma once
#include <atomic>
#include <cstddef>

#include "board/types.h"

// The transposition table's memory: slots of TT_SLOT_BYTES, all zero when
// cleared. What a slot holds, and its probe and store, are the search's
// (search/tt.h); here it is only allocated, cleared and released.
struct TTEntry;
constexpr size_t TT_SLOT_BYTES = 16;   // a slot never straddles two cache lines of the aligned table

// The evaluation cache's memory in the same way: its entries and their
// probe and store are the evaluation's (eval/evaluate.h).
struct EvalCacheEntry;
constexpr size_t EVAL_CACHE_SLOT_BYTES = 16;   // four slots to a cache line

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

// Asks for the cache line of an address that a probe will read soon; this
// one and its callers are always inlined (see ALWAYS_INLINE).
ALWAYS_INLINE void prefetch_slot(const void* slot) { __builtin_prefetch(slot); }
