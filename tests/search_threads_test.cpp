/*
 * Checks searching on several threads: a copied position must search alike on another thread, a
 * parallel search must play legal moves and end on time, and idle helpers must sleep. Tests set
 * the thread count, then the position, then think, and read think_move and the node counts
 * afterwards. The fixture goes back to one thread after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/position.h"
#include "board/settings.h"
#include "board/tables.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/threads.h"
#include "tests/search_helpers.h"

namespace {

// From a crowded middlegame down to a blocked pawn ending and a rook ending where White may still
// castle. Tests also pick entries by index, so the order matters.
constexpr const char* POSITIONS[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq -",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -",
    "8/8/8/8/8/6k1/8/4K2R w K -",
};

class SearchThreads : public SearchTest {
protected:
    void TearDown() override {
        set_search_threads(1);
        SearchTest::TearDown();
    }
    // Thinks as the console's GO does, quietly and with no key pressed.
    static void think_quietly(int depth, int budget) {
        PipedInput no_keys;
        CapturedOutput out;
        think(search_limits(depth, budget));
    }
    // Needs the position before the move, with tree.ply at 0. Generated moves may leave the king
    // attacked, so a match is made on the board and tested; it is unmade before the answer, which
    // leaves the position as it was.
    static bool is_legal(const Move& played) {
        generate_moves();
        for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i) {
            const Move& m = tree.move_stack[i];
            if (m.from != played.from || m.to != played.to || m.promotion != played.promotion) continue;
            make_move(i);
            const int legal = mover_king_safe();
            unmake_move();
            if (legal) return true;
        }
        return false;
    }
};

// A thread other than the one that owns the tables needs a cache of its own.
template <class Work> void on_new_thread(Work work) {
    // The cache is set before the work starts and the pointer cleared once it is freed, so nothing
    // is left dangling. Joining before the return keeps the caller's locals, captured by
    // reference, alive while the thread runs.
    std::thread t([&] {
        eval_cache = static_cast<EvalCacheEntry*>(std::calloc(EVAL_CACHE_ENTRY_COUNT, EVAL_CACHE_SLOT_BYTES));
        work();
        std::free(eval_cache);
        eval_cache = nullptr;
    });
    t.join();
}

struct Counts {
    int nodes, qnodes, score;
};

// Counts, abort flag and ply start afresh and the window is full, so two calls differ only through
// the position and what the tables hold.
Counts search_to_depth(int depth) {
    search_state.nodes = search_state.qnodes = 0;
    search_state.search_aborted = 0;
    tree.ply = 0;
    const int score = search(-MATE, MATE, depth, 1, IN_CHECK_UNKNOWN);
    return Counts{search_state.nodes, search_state.qnodes, score};
}

// A position copied to another thread searches exactly as it does where it
// came from: castling rights, en passant, the fifty-move count and the game
// record (a repetition) all travel with it.
TEST_F(SearchThreads, CopiedPositionSearchesTheSame) {
    // Written by the first thread and read by the second; the join between them orders the two, so
    // no lock is needed.
    static Position copy;
    Counts here{}, there{};
    on_new_thread([&] {
        setup_from_fen("r3k2r/pp3ppp/8/2pP4/8/8/PP3PPP/R3K2R w KQkq c6");
        // The kings step out and back: the pieces stand as at the start, but castling rights and
        // the en passant square are gone. A copy of the board alone would search differently.
        const Square line[][2] = {{E1, F1}, {E8, F8}, {F1, E1}, {F8, E8}};
        for (const auto& mv : line) {
            generate_moves();
            play_move(find_move(mv[0], mv[1]));
        }
        copy = pos;
        here = search_to_depth(5);
    });
    // Results stored by the first search would change the second one's node counts.
    clear_tables();
    on_new_thread([&] {
        take_up_position(copy);
        EXPECT_EQ(counts_difference(), "");
        there = search_to_depth(5);
    });
    EXPECT_GT(here.nodes, 0);
    EXPECT_EQ(there.nodes, here.nodes);
    EXPECT_EQ(there.qnodes, here.qnodes);
    EXPECT_EQ(there.score, here.score);
}

TEST_F(SearchThreads, ParallelSearchPlaysLegalMoves) {
    set_search_threads(4);
    int64_t helper_nodes = 0;
    for (const char* fen : POSITIONS) {
        SCOPED_TRACE(fen);
        setup_from_fen(fen);
        think_quietly(7, UNLIMITED_MOVE_TIME);
        ASSERT_NE(think_move.from, 0);
        // The total less this thread's own nodes is the helpers' share. It is summed over the
        // positions, so one where the helpers add nothing does not fail the test.
        helper_nodes += all_threads_node_total() - (search_state.nodes + search_state.qnodes);
        // think() leaves its move on the board with the ply at 0, so the ply is raised to where
        // making a move would have put it.
        tree.ply = 1;   // the played move is taken back
        unmake_move();
        EXPECT_TRUE(is_legal(think_move));
    }
    EXPECT_GT(helper_nodes, 0);
}

TEST_F(SearchThreads, HelpersStopWithTheMainThread) {
    set_search_threads(4);
    setup_from_fen(POSITIONS[1]);
    const auto start = std::chrono::steady_clock::now();
    // The depth limit is out of the way, so the 300 ms budget has to end the search; 5 seconds
    // leaves ample room for a slow machine.
    think_quietly(DEFAULT_MAX_DEPTH, 300);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_NE(think_move.from, 0);
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(SearchThreads, ThreadCountChangesBetweenSearches) {
    // The count goes down as well as up, with a search after each change.
    for (int count : {3, 1, 2, 4, 2}) {
        SCOPED_TRACE(count);
        set_search_threads(count);
        EXPECT_EQ(search_threads(), count);
        setup_from_fen(POSITIONS[0]);
        think_quietly(5, UNLIMITED_MOVE_TIME);
        EXPECT_NE(think_move.from, 0);
    }
    // Counts out of range are brought to the nearest bound.
    set_search_threads(0);
    EXPECT_EQ(search_threads(), 1);
    set_search_threads(MAX_SEARCH_THREADS + 1);
    EXPECT_EQ(search_threads(), MAX_SEARCH_THREADS);
}

// CPU time (clock ticks) the process's threads other than this one have used.
long other_threads_ticks() {
    long ticks = 0;
    const std::string self = std::to_string(gettid());
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return -1;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' || self == e->d_name) continue;
        std::ifstream stat(std::string("/proc/self/task/") + e->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The thread's name stands in parentheses and may itself hold spaces or a ')', so fields
        // are counted from the last one. Skipping two characters lands on field 3, where the loop
        // starts.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::atol(field.c_str());
            if (i == 15) stime = std::atol(field.c_str());
        }
        ticks += utime + stime;
    }
    closedir(dir);
    return ticks;
}

TEST_F(SearchThreads, IdleHelpersUseNoProcessorTime) {
    set_search_threads(4);
    setup_from_fen(POSITIONS[0]);
    think_quietly(6, UNLIMITED_MOVE_TIME);
    const long before = other_threads_ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long after = other_threads_ticks();
    ASSERT_GE(before, 0);
    // Three helpers busy for half a second at 100 ticks a second make 3 * 50 = 150; the 10 allowed
    // cover a helper still settling down.
    EXPECT_LE(after - before, 10);   // three busy helpers would use about 150 ticks
}

}   // namespace
