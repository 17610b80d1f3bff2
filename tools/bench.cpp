// bench: the search signature and speed. Searches a fixed list of positions
// to a fixed depth, each with cleared tables and no time limit, quietly, and
// prints nodes, quiescence nodes, time and nodes per second per position and
// in total. The total node count changes only when the search or the
// evaluation changes.
//
//   bench [--depth N] [--threads N]
//   bench --fen "FEN" [--depth N] [--movetime MS] [--threads N]   (depth 64 unless given)
//
// With --threads N (default 1) the searches run on N threads; the nodes and
// quiescence nodes shown are the main thread's, and each line ends with the
// nodes and quiescence nodes of all threads together ("all N"). With more
// than one thread the counts differ from run to run.
//
// With --fen it searches that one position as the console's GO does right
// after the position was set up, printing what GO prints, and ends with the
// line "nodes N qnodes Q score S move M".
#include "frontend/bench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "board/board.h"
#include "board/platform.h"
#include "board/settings.h"
#include "frontend/movetext.h"
#include "frontend/platform_io.h"
#include "frontend/setup.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/threads.h"
#include "search/timing.h"

namespace {

int threads = 1;

// Nothing typed, and no end of input, cuts a search short.
int no_input(int) { return SEARCH_GOES_ON; }

int64_t rate(int64_t count, int64_t ms) { return ms > 0 ? count * 1000 / ms : count * 1000; }

// Sets the position up and searches it as GO does: to `depth` at most,
// within `budget_ms`. With `quiet` the engine's own output is dropped.
BenchResult run_search(const char* fen, int depth, int budget_ms, int quiet) {
    int saved_stdout = -1;
    if (quiet) {
        std::fflush(stdout);
        saved_stdout = dup(STDOUT_FILENO);
        const int sink = open(NULL_DEVICE, O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(sink);
    }
    const BenchResult r = search_bench_position(fen, depth, budget_ms);
    if (quiet) {
        std::fflush(stdout);
        dup2(saved_stdout, STDOUT_FILENO);
        close(saved_stdout);
    }
    return r;
}

void print_coordinate_move(const Move& m) {
    if (m.from == 0) {
        std::printf("none");
        return;
    }
    char text[6];
    std::printf("%s", coordinate_text(m, text));
}

int run_one(const char* fen, int depth, int budget_ms) {
    const BenchResult r = run_search(fen, depth, budget_ms, 0);
    std::printf("\nnodes %d qnodes %d score %d move ", r.nodes, r.qnodes, think_score);
    print_coordinate_move(think_move);
    if (threads > 1) std::printf(" all %ld", static_cast<long>(r.all));
    std::printf("\n");
    return 0;
}

int run_list(int depth) {
    int64_t total_nodes = 0, total_qnodes = 0, total_all = 0, total_ms = 0;
    for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
        // each position starts from the same ordering state as a fresh program
        std::memset(tree.pv_table, 0, sizeof tree.pv_table);
        const BenchResult r = run_search(BENCH_POSITIONS[i], depth, UNLIMITED_MOVE_TIME, 1);
        std::printf("%2d  nodes %9d  qnodes %9d  time %6ld ms  nps %8ld  move ", i + 1, r.nodes, r.qnodes,
                    static_cast<long>(r.ms), static_cast<long>(rate(r.all, r.ms)));
        print_coordinate_move(think_move);
        std::printf("  %s", BENCH_POSITIONS[i]);
        if (threads > 1) std::printf("  all %ld", static_cast<long>(r.all));
        std::printf("\n");
        total_nodes += r.nodes;
        total_qnodes += r.qnodes;
        total_all += r.all;
        total_ms += r.ms;
    }
    std::printf("total  depth %d  nodes %ld  qnodes %ld  time %ld ms  nps %ld", depth, static_cast<long>(total_nodes),
                static_cast<long>(total_qnodes), static_cast<long>(total_ms),
                static_cast<long>(rate(total_all, total_ms)));
    if (threads > 1) std::printf("  threads %d  all %ld", threads, static_cast<long>(total_all));
    std::printf("\n");
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench [--depth N] [--threads N] | bench --fen \"FEN\" [--depth N] [--movetime MS] "
                 "[--threads N]\n");
    return 2;
}

}   // namespace

int main(int argc, char** argv) {
    int depth = -1;
    int budget_ms = UNLIMITED_MOVE_TIME;
    const char* fen = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) return usage();
        if (std::strcmp(argv[i], "--depth") == 0)
            depth = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--fen") == 0)
            fen = argv[++i];
        else if (std::strcmp(argv[i], "--movetime") == 0)
            budget_ms = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = std::atoi(argv[++i]);
        else
            return usage();
    }
    input_stops_search = no_input;
    prepare_standard_output();
    if (threads < 1 || threads > MAX_SEARCH_THREADS) return usage();
    new_game();
    set_search_threads(threads);
    if (fen) return run_one(fen, depth < 0 ? DEFAULT_MAX_DEPTH : depth, budget_ms);
    return run_list(depth < 0 ? BENCH_DEFAULT_DEPTH : depth);
}
