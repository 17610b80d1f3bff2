#include <gtest/gtest.h>

#include "board/types.h"
#include "search/timing.h"

namespace {

struct Expected {
    int move_time, moves_to_go, control_end_move;
};

struct BudgetCase {
    const char* what;
    ProtocolClock clock;   // moves per control, increment, control end, own, opponent
    int history_count;
    int engine_side;
    int moves_to_go;   // before "time"
    Expected expected;
};

// clang-format off
const BudgetCase budget_cases[] = {
    // Conventional control, "level 40 5 0" and "time 30000" at the start.
    {"40 moves, black, first move", {40, 0, 40, 300000, 300000}, 0, BLACK, 20, {10000, 40, 40}},
    {"40 moves, black, after white's move", {40, 0, 40, 300000, 300000}, 1, BLACK, 20, {10000, 40, 40}},
    {"40 moves, white, first move", {40, 0, 40, 300000, 300000}, 0, WHITE, 20, {10000, 39, 40}},
    {"40 moves, white, second move", {40, 0, 40, 300000, 300000}, 2, WHITE, 20, {10000, 38, 40}},
    {"ten to go divides by ten", {40, 0, 40, 100000, 100000}, 60, BLACK, 20, {10000, 10, 40}},
    {"two to go", {40, 0, 40, 10000, 10000}, 76, BLACK, 20, {5000, 2, 40}},
    {"last move of the control takes half", {40, 0, 40, 10000, 10000}, 78, BLACK, 20, {5000, 1, 40}},
    {"control just passed starts the next", {40, 0, 40, 200000, 200000}, 80, BLACK, 2, {5000, 40, 80}},
    {"white passes the control a ply early", {40, 0, 40, 200000, 200000}, 78, WHITE, 2, {5000, 40, 80}},
    // The game jumped past the control (moves made in force mode).
    {"two controls behind", {10, 0, 10, 100000, 100000}, 50, BLACK, 20, {20000, 5, 30}},
    {"behind, landing on a control end", {10, 0, 10, 100000, 100000}, 40, BLACK, 20, {10000, 10, 30}},
    {"one move a control would spend the clock", {1, 0, 1, 10000, 10000}, 2, BLACK, 20, {8000, 1, 2}},
    // Sudden death: "level 0 5 0", otim, time.
    {"sudden death, behind on the clock", {0, 0, 0, 200000, 300000}, 10, BLACK, 20, {5000, 20, 0}},
    {"sudden death, ahead on the clock", {0, 0, 0, 200000, 100000}, 10, BLACK, 20, {6666, 20, 0}},
    {"sudden death, equal clocks", {0, 0, 0, 60000, 60000}, 10, WHITE, 7, {2000, 7, 0}},
    // Increment: "level 0 2 12", otim 12000, time 12000.
    {"increment, equal clocks", {0, 12000, 0, 120000, 120000}, 0, WHITE, 20, {16615, 20, 0}},
    {"increment, behind", {0, 2000, 0, 100000, 200000}, 0, WHITE, 20, {4777, 20, 0}},
    {"increment of half a second", {0, 500, 0, 26000, 1000}, 0, WHITE, 20, {1500, 20, 0}},
    // The clock cap: 80 % of the own clock, halved while more than four
    // moves are to go.
    {"one second left, two seconds increment", {0, 2000, 0, 1000, 5000}, 30, BLACK, 20, {400, 20, 0}},
    {"cap with few moves to go", {0, 2000, 0, 1000, 5000}, 30, BLACK, 3, {800, 3, 0}},
    {"clock already gone", {0, 200, 0, -500, 5000}, 30, BLACK, 20, {0, 20, 0}},
};
// clang-format on

TEST(ProtocolBudget, ClockRuleAndCap) {
    for (const BudgetCase& c : budget_cases) {
        TimeBudget b = time_budget(c.clock, c.history_count, c.engine_side, c.moves_to_go);
        EXPECT_EQ(b.time.budget_ms, c.expected.move_time) << c.what;
        EXPECT_EQ(b.time.moves_to_go, c.expected.moves_to_go) << c.what;
        EXPECT_EQ(b.control_end_move, c.expected.control_end_move) << c.what;
        EXPECT_EQ(b.time.hard_limit_ms, clock_hard_limit(c.clock.own_time_ms)) << c.what;
        EXPECT_EQ(b.time.fixed, 0) << c.what;
    }
}

// The clock less min(50 ms, a tenth of it), and never below 1 ms.
TEST(ProtocolBudget, HardLimitOfAClockBudget) {
    const int limits[][2] = {{300000, 299950}, {500, 450}, {400, 360}, {40, 36}, {10, 9},
                             {2, 2},           {1, 1},     {0, 1},     {-500, 1}};
    for (const auto& l : limits) EXPECT_EQ(clock_hard_limit(l[0]), l[1]) << l[0];
}

TEST(ProtocolBudget, FixedTimeMargin) {
    const int budgets[][2] = {{1000, 50}, {5000, 50}, {400, 40}, {30, 3}, {0, 0}};
    for (const auto& b : budgets) EXPECT_EQ(interface_margin(b[0]), b[1]) << b[0];
}

}   // namespace
