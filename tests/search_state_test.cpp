#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include "board/board.h"
#include "board/settings.h"
#include "frontend/input.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

// A clock reading `ms` milliseconds before now (wrapping like the clock).
int clock_ago(int ms) { return static_cast<int>(static_cast<uint32_t>(clock_ms()) - static_cast<uint32_t>(ms)); }

void set_search_clock(int elapsed, int budget) {
    active_limits.time.budget_ms = budget;
    search_start_ms = clock_ago(elapsed);
    deadline_ms = static_cast<int>(static_cast<uint32_t>(search_start_ms) + static_cast<uint32_t>(budget));
}

// The console's input poll, in iteration 2 of a search without a clock
// limit.
class SearchStateTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        search_state.iteration_depth = 2;
        active_limits = search_limits(DEFAULT_MAX_DEPTH, DEFAULT_MOVE_TIME);
    }
};

TEST_F(SearchStateTest, UpdatePvPutsTheMoveBeforeTheDeeperLine) {
    tree.ply = 2;
    tree.pv_table[3][0] = {E2, E4};
    tree.pv_table[3][1] = {E7, E5};
    tree.pv_table[3][2] = {0, 0};
    tree.pv_table[2][3] = {A2, A3};   // stale pairs after the end stay unread
    tree.move_stack[0].from = G1;
    tree.move_stack[0].to = F3;
    update_pv(0);
    const MovePair expected[] = {{G1, F3}, {E2, E4}, {E7, E5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tree.pv_table[2][i].from, expected[i].from) << i;
        EXPECT_EQ(tree.pv_table[2][i].to, expected[i].to) << i;
    }
    EXPECT_EQ(tree.pv_table[2][3].from, 0);
}

TEST_F(SearchStateTest, UpdatePvNeverRunsPastItsRow) {
    tree.ply = 0;
    for (int i = 0; i <= MAX_PLY; ++i) tree.pv_table[1][i] = {E2, E4};   // no end mark at all
    tree.pv_table[2][0] = {D2, D4};
    tree.move_stack[0].from = G1;
    tree.move_stack[0].to = F3;
    update_pv(0);
    EXPECT_EQ(tree.pv_table[0][MAX_PLY].from, 0);
    EXPECT_EQ(tree.pv_table[1][0].from, E2);   // the next row is untouched
    EXPECT_EQ(tree.pv_table[2][0].from, D2);
}

TEST_F(SearchStateTest, TimeTestWithTheClockPastTheDeadline) {
    struct Case {
        int elapsed, budget, first_root, to_go, stop;
    };
    // clang-format off
    const Case cases[] = {
        {0, 5000, 1, 20, 0},
        {1500, 1000, 1, 20, 1},    // the first root move is being searched
        {1500, 1000, 0, 4, 1},     // the time control is close
        {1500, 1000, 0, 10, 0},    // a later root move may use twice the budget
        {2500, 1000, 0, 10, 1},
        {100, 0, 0, 10, 1},        // budget 0
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsed << " budget " << c.budget << " first "
                                        << c.first_root << " to go " << c.to_go);
        active_limits.time.moves_to_go = c.to_go;
        search_state.first_root_move = static_cast<uint8_t>(c.first_root);
        set_search_clock(c.elapsed, c.budget);
        stop_request = SEARCH_GOES_ON;
        EXPECT_EQ(time_test(0), c.stop);
    }
}

// A later root move may run to twice its budget, but never past the
// clock's hard limit.
TEST_F(SearchStateTest, ClockBudgetStopsAtItsHardLimit) {
    active_limits.time.moves_to_go = 20;
    search_state.first_root_move = 0;
    active_limits.time.hard_limit_ms = 100;
    set_search_clock(50, 60);
    EXPECT_EQ(time_test(0), 0);
    set_search_clock(100, 60);
    EXPECT_EQ(time_test(0), 1);
}

int answer_of_the_input;
int fake_input_poll(int) { return answer_of_the_input; }

// Iteration 1 is always completed: the clock and a request to play wait
// for its end (the request stays), a discard stops at once.
TEST_F(SearchStateTest, InputRequestsAndTheMinimumSearch) {
    struct Case {
        int iteration, elapsed, answer, stop, request;
    };
    const Case cases[] = {
        {2, 0, SEARCH_GOES_ON, 0, SEARCH_GOES_ON},
        {2, 0, SEARCH_STOP_AND_PLAY, 1, SEARCH_STOP_AND_PLAY},
        {2, 0, SEARCH_STOP_AND_DISCARD, 1, SEARCH_STOP_AND_DISCARD},
        {1, 0, SEARCH_STOP_AND_PLAY, 0, SEARCH_STOP_AND_PLAY},
        {1, 0, SEARCH_STOP_AND_DISCARD, 1, SEARCH_STOP_AND_DISCARD},
        {1, 5000, SEARCH_GOES_ON, 0, SEARCH_STOP_AND_PLAY},   // the clock, past its budget
        {1, 5000, SEARCH_STOP_AND_DISCARD, 1, SEARCH_STOP_AND_DISCARD},
    };
    input_stops_search = fake_input_poll;
    active_limits.time.moves_to_go = 20;
    search_state.first_root_move = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "iteration " << c.iteration << " elapsed " << c.elapsed << " answer "
                                        << c.answer);
        search_state.iteration_depth = c.iteration;
        set_search_clock(c.elapsed, 1000);
        stop_request = SEARCH_GOES_ON;
        answer_of_the_input = c.answer;
        EXPECT_EQ(time_test(1), c.stop);
        EXPECT_EQ(stop_request, c.request);
        answer_of_the_input = SEARCH_GOES_ON;   // a request, once made, stays
        EXPECT_EQ(time_test(1), c.stop);
    }
    input_stops_search = console_stops_search;
}

TEST_F(SearchStateTest, TimeTestAcrossAWrapOfTheClock) {
    EXPECT_EQ(clock_difference(INT_MAX - 10, INT_MIN + 5), 16);
    EXPECT_EQ(clock_difference(-5, 3), 8);
    EXPECT_EQ(clock_difference(7, 7), 0);
}

TEST_F(SearchStateTest, ConsoleKeyStopsOnlyFullWidthNodes) {
    PipedInput input;
    set_search_clock(0, 100000);
    EXPECT_EQ(time_test(1), 0);
    input.feed("x");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(time_test(0), 0);
    int stopped_at = 0;   // the keys are read at every 8th poll
    for (int i = 1; i <= 8 && !stopped_at; ++i)
        if (time_test(1)) stopped_at = i;
    EXPECT_GT(stopped_at, 0);
    EXPECT_EQ(std::getc(stdin), 'x');   // the key is still there to be read
}

TEST(InputPolls, EmptyPipeAnswersNoAndLeavesTheStreamClean) {
    PipedInput input;
    EXPECT_EQ(key_pressed(), 0);
    EXPECT_FALSE(std::feof(stdin));
    EXPECT_FALSE(std::ferror(stdin));
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
    input.feed("e2e4\n");
    EXPECT_EQ(key_pressed(), 1);
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, stdin), nullptr);
    EXPECT_STREQ(line, "e2e4\n");
}

TEST(InputPolls, PollAtEndOfInputLeavesNoEndMark) {
    PipedInput input;
    input.close_writer();
    EXPECT_EQ(key_pressed(), 0);
    EXPECT_FALSE(std::feof(stdin));
    EXPECT_FALSE(std::ferror(stdin));
}

TEST(InputPolls, KeyPollOnATerminalRestoresItsModes) {
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const int saved = dup(STDIN_FILENO);
    dup2(slave, STDIN_FILENO);
    clearerr(stdin);
    termios before;
    ASSERT_EQ(tcgetattr(STDIN_FILENO, &before), 0);

    EXPECT_EQ(key_pressed(), 0);
    ASSERT_EQ(write(master, "g", 1), 1);   // one key, no line end
    usleep(20000);
    EXPECT_EQ(key_pressed(), 1);   // raw mode sees the key without a line end

    termios after;
    ASSERT_EQ(tcgetattr(STDIN_FILENO, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(std::getc(stdin), 'g');

    dup2(saved, STDIN_FILENO);
    close(saved);
    close(slave);
    close(master);
    clearerr(stdin);
}

TEST(Clock, CountsMilliseconds) {
    const int start = clock_ms();
    usleep(30000);
    const int64_t d = clock_difference(start, clock_ms());
    EXPECT_GE(d, 30);
    EXPECT_LT(d, 2000);
}

}   // namespace
