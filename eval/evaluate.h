// The static evaluation: lazy exit, cache, endgame and middlegame regimes.
#pragma once
#include <cstdint>

#include "board/tables.h"
#include "board/types.h"
#include "eval/scratch.h"

constexpr int EVAL_CACHE_MISS = -32000;

// One slot of the evaluation cache (board/tables.h keeps the memory).
struct EvalCacheEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score;
    int32_t side;   // 0 in a cleared entry
};
static_assert(sizeof(EvalCacheEntry) == EVAL_CACHE_SLOT_BYTES, "four slots to a cache line");

// The evaluation's counters are fields of its record (eval/scratch.h).

// Score of the position from the side to move's view; alpha and beta are
// the caller's window.
int evaluate(int alpha, int beta);
int eval_cache_probe(int side);
void eval_cache_store(int score, int side);
// Starts loading the cache slot of `key` (the slot of the default-sized cache).
ALWAYS_INLINE void eval_cache_prefetch(HashKey key) {
    if (eval_cache) prefetch_slot(&eval_cache[key.low & (EVAL_CACHE_ENTRY_COUNT - 1)]);
}

// A colour has sufficient material to win: a pawn, or at least a rook's
// worth of pieces that is not two knights.
int sufficient_material(int side);

// The same evaluation, recording the path it took and every term it added,
// for the developer tool. It counts and caches exactly as evaluate does.
constexpr int EVAL_TRACE_ITEMS = 96;

struct EvalTraceItem {
    int side;           // WHITE or BLACK: the sum it went into
    const char* name;   // "pawn", "knight", ..., "development", "shelter", an adjustment
    int square;         // the man's square, 0 for the other terms
    int value;
};

struct EvalTrace {
    const char* path;     // "lazy", "cache", "insufficient material", an endgame evaluator,
                          // "full endgame", "full middlegame"
    int material_start;   // material balance, side to move's view
    int material_final;   // after the endgame halving or quartering
    int white_sum, black_sum;
    int score;
    int count;
    EvalTraceItem items[EVAL_TRACE_ITEMS];
};

int evaluate_traced(int alpha, int beta, EvalTrace& trace);
