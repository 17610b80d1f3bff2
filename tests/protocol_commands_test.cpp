// Effects of single protocol commands on the engine's settings and game,
// without searching.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "board/settings.h"
#include "frontend/game_limits.h"
#include "frontend/protocol.h"
#include "frontend/report.h"
#include "frontend/setup.h"

namespace {

// Feeds the protocol handler one command line at a time and checks what it leaves in the global
// settings, clock and position. Before each test the fixture enters protocol mode and starts a new
// game, and afterwards it puts the shared mode flag and search output back. Settings outlast the
// command that made them, so the looped cases reset what they depend on first. The take-back and
// side-change tests also compare the position key kept during play with one computed afresh from
// the board.
int run(const std::string& text) {
    char line[256];
    // Text beyond 254 characters would lose its newline. The longest line here, the level case
    // with 200 nines, has 211 characters and fits.
    std::snprintf(line, sizeof line, "%s\n", text.c_str());
    return protocol_command(line);
}

class ProtocolCommands : public ::testing::Test {
protected:
    void SetUp() override {
        protocol_enter();
        run("new");
    }
    void TearDown() override {
        protocol_mode = 0;
        search_output = console_search_output;
    }
};

// compute_key writes into the position itself, so the kept key is put back afterwards. Otherwise
// the first comparison would mend a wrong key and hide it from the later ones.
HashKey key_from_scratch() {
    const HashKey kept = pos.position_key;
    compute_key();
    const HashKey fresh = pos.position_key;
    pos.position_key = kept;
    return fresh;
}

TEST_F(ProtocolCommands, FixedTimeAcceptsFractionsAndRefusesBadNumbers) {
    // Seconds become milliseconds: 1.25 gives 1250, and 0.0005 gives 0 but still counts as a fixed
    // time. The twenty-digit number ends at 2000000000, which an int can hold. A refused line
    // leaves the new game's 10000 and no fixed time.
    struct Case {
        const char* line;
        int move_time;   // expected after the line, starting from 10000
        int fixed;
    };
    // clang-format off
    const Case cases[] = {
        {"st 2", 2000, 1},      {"st 0.5", 500, 1},   {"st 1.25", 1250, 1},
        {"st .3", 300, 1},      {"st 0.0005", 0, 1},  {"st 30 extra", 30000, 1},
        {"st", 10000, 0},       {"st x", 10000, 0},   {"st -3", 10000, 0},
        {"st 99999999999999999999", 2000000000, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Without a new game a refused line would show the previous case's time instead of 10000.
        run("new");
        run(c.line);
        EXPECT_EQ(game_limits.time.budget_ms, c.move_time) << c.line;
        EXPECT_EQ(game_limits.time.fixed, c.fixed) << c.line;
    }
}

TEST_F(ProtocolCommands, LevelReadsControlAndIncrement) {
    // The increment is read in seconds and kept in milliseconds, so 0.2 gives 200. An overlong
    // base time must not spoil the field after it: the 3 behind the 200 nines still gives 3000.
    struct Case {
        std::string line;
        ProtocolClock expected;   // the clock fields set; times untouched
    };
    // clang-format off
    const Case cases[] = {
        {"level 40 5 0", {40, 0, 40, 0, 0}},
        {"level 0 2 12", {0, 12000, 0, 0, 0}},
        {"level 0 1 0.5", {0, 500, 0, 0, 0}},
        {"level 0 0:30 0.2", {0, 200, 0, 0, 0}},
        {"level 60 " + std::string(200, '9') + " 3", {60, 3000, 60, 0, 0}},
        {"level 40", {7, 7, 7, 0, 0}},           // incomplete: nothing changes
        {"level", {7, 7, 7, 0, 0}},
        {"level -4 5 0", {7, 7, 7, 0, 0}},
        {"level x 5 0", {7, 7, 7, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // No accepted line above yields 7 in these fields, so a 7 afterwards proves that the
        // command left the field alone.
        protocol_clock = ProtocolClock{7, 7, 7, 0, 0};
        run(c.line);
        EXPECT_EQ(protocol_clock.moves_per_control, c.expected.moves_per_control) << c.line;
        EXPECT_EQ(protocol_clock.increment_ms, c.expected.increment_ms) << c.line;
        EXPECT_EQ(protocol_clock.control_end_move, c.expected.control_end_move) << c.line;
    }
}

// Clock commands count hundredths of a second, so 30000 means 300000 ms. The opponent's clock goes
// first because the budget set by "time" depends on both: behind, 200000 / 40 = 5000.
TEST_F(ProtocolCommands, ClocksAndTheBudgetRule) {
    run("level 0 5 0");
    run("otim 30000");
    run("time 20000");
    EXPECT_EQ(protocol_clock.opponent_time_ms, 300000);
    EXPECT_EQ(protocol_clock.own_time_ms, 200000);
    EXPECT_EQ(game_limits.time.budget_ms, 5000);
    // Now the engine is ahead, 200000 against 100000, and the divisor drops to 30: 6666 after
    // truncation.
    run("otim 10000");
    run("time 20000");
    EXPECT_EQ(game_limits.time.budget_ms, 6666);
    run("time");   // no number: nothing changes
    run("otim abc");
    EXPECT_EQ(protocol_clock.own_time_ms, 200000);
    EXPECT_EQ(protocol_clock.opponent_time_ms, 100000);
    EXPECT_EQ(game_limits.time.budget_ms, 6666);

    run("level 40 5 0");
    run("time 30000");
    // With forty moves to go the budget is still 300000 / 30, not 300000 / 40.
    EXPECT_EQ(game_limits.time.budget_ms, 10000);
    EXPECT_EQ(game_limits.time.moves_to_go, 40);
}

TEST_F(ProtocolCommands, FixedTimeOutlastsClockUpdatesUntilLevelSdOrNew) {
    run("level 0 1 0");
    run("st 1");
    run("otim 100");
    run("time 100");   // the clock rule would give 33 ms
    EXPECT_EQ(game_limits.time.budget_ms, 1000);
    // The clock is recorded even while the fixed time decides the budget.
    EXPECT_EQ(protocol_clock.own_time_ms, 1000);

    // A new level ends the fixed time, so the same clock of 1000 ms now gives 1000 / 30 = 33.
    run("level 0 1 0");
    run("time 100");
    EXPECT_EQ(game_limits.time.budget_ms, 33);

    run("st 1");
    // A depth limit replaces the fixed time and lifts the time limit; without a usable number the
    // command keeps the depth of 5.
    run("sd 5");
    EXPECT_EQ(game_limits.time.fixed, 0);
    EXPECT_EQ(game_limits.depth, 5);
    EXPECT_EQ(game_limits.time.budget_ms, UNLIMITED_MOVE_TIME);
    run("sd");
    run("sd deep");
    EXPECT_EQ(game_limits.depth, 5);

    run("st 1");
    run("new");
    EXPECT_EQ(game_limits.time.fixed, 0);
    EXPECT_EQ(game_limits.time.budget_ms, 10000);
    EXPECT_EQ(game_limits.depth, 64);

    // a set-up keeps the mode, and so does a refused one (which starts a
    // new game): the interface's settings stay
    run("st 1");
    run("setboard 4k3/8/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(game_limits.time.fixed, 1);
    EXPECT_EQ(game_limits.time.budget_ms, 1000);
    // White has no king here, so the set-up is refused.
    run("setboard 4k3/8/8/8/8/8/8/8 w - -");
    EXPECT_EQ(setup_refused, 1);
    EXPECT_EQ(game_limits.time.fixed, 1);
    EXPECT_EQ(game_limits.time.budget_ms, 1000);
    run("time 3000");
    EXPECT_EQ(game_limits.time.budget_ms, 1000);
    run("level 0 1 0");
    run("sd 7");
    run("setboard 4k3/8/8/8/8/8/8/8 w - -");
    EXPECT_EQ(game_limits.depth, 7);
    EXPECT_EQ(game_limits.time.budget_ms, UNLIMITED_MOVE_TIME);
    // Unlike a fixed time, a depth limit does not hold off the clock rule: the next "time" brings
    // a budget back.
    run("time 3000");
    EXPECT_EQ(game_limits.time.budget_ms, 30000 / 30);
}

TEST_F(ProtocolCommands, TakeBacksFromTheFirstMoveOn) {
    // "undo" takes back one ply and "remove" two. With a single move played "remove" does nothing,
    // rather than taking back half of what was asked.
    struct Case {
        const char* command;
        int moves_played;
        int history_after;
    };
    // clang-format off
    const Case cases[] = {
        {"undo", 0, 0}, {"undo", 1, 0}, {"undo", 2, 1},
        {"remove", 1, 1}, {"remove", 2, 0}, {"remove", 3, 1},
    };
    // clang-format on
    const char* moves[] = {"e2e4", "e7e5", "g1f3"};
    for (const Case& c : cases) {
        run("new");
        // In force mode the engine does not answer, so the history holds just the moves typed.
        run("force");
        for (int i = 0; i < c.moves_played; ++i) run(moves[i]);
        ASSERT_EQ(pos.history_count, c.moves_played);
        run(c.command);
        EXPECT_EQ(pos.history_count, c.history_after) << c.command << " after " << c.moves_played;
        EXPECT_EQ(tree.ply, 0);
        // White begins, so an even number of moves left in the history means that white is to
        // move.
        EXPECT_EQ(pos.side_to_move, c.history_after % 2 ? BLACK : WHITE);
        EXPECT_TRUE(pos.position_key == key_from_scratch());
    }
    run("new");
    run("force");
    run("e2e4");
    run("undo");
    EXPECT_EQ(std::memcmp(pos.board, initial_board, sizeof pos.board), 0);
}

TEST_F(ProtocolCommands, SideCommandsKeepTheKeyRight) {
    run("force");
    run("e2e4");   // leaves an en-passant square for black
    ASSERT_NE(pos.ep_square, 0);
    // The side changes without a move, so black's en-passant chance is gone, and the key has to
    // agree with both changes.
    run("white");
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_EQ(engine_side, BLACK);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_TRUE(pos.position_key == key_from_scratch());
    run("white");   // no change of side: nothing to toggle
    EXPECT_TRUE(pos.position_key == key_from_scratch());
    run("black");
    EXPECT_EQ(pos.side_to_move, BLACK);
    EXPECT_EQ(engine_side, WHITE);
    EXPECT_TRUE(pos.position_key == key_from_scratch());
    run("d7d5");   // the board still takes black's moves
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_TRUE(pos.position_key == key_from_scratch());
}

TEST_F(ProtocolCommands, ForcePlayotherAndMovesWithoutSearch) {
    run("force");
    EXPECT_EQ(force_mode, 1);
    // 2 is neither colour: the engine plays no side.
    EXPECT_EQ(engine_side, 2);
    run("e2e4");
    EXPECT_EQ(pos.history_count, 1);
    run("playother");   // black to move: the engine takes white
    EXPECT_EQ(force_mode, 0);
    EXPECT_EQ(engine_side, WHITE);
    // Back to force mode before black's move; otherwise it would be the turn of the engine's white
    // and a search would start.
    run("force");
    run("e7e5 with words after it");
    EXPECT_EQ(pos.history_count, 2);
    // None of these may end the session or touch the game, blank lines included. Only "quit" below
    // answers 1.
    for (const char* ignored : {"accepted setboard",
                                "rejected x",
                                "xboard",
                                "easy",
                                "hard",
                                "post",
                                "nopost",
                                ".",
                                "pause",
                                "resume",
                                "draw",
                                "rating 1 2",
                                "?",
                                "computer",
                                "random",
                                "analyze",
                                "result 1-0 {White mates}",
                                "",
                                "   \t ",
                                "\n"}) {
        EXPECT_EQ(run(ignored), 0) << ignored;
        EXPECT_EQ(pos.history_count, 2) << ignored;
    }
    EXPECT_EQ(run("quit"), 1);
}

}   // namespace
