#include "search/threads.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "board/position.h"
#include "board/tables.h"
#include "search/search_state.h"
#include "search/think.h"

namespace {

struct Helper {
    std::thread thread;
    int index = 0;
    int seen_generation = 0;              // the last search it took part in
    bool quit = false;                    // under the pool's mutex
    std::atomic<int64_t> node_total{0};   // nodes + qnodes, reported at every poll
    IterationResult result{};             // under the pool's mutex
};

// The pool is never destroyed: helpers may still wait on it while the
// process exits.
struct Pool {
    std::mutex mutex;
    std::condition_variable wake;   // a search starts, or helpers are to quit
    std::condition_variable idle;   // the last busy helper has stopped
    int generation = 0;             // counts the searches started
    int busy = 0;                   // helpers still searching
    std::atomic<int> stop{0};
    std::atomic<int> helper_ended{0};   // a helper's search has ended with a completed iteration
    Position root;                      // written only while every helper is idle
    Helper* helpers[MAX_SEARCH_THREADS] = {};
    int count = 1;   // threads, the main one included
};

Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

PER_THREAD Helper* own_helper = nullptr;

int64_t node_count_of_thread() {
    return int64_t{static_cast<unsigned>(search_state.nodes)} + static_cast<unsigned>(search_state.qnodes);
}

// The helper's own evaluation cache, cleared whenever the main thread has
// cleared the shared tables since this helper last searched.
void refresh_eval_cache(int& seen_clears) {
    if (!eval_cache) {
        eval_cache = static_cast<EvalCacheEntry*>(std::calloc(EVAL_CACHE_ENTRY_COUNT, EVAL_CACHE_SLOT_BYTES));
        if (!eval_cache) std::abort();
        seen_clears = table_clears;
        return;
    }
    if (seen_clears == table_clears) return;
    clear_eval_cache();
    seen_clears = table_clears;
}

void helper_loop(Helper* self) {
    Pool& p = pool();
    search_state.thread_index = self->index;
    own_helper = self;
    int seen_clears = -1;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.wake.wait(lock, [&] { return self->quit || p.generation != self->seen_generation; });
            if (self->quit) break;
            self->seen_generation = p.generation;
        }
        refresh_eval_cache(seen_clears);
        take_up_position(p.root);
        helper_think();
        self->node_total.store(node_count_of_thread(), std::memory_order_relaxed);
        std::lock_guard<std::mutex> lock(p.mutex);
        if (--p.busy == 0) p.idle.notify_all();
    }
    std::free(eval_cache);
    eval_cache = nullptr;
}

}   // namespace

int hardware_threads() {
    const unsigned n = std::thread::hardware_concurrency();
    if (n == 0) return 1;
    return n > MAX_SEARCH_THREADS ? MAX_SEARCH_THREADS : static_cast<int>(n);
}

int search_threads() { return pool().count; }

void set_search_threads(int count) {
    Pool& p = pool();
    if (count < 1) count = 1;
    if (count > MAX_SEARCH_THREADS) count = MAX_SEARCH_THREADS;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        for (int i = count; i < p.count; ++i) p.helpers[i]->quit = true;
    }
    p.wake.notify_all();
    for (int i = count; i < p.count; ++i) {
        p.helpers[i]->thread.join();
        delete p.helpers[i];
        p.helpers[i] = nullptr;
    }
    for (int i = p.count; i < count; ++i) {
        Helper* h = new Helper;
        h->index = i;
        h->seen_generation = p.generation;   // no search runs now: it waits for the next
        p.helpers[i] = h;
        h->thread = std::thread(helper_loop, h);
    }
    p.count = count;
    // what the last search's helpers left must not end a search without them
    p.stop.store(0, std::memory_order_relaxed);
    p.helper_ended.store(0, std::memory_order_relaxed);
}

void start_helpers() {
    Pool& p = pool();
    if (p.count == 1) return;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.root = pos;
        p.stop.store(0, std::memory_order_relaxed);
        p.helper_ended.store(0, std::memory_order_relaxed);
        for (int i = 1; i < p.count; ++i) {
            p.helpers[i]->node_total.store(0, std::memory_order_relaxed);
            p.helpers[i]->result.depth = 0;
        }
        p.busy = p.count - 1;
        ++p.generation;
    }
    p.wake.notify_all();
}

void signal_helpers_stop() { pool().stop.store(1, std::memory_order_relaxed); }

void wait_for_helpers() {
    Pool& p = pool();
    if (p.count == 1) return;
    signal_helpers_stop();
    std::unique_lock<std::mutex> lock(p.mutex);
    p.idle.wait(lock, [&] { return p.busy == 0; });
}

int helper_told_to_stop() {
    // only helpers ask; the test keeps GCC's link-time analysis from seeing the main thread's null
    if (own_helper) own_helper->node_total.store(node_count_of_thread(), std::memory_order_relaxed);
    return pool().stop.load(std::memory_order_relaxed);
}

void publish_iteration(const IterationResult& result, int last) {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        own_helper->result = result;
    }
    if (last) p.helper_ended.store(1, std::memory_order_relaxed);
}

int helper_search_ended() { return pool().helper_ended.load(std::memory_order_relaxed); }

IterationResult deepest_helper_iteration() {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    IterationResult deepest{};
    for (int i = 1; i < p.count; ++i)
        if (p.helpers[i]->result.depth > deepest.depth) deepest = p.helpers[i]->result;
    return deepest;
}

int64_t all_threads_node_total() {
    Pool& p = pool();
    int64_t total = node_count_of_thread();
    for (int i = 1; i < p.count; ++i) total += p.helpers[i]->node_total.load(std::memory_order_relaxed);
    return total;
}
