// The bench: a fixed list of positions, each searched to a fixed depth with
// cleared tables, no time limit and the ordering state of a fresh program.
// Its node total is the engine's search signature: it changes only when the
// search or the evaluation changes. The bench tool and the engine's own
// "bench" command share it.
#pragma once
#include <cstdint>

constexpr int BENCH_DEFAULT_DEPTH = 8;

extern const char* const BENCH_POSITIONS[];
extern const int BENCH_POSITION_COUNT;

struct BenchResult {
    int nodes;
    int qnodes;
    int64_t all;   // nodes and quiescence nodes of all threads
    int64_t ms;
};

// Sets `fen` up as "setboard" does and searches it as GO does, to
// max_depth `depth` within `budget_ms`, through the search output in force.
BenchResult search_bench_position(const char* fen, int depth, int budget_ms);

// "bench [DEPTH]" typed in the engine: the bench positions, quietly and on
// one thread, a line for each led by `prefix`, then "N nodes M nps" (the
// bench tool's node and speed totals). Afterwards the game, the settings,
// the game's limits and the threads are as before; the hash tables are
// cleared.
void run_bench_command(const char* args, const char* prefix);
