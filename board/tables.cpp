#include "board/tables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/platform.h"

TTEntry* tt_table = nullptr;
int tt_entry_count = TT_ENTRY_COUNT;
PER_THREAD EvalCacheEntry* eval_cache = nullptr;
std::atomic<bool> tables_written{false};
int table_clears = 0;

namespace {

constexpr size_t EVAL_CACHE_BYTES = EVAL_CACHE_SLOT_BYTES * EVAL_CACHE_ENTRY_COUNT;

// How each table was obtained, so that it goes back the same way.
bool tt_mapped = false;
bool eval_cache_mapped = false;

void out_of_memory() {
    std::printf("Sin memoria suficiente para las hash.\n");
    std::exit(1);
}

// Every page of a fresh mapping is written once (with the zero it already
// holds), so that the system finds and clears the pages now and not in
// the middle of the first search, where a fault can take tens of ms.
void touch_pages(volatile char* p, size_t length) {
    constexpr size_t SMALL_PAGE = 4096;
    for (size_t i = 0; i < length; i += SMALL_PAGE) p[i] = 0;
}

// Zeroed memory on large pages where the system has them (board/platform.h),
// every page taken now; nullptr when the mapping fails.
void* map_touched(size_t bytes) {
    void* p = map_table(bytes);
    if (p) touch_pages(static_cast<volatile char*>(p), bytes);
    return p;
}

// A zeroed table: mapped on huge pages, or from the heap when that fails;
// nullptr when neither has the memory.
void* try_obtain(size_t bytes, bool& mapped) {
    void* p = map_touched(bytes);
    mapped = p != nullptr;
    if (!p) p = std::calloc(1, bytes);
    return p;
}

void* obtain(size_t bytes, bool& mapped) {
    void* p = try_obtain(bytes, mapped);
    if (!p) out_of_memory();
    return p;
}

size_t tt_bytes() { return TT_SLOT_BYTES * static_cast<size_t>(tt_entry_count); }

void release(void* p, size_t bytes, bool mapped) {
    if (!p) return;
    if (mapped)
        unmap_table(p, bytes);
    else
        std::free(p);
}

}   // namespace

void allocate_tables() {
    if (!tt_table) tt_table = static_cast<TTEntry*>(obtain(tt_bytes(), tt_mapped));
    if (!eval_cache) eval_cache = static_cast<EvalCacheEntry*>(obtain(EVAL_CACHE_BYTES, eval_cache_mapped));
}

void clear_tables(TableClear how) {
    if (how == TableClear::IF_WRITTEN && !tables_written) return;
    if (tt_table) std::memset(tt_table, 0, tt_bytes());
    clear_eval_cache();
    tables_written = false;
    ++table_clears;
}

void clear_eval_cache() {
    if (eval_cache) std::memset(eval_cache, 0, EVAL_CACHE_BYTES);
}

void free_transposition_table() {
    release(tt_table, tt_bytes(), tt_mapped);
    tt_table = nullptr;
}

int resize_tt(int entries) {
    if (entries <= 0) return 0;
    if (tt_table && entries == tt_entry_count) return 1;
    bool mapped;
    void* fresh = try_obtain(TT_SLOT_BYTES * static_cast<size_t>(entries), mapped);
    if (!fresh) return 0;
    free_transposition_table();
    tt_table = static_cast<TTEntry*>(fresh);
    tt_mapped = mapped;
    tt_entry_count = entries;
    return 1;
}

void free_tables() {
    free_transposition_table();
    release(eval_cache, EVAL_CACHE_BYTES, eval_cache_mapped);
    eval_cache = nullptr;
}
