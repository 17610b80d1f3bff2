#include "board/tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

TTEntry* tt_table = nullptr;
int tt_entry_count = TT_ENTRY_COUNT;
PER_THREAD EvalCacheEntry* eval_cache = nullptr;

namespace {

void out_of_memory() {
    std::printf("Sin memoria suficiente para las hash.\n");
    std::exit(1);
}

}  // namespace

void allocate_tables() {
    if (!tt_table) {
        tt_table = static_cast<TTEntry*>(std::malloc(sizeof(TTEntry) * TT_ENTRY_COUNT));
        if (!tt_table) out_of_memory();
    }
    if (!eval_cache) {
        eval_cache = static_cast<EvalCacheEntry*>(
            std::malloc(sizeof(EvalCacheEntry) * EVAL_CACHE_ENTRY_COUNT));
        if (!eval_cache) out_of_memory();
    }
}

int table_clears = 0;

void clear_eval_cache() {
    if (eval_cache) std::memset(eval_cache, 0, sizeof(EvalCacheEntry) * EVAL_CACHE_ENTRY_COUNT);
}

void clear_tables() {
    if (tt_table) std::memset(tt_table, 0, sizeof(TTEntry) * TT_ENTRY_COUNT);
    clear_eval_cache();
    ++table_clears;
}

void free_tables() {
    std::free(tt_table);
    std::free(eval_cache);
    tt_table = nullptr;
    eval_cache = nullptr;
}
