/*
 * Searches a fixed list of positions one after another and adds up their node counts and times.
 * run_bench_command copies the game, limits, settings, output hooks and thread count into `kept`,
 * installs a silent output and a poll that never stops the search, and runs the list on one
 * thread. Each position goes through search_bench_position, which sets it up, calls think and then
 * reads the counters the search left behind. The saved state goes back before the totals are
 * printed.
 */
#include "frontend/bench.h"

#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/game_limits.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/threads.h"
#include "search/timing.h"

// Openings, middlegames with tactics, and endgames of several kinds.
const char* const BENCH_POSITIONS[] = {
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
// The header declares the array without a size, so the count has to be taken here, where sizeof
// can see the whole list.
const int BENCH_POSITION_COUNT = sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0];

// Replaces the current position and leaves force_mode at 0, so a caller with a game to keep must
// save both first. Output hooks, input poll and thread count are used as the caller left them.
BenchResult search_bench_position(const char* fen, int depth, int budget_ms) {
    setup_from_fen(fen);
    force_mode = 0;
    const int start = clock_ms();
    think(search_limits(depth, budget_ms));
    // clock_ms wraps, so a plain subtraction could go wrong: from 2147483647 to -2147483648
    // clock_difference gives 1 ms.
    const int64_t ms = clock_difference(start, clock_ms());
    return BenchResult{search_state.nodes, search_state.qnodes, all_threads_node_total(), ms};
}

namespace {

constexpr int BENCH_DEPTH_LIMIT = 32;

void hear_nothing(int, int) {}
void hear_nothing_of(int) {}
void hear_nothing_more() {}
// Whatever its argument, the answer is to go on, so typed input cannot cut a search short and
// change its node count.
int never_stop(int) { return SEARCH_GOES_ON; }

// The initialisers are positional and must follow the member order of SearchOutput.
constexpr SearchOutput SILENT = {
    1,           hear_nothing, hear_nothing_of, hear_nothing_of, hear_nothing_of, hear_nothing_more, hear_nothing_of,
    hear_nothing};

// What the bench changes and puts back.
struct Kept {
    Position position;
    // Must match tree.pv_table in size, since both copies take their length from this array.
    MovePair pv[MAX_PLY][MAX_PLY + 1];
    SearchLimits limits;
    int force_mode, engine_side, test_suite_active, threads;
    SearchOutput output;
    int (*poll)(int);
};

// There is a single copy, so a second keep_state before restore_state would overwrite the game's
// state with the bench's.
Kept kept;

void keep_state() {
    kept.position = pos;
    std::memcpy(kept.pv, tree.pv_table, sizeof kept.pv);
    kept.limits = game_limits;
    kept.force_mode = force_mode;
    kept.engine_side = engine_side;
    kept.test_suite_active = test_suite_active;
    kept.threads = search_threads();
    kept.output = search_output;
    kept.poll = input_stops_search;
}

// Undoes keep_state field by field; a field added to Kept needs a line in both. The tables are
// cleared at the end because they still hold entries from the bench positions.
void restore_state() {
    take_up_position(kept.position);
    std::memcpy(tree.pv_table, kept.pv, sizeof kept.pv);
    game_limits = kept.limits;
    force_mode = kept.force_mode;
    engine_side = kept.engine_side;
    test_suite_active = kept.test_suite_active;
    set_search_threads(kept.threads);
    search_output = kept.output;
    input_stops_search = kept.poll;
    clear_tables();
}

// A depth of 1 .. BENCH_DEPTH_LIMIT, or the default when none is given.
int bench_depth(const char* args) {
    while (*args == ' ' || *args == '\t') ++args;
    long long depth = 0;
    // The argument must start with a digit to count as a depth, so "-3" or "x" gives the default
    // of 8.
    if (*args < '0' || *args > '9' || !read_decimal(args, BENCH_DEPTH_LIMIT, depth)) return BENCH_DEFAULT_DEPTH;
    return depth < 1 ? 1 : depth > BENCH_DEPTH_LIMIT ? BENCH_DEPTH_LIMIT : static_cast<int>(depth);
}

}   // namespace

void run_bench_command(const char* args, const char* prefix) {
    const int depth = bench_depth(args);
    keep_state();
    search_output = SILENT;
    input_stops_search = never_stop;
    // With one thread, the timing between threads cannot shift the node counts.
    set_search_threads(1);
    int64_t total_nodes = 0, total_all = 0, total_ms = 0;
    for (int i = 0; i < BENCH_POSITION_COUNT; ++i) {
        // Clears the lines left by the position before, so that they cannot influence this search.
        std::memset(tree.pv_table, 0, sizeof tree.pv_table);
        const BenchResult r = search_bench_position(BENCH_POSITIONS[i], depth, UNLIMITED_MOVE_TIME);
        char move[6] = "none";
        // Square 0 is off the board and marks a missing move; the text then stays "none".
        if (think_move.from != 0) coordinate_text(think_move, move);
        std::printf("%s%2d  nodes %9d  qnodes %9d  time %6ld ms  move %s\n", prefix, i + 1, r.nodes, r.qnodes,
                    static_cast<long>(r.ms), move);
        std::fflush(stdout);
        total_nodes += r.nodes;
        total_all += r.all;
        total_ms += r.ms;
    }
    restore_state();
    // The speed counts quiescence nodes too, unlike the printed node total: 1200000 nodes in 1500
    // ms give 800000. A total of 0 ms is taken as 1 ms to avoid dividing by zero.
    const int64_t nps = total_ms > 0 ? total_all * 1000 / total_ms : total_all * 1000;
    std::printf("%ld nodes %ld nps\n", static_cast<long>(total_nodes), static_cast<long>(nps));
    std::fflush(stdout);
}
