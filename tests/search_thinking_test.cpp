/*
 * Checks the text of the search's one-line report, in the console's form and the protocol's,
 * without running a search. The fixture writes a main line, node counts and a start time into the
 * globals the printers read, and line() captures what one printer puts out. Since the clock runs
 * on between elapsed() and the print, the expected values leave room for a few milliseconds more.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/board.h"
#include "frontend/report.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

// Console text starts by blanking 52 columns and returning to the first, so each expected console
// line carries this prefix.
const std::string CLEAR_LINE = std::string(52, ' ') + "\r";

class ThinkingLine : public ::testing::Test {
protected:
    // new_game() runs first, so that whatever it resets, the values set after it stand. The two
    // node counts are printed as one sum, 10 + 5 = 15.
    void SetUp() override {
        new_game();
        protocol = false;
        search_state.search_aborted = 0;
        search_state.nodes = 10;
        search_state.qnodes = 5;
        set_pv({{E2, E4}, {E7, E5}});
    }

    static void set_pv(std::initializer_list<MovePair> line) {
        int i = 0;
        for (const MovePair& m : line) tree.pv_table[0][i++] = m;
        // The {0, 0} pair ends the line; entries after it are not printed.
        tree.pv_table[0][i] = {0, 0};
    }
    static void elapsed(int ms) {
        // Moves the start back by `ms`. The subtraction is done unsigned, so a clock value below
        // `ms` wraps instead of overflowing.
        search_start_ms = static_cast<int>(static_cast<uint32_t>(clock_ms()) - static_cast<uint32_t>(ms));
    }
    // The console's line, or the protocol's while `protocol` is set.
    std::string line(int depth, int score) const {
        CapturedOutput out;
        (protocol ? print_protocol_thinking : print_console_thinking)(depth, score);
        return out.text();
    }
    bool protocol = false;
};

TEST_F(ThinkingLine, AbortedSearchClearsTheProgressLineOrPrintsAnEmptyLine) {
    search_state.search_aborted = 1;
    EXPECT_EQ(line(7, 35), CLEAR_LINE);
    protocol = true;
    EXPECT_EQ(line(7, 35), "\n");
}

TEST_F(ThinkingLine, ProtocolLine) {
    protocol = true;
    // 2305 ms reads as 230 centiseconds, and the printing may take up to 94 ms before the third
    // figure would change.
    elapsed(2305);
    const std::string text = line(7, 35);
    // The centiseconds may gain one while the line is printed: 230..239.
    ASSERT_EQ(text.size(), std::string("7 35 230 15    e2-e4 e7-e5 \n").size()) << text;
    EXPECT_EQ(text.substr(0, 7), "7 35 23") << text;
    EXPECT_TRUE(text[7] >= '0' && text[7] <= '9') << text;
    EXPECT_EQ(text.substr(8), " 15    e2-e4 e7-e5 \n") << text;
}

// The rate divides by whole seconds: 3000 nodes in 12400 ms give 3000 / 12 = 250. A few
// milliseconds of delay therefore change nothing.
TEST_F(ThinkingLine, ConsoleLines) {
    struct Case {
        int elapsed_ms, score, nodes, qnodes;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {1000, 0, 10, 5, " 7)   0: 1   0.00      15 n/s  e2-e4 e7-e5 \n"},
        {12400, 5, 1000, 2000, " 7)   0:12   0.05     250 n/s  e2-e4 e7-e5 \n"},
        {75200, 0, 5000, 2500, " 7)   1:15   0.00     100 n/s  e2-e4 e7-e5 \n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        search_state.nodes = c.nodes;
        search_state.qnodes = c.qnodes;
        elapsed(c.elapsed_ms);
        EXPECT_EQ(line(7, c.score), CLEAR_LINE + c.expected);
    }
}

TEST_F(ThinkingLine, UnderOneSecondTheRateComesFromTheMilliseconds) {
    // the clock runs on while the line is printed: the rate may come from a
    // few milliseconds more
    struct Case {
        int elapsed_ms, score;
        const char* score_text;
    };
    const Case cases[] = {{300, 35, "0.35"}, {300, -1234, "-12.34"}, {950, 0, "0.00"}};
    search_state.nodes = 400000;
    search_state.qnodes = 600000;
    for (const Case& c : cases) {
        elapsed(c.elapsed_ms);
        const std::string text = line(7, c.score);
        int depth = 0, minutes = -1, seconds = -1, rate = 0, used = 0;
        char score[16];
        // %n is not counted in sscanf's result, hence 5; it stores the offset where the moves
        // begin.
        ASSERT_EQ(std::sscanf(text.c_str() + CLEAR_LINE.size(), "%d) %d:%d %15s %d n/s  %n", &depth, &minutes, &seconds,
                              score, &rate, &used),
                  5)
            << text;
        EXPECT_EQ(std::string(score), c.score_text) << text;
        EXPECT_EQ(minutes * 60 + seconds, 0) << text;
        EXPECT_LE(rate, 1000000LL * 1000 / c.elapsed_ms) << text;
        // At 300 ms the rate must lie between 1000000000 / 340 = 2941176 and 1000000000 / 300 =
        // 3333333.
        EXPECT_GE(rate, 1000000LL * 1000 / (c.elapsed_ms + 40)) << text;
        EXPECT_EQ(text.substr(CLEAR_LINE.size() + used), "e2-e4 e7-e5 \n") << text;
    }
}

TEST_F(ThinkingLine, LongLineIsCut) {
    // 15 moves: the protocol shows 12 of them, the console 8
    MovePair moves[15];
    for (int i = 0; i < 15; ++i) moves[i] = {A2 + i % 8, A3 + i % 8};
    for (int i = 0; i < 15; ++i) tree.pv_table[0][i] = moves[i];
    tree.pv_table[0][15] = {0, 0};
    elapsed(0);
    // Each move prints one dash, and score 0 adds no minus sign, so dashes count moves.
    const auto count_moves = [](const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '-')); };
    const std::string console = line(6, 0);
    EXPECT_EQ(count_moves(console.substr(console.find("n/s"))), 8);
    protocol = true;
    EXPECT_EQ(count_moves(line(6, 0)), 12);
}

}   // namespace
