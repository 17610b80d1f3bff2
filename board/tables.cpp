#include "board/tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

TTEntry* tt_table = nullptr;
int tt_entry_count = TT_ENTRY_COUNT;
EvalCacheEntry* eval_cache = nullptr;
int eval_cache_entry_count = EVAL_CACHE_ENTRY_COUNT;

namespace {

void out_of_memory() {
    std::printf("Sin memoria suficiente para las hash.\n");
    std::exit(1);
}

}  // namespace

void allocate_tables() {
    if (!tt_table) {
        tt_table = static_cast<TTEntry*>(std::malloc(sizeof(TTEntry) * tt_entry_count));
        if (!tt_table) out_of_memory();
    }
    if (!eval_cache) {
        eval_cache = static_cast<EvalCacheEntry*>(
            std::malloc(sizeof(EvalCacheEntry) * EVAL_CACHE_ENTRY_COUNT));
        if (!eval_cache) out_of_memory();
    }
}

void clear_tables() {
    if (tt_table) std::memset(tt_table, 0, sizeof(TTEntry) * tt_entry_count);
    if (eval_cache) std::memset(eval_cache, 0, sizeof(EvalCacheEntry) * EVAL_CACHE_ENTRY_COUNT);
}

int resize_tt(int entries) {
    if (entries <= 0) return 0;
    if (tt_table && entries == tt_entry_count) return 1;
    void* fresh = std::calloc(static_cast<size_t>(entries), sizeof(TTEntry));
    if (!fresh) return 0;
    std::free(tt_table);
    tt_table = static_cast<TTEntry*>(fresh);
    tt_entry_count = entries;
    return 1;
}

void free_tables() {
    std::free(tt_table);
    std::free(eval_cache);
    tt_table = nullptr;
    eval_cache = nullptr;
}
