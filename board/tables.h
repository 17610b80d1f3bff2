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

constexpr int TT_ENTRY_COUNT = 1198372;   // the table's size unless resized: 32 MiB
constexpr int EVAL_CACHE_ENTRY_COUNT = 0x80000;

extern TTEntry* tt_table;
extern int tt_entry_count;
extern EvalCacheEntry* eval_cache;
extern int eval_cache_entry_count;

void allocate_tables();
void clear_tables();
void free_tables();
// The transposition table re-allocated with `entries` slots, all empty;
// 0 when that memory cannot be had: the old table and its entries stay.
int resize_tt(int entries);
