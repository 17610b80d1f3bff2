#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "board/board.h"
#include "board/settings.h"
#include "search/timing.h"
#include "frontend/report.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "tests/search_helpers.h"

namespace {

const std::string CLEAR_LINE = std::string(52, ' ') + "\r";

class ThinkingLine : public ::testing::Test {
protected:
    void SetUp() override {
        new_game();
        protocol_mode = 0;
        search_aborted = 0;
        nodes = 10;
        qnodes = 5;
        set_pv({{E2, E4}, {E7, E5}});
    }
    void TearDown() override { protocol_mode = 0; }

    static void set_pv(std::initializer_list<MovePair> line) {
        int i = 0;
        for (const MovePair& m : line) pv_table[0][i++] = m;
        pv_table[0][i] = {0, 0};
    }
    static void elapsed(int ms) {
        search_start_ms = static_cast<int>(static_cast<uint32_t>(clock_ms()) - static_cast<uint32_t>(ms));
    }
    static std::string line(int depth, int score) {
        CapturedOutput out;
        print_thinking(depth, score);
        return out.text();
    }
};

TEST_F(ThinkingLine, AbortedSearchPrintsAnEmptyLine) {
    search_aborted = 1;
    EXPECT_EQ(line(7, 35), "\n");
    protocol_mode = 1;
    EXPECT_EQ(line(7, 35), "\n");
}

TEST_F(ThinkingLine, ProtocolLine) {
    protocol_mode = 1;
    elapsed(2305);
    const std::string text = line(7, 35);
    // The centiseconds may gain one while the line is printed: 230..239.
    ASSERT_EQ(text.size(), std::string("7 35 230 15    e2-e4 e7-e5 \n").size()) << text;
    EXPECT_EQ(text.substr(0, 7), "7 35 23") << text;
    EXPECT_TRUE(text[7] >= '0' && text[7] <= '9') << text;
    EXPECT_EQ(text.substr(8), " 15    e2-e4 e7-e5 \n") << text;
}

TEST_F(ThinkingLine, ConsoleLines) {
    struct Case {
        int elapsed_ms, score, nodes, qnodes;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        // under a second: 0:0 and the total divided by the full-width count
        {300, 35, 10, 5, " 7)   0: 0   0.35       1 n/s  e2-e4 e7-e5 \n"},
        {300, -1234, 10, 5, " 7)   0: 0  -12.34       1 n/s  e2-e4 e7-e5 \n"},
        {12400, 5, 1000, 2000, " 7)   0:12   0.05     250 n/s  e2-e4 e7-e5 \n"},
        {75200, 0, 5000, 2500, " 7)   1:15   0.00     100 n/s  e2-e4 e7-e5 \n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        nodes = c.nodes;
        qnodes = c.qnodes;
        elapsed(c.elapsed_ms);
        EXPECT_EQ(line(7, c.score), CLEAR_LINE + c.expected);
    }
}

TEST_F(ThinkingLine, LongLineIsCut) {
    // 15 moves: the protocol shows 12 of them, the console 8
    MovePair moves[15];
    for (int i = 0; i < 15; ++i) moves[i] = {A2 + i % 8, A3 + i % 8};
    for (int i = 0; i < 15; ++i) pv_table[0][i] = moves[i];
    pv_table[0][15] = {0, 0};
    elapsed(0);
    const auto count_moves = [](const std::string& s) {
        return static_cast<int>(std::count(s.begin(), s.end(), '-'));
    };
    const std::string console = line(6, 0);
    EXPECT_EQ(count_moves(console.substr(console.find("n/s"))), 8);
    protocol_mode = 1;
    EXPECT_EQ(count_moves(line(6, 0)), 12);
}

}  // namespace
