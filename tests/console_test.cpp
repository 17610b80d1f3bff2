/*
 * Runs the console's side change, command reader and level dialogue inside the test process.
 * Standard input is reopened on a temporary file holding the scripted text, and gtest captures
 * what is printed so that prompts and replies can be compared exactly. Successive reads in one
 * test continue through the same text, so the order of the calls must match the order of its
 * lines. The position and the game limits are global, so the tests that check them start a new
 * game first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "frontend/console.h"
#include "frontend/game_limits.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"

namespace {

// Standard input reads `text` from here on.
void feed_input(const char* text) {
    // mkstemp writes the final name over the X's, so the path must be a writable array and not a
    // string literal.
    char path[] = "/tmp/velmira_console_inputXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE* f = fdopen(fd, "w");
    std::fputs(text, f);
    // Closing the stream flushes the text to the file; only then can stdin read it.
    std::fclose(f);
    ASSERT_NE(std::freopen(path, "r", stdin), nullptr);
    // On a POSIX system the name can go at once: the open stdin keeps the file's contents readable
    // until it is closed or reopened.
    std::remove(path);
}

int play(const char* move) {
    // The move is copied into a local array, so play_user_move gets a buffer of its own; snprintf
    // cuts the text at 15 characters.
    char text[16];
    std::snprintf(text, sizeof text, "%s", move);
    return play_user_move(text);
}

// compute_key overwrites the key in pos, so the key under test is set aside and put back. The
// caller can then compare the two.
HashKey key_from_scratch() {
    const HashKey kept = pos.position_key;
    compute_key();
    const HashKey fresh = pos.position_key;
    pos.position_key = kept;
    return fresh;
}

}   // namespace

TEST(Console, ChangingTheSideKeepsTheKeyAndDropsTheEnPassantSquare) {
    new_game();
    const HashKey start = pos.position_key;
    change_side_to_move();
    EXPECT_EQ(pos.side_to_move, BLACK);
    EXPECT_TRUE(pos.position_key == key_from_scratch());
    change_side_to_move();
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_TRUE(pos.position_key == start);

    ASSERT_EQ(play("e2e4"), 1);
    ASSERT_EQ(pos.ep_square, E3);
    // After e2e4 Black is to move and e3 is the square behind White's pawn. Handing the move back
    // to White makes that square meaningless, so it must leave both the position and the key.
    change_side_to_move();
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_TRUE(pos.position_key == key_from_scratch());
    EXPECT_EQ(pos.board[E4], PAWN);   // the board stays as it was
    // Changing the side is not a move: the history still holds just e2e4.
    EXPECT_EQ(pos.history_count, 1);
}

TEST(Console, ReadCommandCutsLongLinesAndUpperCases) {
    // A line is kept up to 79 characters. The 200 x's come back as 79 and the rest is dropped, not
    // returned as the next command; the line of exactly 79 y's passes whole.
    const std::string long_line(200, 'x');
    const std::string input = "go \n" + long_line + "\nabc\xe9z\n" + std::string(79, 'y') + "\nxboard\r\n\r\r\nd";
    feed_input(input.c_str());
    char buffer[COMMAND_BUFFER_SIZE];
    testing::internal::CaptureStdout();
    EXPECT_STREQ(read_command(">", buffer), "GO ");
    EXPECT_EQ(std::string(read_command(">", buffer)), std::string(79, 'X'));
    // The byte 0xE9 comes through unchanged: only the plain letters around it are put in upper
    // case.
    EXPECT_STREQ(read_command(">", buffer), "ABC\xe9Z");
    EXPECT_EQ(std::string(read_command(">", buffer)), std::string(79, 'Y'));
    EXPECT_STREQ(read_command(">", buffer), "XBOARD");   // a carriage return before the line end goes
    EXPECT_STREQ(read_command(">", buffer), "\r");       // only the one right before it
    EXPECT_STREQ(read_command(">", buffer), "D");        // the last line has no line end
    std::fflush(stdout);
    // One prompt for each of the seven reads, so the discarded part of the long line did not cause
    // another.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ">>>>>>>");
}

TEST(Console, LevelDialogue) {
    // The answer is read as a leading number, with 0 when there is none, and counts as seconds: 5
    // gives 5000 ms. Exactly 13 asks for a depth instead and lifts the time limit. 2147484 seconds
    // would be 2147484000 ms, past INT_MAX, so the budget is held there.
    const struct {
        const char* input;
        int move_time;
        int max_depth;
        const char* output;
    } cases[] = {
        // clang-format off
        {"5\n", 5000, 64, " Nivel: Nivel= 5 segundos\n"},
        {"  +12x\n", 12000, 64, " Nivel: Nivel= 12 segundos\n"},
        {"abc\n", 0, 64, " Nivel: Nivel= 0 segundos\n"},
        // a negative number is asked for again; 0 is a level
        {"-3\n0\n", 0, 64, " Nivel:  Nivel: Nivel= 0 segundos\n"},
        {"-1\n-0\n", 0, 64, " Nivel:  Nivel: Nivel= 0 segundos\n"},
        {"13\n-6\n0\n", UNLIMITED_MOVE_TIME, 0, " Nivel:  Ply:  Ply: Profundidad= 0 ply\n"},
        {"13\n6\n", UNLIMITED_MOVE_TIME, 6, " Nivel:  Ply: Profundidad= 6 ply\n"},
        {"13\nzz\n", UNLIMITED_MOVE_TIME, 0, " Nivel:  Ply: Profundidad= 0 ply\n"},
        {" 13\n 4 plies\n", UNLIMITED_MOVE_TIME, 4, " Nivel:  Ply: Profundidad= 4 ply\n"},
        {"130\n", 130000, 64, " Nivel: Nivel= 130 segundos\n"},
        {"99999\n", 99999000, 64, " Nivel: Nivel= 99999 segundos\n"},
        // Numbers past int are held at its ends, and so are their budgets.
        {"2147484\n", INT_MAX, 64, " Nivel: Nivel= 2147484 segundos\n"},
        {"99999999999999\n", INT_MAX, 64, " Nivel: Nivel= 2147483647 segundos\n"},
        {"-99999999999999\n7\n", 7000, 64, " Nivel:  Nivel: Nivel= 7 segundos\n"},
        {"13\n99999999999\n", UNLIMITED_MOVE_TIME, INT_MAX, " Nivel:  Ply: Profundidad= 2147483647 ply\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        // The depth limit outlives a change of time level, so without a new game the depth from a
        // 13 case would carry over into the next case.
        start_new_game();
        feed_input(c.input);
        testing::internal::CaptureStdout();
        set_level();
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.input;
        EXPECT_EQ(game_limits.time.budget_ms, c.move_time) << c.input;
        EXPECT_EQ(game_limits.depth, c.max_depth) << c.input;
    }
}

TEST(Console, DepthLimitOutlivesALaterTimeLevel) {
    start_new_game();
    feed_input("13\n6\n10\n");
    testing::internal::CaptureStdout();
    // The first call consumes 13 and 6, the second reads 10. The second replaces the unlimited
    // time with 10000 ms but leaves the depth at 6.
    set_level();
    set_level();
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game_limits.depth, 6);
    EXPECT_EQ(game_limits.time.budget_ms, 10000);
}
