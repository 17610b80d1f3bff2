// The helper threads of a parallel search. Every thread searches the same
// root with its own position, stacks and ordering tables; they meet only in
// the shared transposition table. The main thread (the one that calls think)
// decides the move; helpers wait, blocked, between searches.
#pragma once
#include <cstdint>

#include "board/types.h"
#include "search/ordering.h"
#include "search/search_state.h"

constexpr int MAX_SEARCH_THREADS = 64;

// Threads that search, the main one included: 1 (the default) to
// MAX_SEARCH_THREADS. Only between searches.
void set_search_threads(int count);
int search_threads();
// The hardware threads of the machine, at most MAX_SEARCH_THREADS.
int hardware_threads();

// Main thread: the helpers take up its position and search it.
void start_helpers();
// Main thread: the helpers are told to stop (they stop within one poll).
void signal_helpers_stop();
// Main thread: returns once every helper has stopped.
void wait_for_helpers();

// An iteration a helper has searched to its end: its depth, best score,
// best move and the line that move leads (as pv_table row 0).
struct IterationResult {
    int depth;
    int score;
    Move move;
    RootLine line;
};

// Helper: the iteration it has just completed; `last` when its search ends
// with it (the deepest iteration, or a root rule that ends iterating).
void publish_iteration(const IterationResult& result, int last);
// Main thread: 1 once a helper has ended its search with a completed
// iteration; the main thread then has nothing to wait for.
int helper_search_ended();
// Main thread: the deepest iteration a helper has completed in this search
// (depth 0 when none has).
IterationResult deepest_helper_iteration();

// A helper's time test: 1 once the main thread has told it to stop.
int helper_told_to_stop();
// Nodes and quiescence nodes of all threads of the current search, as far
// as the helpers have reported them (they report at every poll).
int64_t all_threads_node_total();
