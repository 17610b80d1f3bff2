// Storage of the two hash tables indexed by the position key: the
// transposition table and the evaluation cache.
#pragma once
#include "board/types.h"

struct TTEntry {
    int32_t key_low;
    int32_t key_high;
    int32_t bound;      // BOUND_UPPER, BOUND_LOWER, BOUND_EXACT; 0 when empty
    int32_t depth;
    int32_t score;
    int32_t move_from;
    int32_t move_to;
};

struct EvalCacheEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score;
    int32_t side;       // 0 in a cleared entry
};

// The transposition table's size; tt_entry_count holds it as the variable
// a size setting would change (nothing changes it yet).
constexpr int TT_ENTRY_COUNT = 1198372;
// The evaluation cache is indexed by the key's low bits: a power of two.
constexpr int EVAL_CACHE_ENTRY_COUNT = 0x80000;
static_assert((EVAL_CACHE_ENTRY_COUNT & (EVAL_CACHE_ENTRY_COUNT - 1)) == 0);

extern TTEntry* tt_table;
extern int tt_entry_count;
extern PER_THREAD EvalCacheEntry* eval_cache;

void allocate_tables();
void clear_tables();
// Counts the calls of clear_tables, so that a thread with a cache of its
// own knows when to clear it too.
extern int table_clears;
// Clears the evaluation cache of the calling thread.
void clear_eval_cache();
void free_tables();
