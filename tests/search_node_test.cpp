#include <gtest/gtest.h>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "frontend/input.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/timing.h"
#include "search/tt.h"
#include "tests/search_helpers.h"

namespace {

// Direct calls of search at a node, from the shared fixture's quiet state.
class NodeSearch : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        quiet_search();
    }
    // A search whose time is already up: the clock is read, and the search
    // stops, at the node after the next `nodes_first` ones.
    static void stop_on_time_after(int nodes_first) {
        active_limits.time.budget_ms = 0;
        search_state.first_root_move = 1;
        search_state.iteration_depth = 2;
        input_stops_search = console_stops_search;
        stop_request = SEARCH_GOES_ON;
        search_state.poll_count = POLL_MASK - nodes_first;
    }
};

TEST_F(NodeSearch, MateAndStalemateScores) {
    struct Case {
        const char* fen;
        int at_ply, score;
    };
    // clang-format off
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - -", 3, -31996},   // checkmated at ply 3
        {"k7/1Q6/1K6/8/8/8/8/8 b - -", 1, -31998},
        {"k7/8/1Q6/8/8/8/8/7K b - -", 3, 0},         // stalemate
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        position(c.fen, c.at_ply);
        EXPECT_EQ(search(-MATE, MATE, 1, 1, IN_CHECK_UNKNOWN), c.score);
    }
}

TEST_F(NodeSearch, MateDistanceWindowAtPly4) {
    position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4);
    // (-32000, 32000) becomes (-31996, 31995): windows beyond it end at once
    EXPECT_EQ(search(31995, MATE, 3, 1, 0), 31995);
    EXPECT_EQ(search(-MATE, -31996, 3, 1, 0), -31996);
    EXPECT_EQ(search_state.tt_probes, 0);
    EXPECT_EQ(search_state.nodes, 2);
}

TEST_F(NodeSearch, RepeatedPositionIsADrawBeforeTheTableIsAsked) {
    // white is a queen up, but the position has occurred before
    position("4k3/8/8/8/8/8/8/3QK1N1 w - -");
    play_in_game(G1, F3);
    play_in_game(E8, D8);
    play_in_game(F3, G1);
    play_in_game(D8, E8);
    EXPECT_EQ(search(-MATE, MATE, 4, 1, IN_CHECK_UNKNOWN), 0);
    EXPECT_EQ(search_state.tt_probes, 0);
    play_in_game(D1, D2);   // a new position: black is a queen down again
    EXPECT_LT(search(-MATE, MATE, 2, 1, IN_CHECK_UNKNOWN), -500);
}

TEST_F(NodeSearch, FiftyMoveRule) {
    position("4k3/8/8/8/8/8/3r4/3QK3 w - -");
    pos.fifty_move_counter = 100;
    EXPECT_EQ(search(-MATE, MATE, 3, 1, IN_CHECK_UNKNOWN), 0);
    EXPECT_EQ(search_state.tt_probes, 0);
    pos.fifty_move_counter = 99;   // a capture starts the count again
    EXPECT_GT(search(-MATE, MATE, 3, 1, IN_CHECK_UNKNOWN), 500);
}

TEST_F(NodeSearch, UpperBoundEntryLowersBeta) {
    position("4k3/8/8/8/8/8/8/R3K3 w - -", 1);
    // an upper bound of 0 inside the window (-2000, 2000): the node's beta
    // becomes 0, so the rook-up position fails high instead of being exact
    tt_store(0, 0, 1, 2, MovePair{0, 0});
    search_state.tt_stores = 0;
    const int v = search(-2000, 2000, 2, 1, IN_CHECK_UNKNOWN);
    EXPECT_GE(v, 0);
    int score;
    MovePair move;
    EXPECT_EQ(tt_probe(2, score, move), BOUND_LOWER);
    EXPECT_EQ(score, v);
}

TEST_F(NodeSearch, TableCutoffsAreCorrectedForTheNodesPly) {
    // a mate in one found at ply 1 and read back at ply 3
    position("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", 1);
    const int v = search(-MATE, MATE, 2, 1, IN_CHECK_UNKNOWN);
    EXPECT_EQ(v, MATE - 1 - 2);   // mated at ply 2
    tree.ply = 3;
    tree.ply_start[3] = 0;
    search_state.tt_probes = 0;
    EXPECT_EQ(search(-MATE, MATE, 2, 1, IN_CHECK_UNKNOWN), MATE - 1 - 4);
    EXPECT_EQ(search_state.tt_probes, 1);
}

TEST_F(NodeSearch, AbortReturnsBetaAndStoresNothing) {
    position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 1);
    stop_on_time_after(0);   // the next node reads the clock
    EXPECT_EQ(search(-100, 100, 5, 1, IN_CHECK_UNKNOWN), 100);
    EXPECT_EQ(search_state.search_aborted, 1);
    EXPECT_EQ(search_state.tt_stores, 0);
}

// A stop met inside the internal deepening of a line of principal-variation
// nodes ends each of them at once: none goes on to search its moves.
TEST_F(NodeSearch, StopInsideInternalDeepeningEndsTheLine) {
    position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 1);
    stop_on_time_after(4);   // nodes at depth 12, 10, 8 and 6 deepen internally; the fifth reads the clock
    EXPECT_EQ(search(-100, 100, 12, 1, IN_CHECK_UNKNOWN), 100);
    EXPECT_EQ(search_state.search_aborted, 1);
    EXPECT_EQ(search_state.nodes, 5);
    EXPECT_EQ(search_state.qnodes, 0);
}

TEST_F(NodeSearch, CutoffLessonsForTheOrderingTables) {
    struct Case {
        int captured, promotion, score;
        int killer, mate_killer;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 50, 1, 0},
        {0, KNIGHT, 50, 1, 0},        // an under-promotion is a killer
        {KNIGHT, 0, 50, 0, 0},        // captures never are
        {0, QUEEN, 50, 0, 0},         // nor queen promotions
        {0, 0, 31950, 0, 1},          // a mate score updates only the mate killer
        {ROOK, 0, -31950, 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.captured << " " << c.promotion << " " << c.score);
        tree.ply = 3;
        tree.killer1[3] = {A2, A3};
        tree.killer2[3] = {B2, B3};
        tree.mate_killer[3] = {0, 0};
        Move m{};
        m.from = G1;
        m.to = F3;
        m.captured = c.captured;
        m.promotion = c.promotion;
        remember_cutoff(m, c.score);
        EXPECT_EQ(tree.killer1[3].from, c.killer ? G1 : A2);
        EXPECT_EQ(tree.killer2[3].from, c.killer ? A2 : B2);
        EXPECT_EQ(tree.mate_killer[3].from, c.mate_killer ? G1 : 0);
    }
}

TEST_F(NodeSearch, HistoryGrowsWithDepthBelowItsCeiling) {
    struct Case {
        int before, depth, after, max_after;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, 0, 0},             // nothing below depth 4
        {0, 4, 1, 1},
        {10, 13, 13, 13},
        {79998, 4, 79999, 79999},
        {79999, 4, 79999, 0},     // no longer raised, history_max untouched
        {79997, 12, 79997, 0},
    };
    // clang-format on
    Move m{};
    m.from = G1;
    m.to = F3;
    int& h = tree.history_table[history_index(KNIGHT, G1, F3)];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " depth " << c.depth);
        h = c.before;
        tree.history_max = 0;
        reward_history(m, c.depth);
        EXPECT_EQ(h, c.after);
        EXPECT_EQ(tree.history_max, c.max_after);
    }
    h = 0;
}

TEST_F(NodeSearch, DepthLimitChosenByTheUser) {
    position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 3);
    active_limits.depth = 3;   // a node at ply 3 is past the limit: only the quiescence search runs
    const int v = search(-MATE, MATE, 4, 1, IN_CHECK_UNKNOWN);
    EXPECT_EQ(search_state.nodes, 1);
    EXPECT_EQ(search_state.tt_probes, 0);
    search_state.nodes = search_state.qnodes = 0;
    EXPECT_EQ(quiesce(-MATE, MATE, 4), v);
    EXPECT_EQ(search_state.nodes, 0);
}

// Long lines of checks and captures near the end of the tables: the depth
// guard keeps every ply-indexed table within its bounds (the sanitizer
// build reports any access past them), whatever the depth limit says.
TEST_F(NodeSearch, DeepLinesStayInsideThePlyTables) {
    const char* positions[] = {
        "6k1/5ppp/8/8/8/8/qq3PPP/QQ4K1 w - -",
        "k7/8/8/8/8/5qq1/3QQ3/7K w - -",
        "3qk3/3r4/8/8/8/8/3R4/3QK3 w - -",
        "K7/8/8/3q4/8/8/4Q3/7k w - -",
    };
    const int limits[] = {64, 100, 1000, 31, 12};
    for (int limit : limits) {
        for (const char* fen : positions) {
            SCOPED_TRACE(testing::Message() << fen << " depth limit " << limit);
            position(fen, 56);
            active_limits.depth = limit;
            search_state.iteration_depth = 60;
            const int v = search(-MATE, MATE, 10, 1, IN_CHECK_UNKNOWN);
            EXPECT_GE(v, -MATE);
            EXPECT_LE(v, MATE);
            EXPECT_EQ(tree.ply, 56);
        }
    }
}

}   // namespace
