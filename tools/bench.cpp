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

constexpr int DEFAULT_DEPTH = 8;

// Openings, middlegames with tactics, and endgames of several kinds.
constexpr const char* BENCH_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq -",
    "rnbqk2r/ppp1bppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq -",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R w KQkq -",
    "rnbqkb1r/pppppp1p/5np1/8/2PP4/2N5/PP2PPPP/R1BQKBNR b KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "2kr3r/pppq1ppp/2n1bn2/2b1p3/4P3/2NP1N2/PPPBBPPP/R2Q1RK1 w - -",
    "r1bqk2r/pppp1Npp/2n2n2/2b1p3/2B1P3/8/PPPP1PPP/RNBQK2R b KQkq -",
    "r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq -",
    "3r1rk1/pp3ppp/2p5/2b1n3/4P1q1/2N1BP2/PPPQ2PP/R3KB1R b KQ -",
    "r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP4/2NBPN2/PP3PPP/R2QK2R w KQ -",
    "2rq1rk1/pb2bppp/1pn1pn2/2pp4/3P4/1PNBPN2/PB3PPP/2RQ1RK1 w - -",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - -",
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -",
    "r5k1/pp3ppp/2p5/4q3/4P3/2Q5/PP3PPP/R5K1 b - -",
    "4r1k1/p4ppp/1p6/3n4/8/1P3N2/P4PPP/4R1K1 w - -",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -",
    "8/pp3pk1/2p3p1/8/2P5/1P4P1/P4PKP/8 w - -",
    "2r3k1/5ppp/8/8/8/8/5PPP/2R3K1 w - -",
    "1K1k4/1P6/8/8/8/8/r7/2R5 w - -",
    "8/8/4k3/8/8/4K3/4P3/8 w - -",
    "8/8/8/8/8/6k1/8/4K2R w K -",
    "8/2k5/8/8/8/8/3K4/3Q4 w - -",
    "8/5k2/8/8/8/3BKN2/8/8 w - -",
    "8/8/2k5/5q2/8/8/3QK3/8 w - -",
    "8/3k4/8/2rP4/8/3K4/8/4R3 w - -",
};
constexpr int BENCH_POSITION_COUNT = sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0];

struct Result {
    int nodes;
    int qnodes;
    int64_t all;   // nodes and quiescence nodes of all threads
    int64_t ms;
};

int threads = 1;

// Nothing typed, and no end of input, cuts a search short.
int no_input(int) { return SEARCH_GOES_ON; }

int64_t rate(int64_t count, int64_t ms) { return ms > 0 ? count * 1000 / ms : count * 1000; }

// Sets the position up and searches it as GO does: to `depth` at most,
// within `budget_ms`. With `quiet` the engine's own output is dropped.
Result run_search(const char* fen, int depth, int budget_ms, int quiet) {
    setup_from_fen(fen);
    force_mode = 0;
    int saved_stdout = -1;
    if (quiet) {
        std::fflush(stdout);
        saved_stdout = dup(STDOUT_FILENO);
        const int sink = open(NULL_DEVICE, O_WRONLY);
        dup2(sink, STDOUT_FILENO);
        close(sink);
    }
    const int start = clock_ms();
    think(search_limits(depth, budget_ms));
    const int64_t ms = clock_difference(start, clock_ms());
    if (quiet) {
        std::fflush(stdout);
        dup2(saved_stdout, STDOUT_FILENO);
        close(saved_stdout);
    }
    return Result{search_state.nodes, search_state.qnodes, all_threads_node_total(), ms};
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
    const Result r = run_search(fen, depth, budget_ms, 0);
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
        const Result r = run_search(BENCH_POSITIONS[i], depth, UNLIMITED_MOVE_TIME, 1);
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
    return run_list(depth < 0 ? DEFAULT_DEPTH : depth);
}
