/*
 * Checks the built-in suite of test positions twice: its table first, then a whole run. The table
 * test sets up each entry's FEN and compares the side to move with what the heading says. The run
 * test captures the printed output and walks through it with an offset that moves forward, cutting
 * out each reply for legal_in to judge. Position and move stack are globals shared with the
 * engine, so setting up one position replaces the one before.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "board/text.h"
#include "frontend/game_limits.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"
#include "frontend/testsuite.h"
#include "tests/search_helpers.h"

namespace {

constexpr const char* WHITE_BANNER = " BLANCAS JUEGAN \n\n";
constexpr const char* BLACK_BANNER = " NEGRAS JUEGAN  \n\n";
constexpr const char* REPLY = "Mi jugada: ";

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Is the console move text ("Cg1-f3", "Pe7-e8D") a legal move of the
// position set up from `fen`?
bool legal_in(const char* fen, const std::string& text) {
    setup_from_fen(fen);
    if (text.size() < 6) return false;
    // "Cg1-f3" becomes "G1F3", from which the two calls below read G1 and F3. The piece letter in
    // front and a promotion letter behind are not compared.
    char squares[5] = {static_cast<char>(text[1] - 'a' + 'A'), text[2], static_cast<char>(text[4] - 'a' + 'A'), text[5],
                       '\0'};
    const Square from = square_from_text(squares);
    const Square to = square_from_text(squares + 2);
    generate_moves();
    for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i) {
        if (tree.move_stack[i].from != from || tree.move_stack[i].to != to) continue;
        // A generated move may leave the mover's own king attacked, so it is played to find out.
        // Promotions share from and to, and the first found answers for the others: the piece
        // chosen cannot change whether that king is attacked.
        make_move(i);
        const int safe = mover_king_safe();
        unmake_move();
        return safe;
    }
    return false;
}

// Runs the suite with the given budget per position; returns its output.
std::string run_suite(int budget_ms) {
    new_game();
    // An empty standard input that stays open: nothing typed interrupts the searches.
    PipedInput no_keys;
    const int kept = test_suite_move_time;
    test_suite_move_time = budget_ms;
    testing::internal::CaptureStdout();
    run_test_suite();
    std::fflush(stdout);
    // Put back for later tests; game_limits still holds the budget of the run, which SuiteRun
    // reads afterwards.
    test_suite_move_time = kept;
    return testing::internal::GetCapturedStdout();
}

}   // namespace

TEST(TestSuite, EveryEntryIsAPlayablePositionWhoseHeadingNamesItsSide) {
    for (int entry = 0; entry < TEST_SUITE_SIZE; ++entry) {
        const TestPosition& p = test_suite[entry];
        ASSERT_NE(p.heading, nullptr) << entry + 1;
        ASSERT_NE(p.fen, nullptr) << entry + 1;
        new_game();
        setup_from_fen(p.fen);
        EXPECT_EQ(setup_refused, 0) << entry + 1;
        const std::string heading = p.heading;
        EXPECT_EQ(heading.rfind("\n\n", 0), 0u) << entry + 1;
        EXPECT_EQ(heading.back(), '\n') << entry + 1;
        const size_t move = heading.find("mov = ");
        ASSERT_NE(move, std::string::npos) << entry + 1;
        // Skips the six characters of "mov = "; two dots right after them mark a Black move.
        const bool black_heading = heading.compare(move + 6, 2, "..") == 0;
        EXPECT_EQ(black_heading, pos.side_to_move == BLACK) << entry + 1;
    }
}

class SuiteRun : public testing::TestWithParam<int> {};

// The whole suite through the same code path as "TEST", with a budget cut
// from a minute to a few milliseconds per position.
TEST_P(SuiteRun, ThirtyFiveHeadingsThirtyFourLegalReplies) {
    const int budget = GetParam();
    const std::string out = run_suite(budget);

    EXPECT_EQ(game_limits.time.budget_ms, budget);
    EXPECT_EQ(game_limits.depth, 64);
    EXPECT_EQ(test_suite_active, 1);
    // One banner per entry, none after the engine's moves.
    EXPECT_EQ(count_of(out, WHITE_BANNER) + count_of(out, BLACK_BANNER), TEST_SUITE_SIZE);
    EXPECT_EQ(count_of(out, REPLY), TEST_SUITE_SIZE - 1);

    size_t at = 0;
    for (int entry = 0; entry < TEST_SUITE_SIZE; ++entry) {
        const TestPosition& p = test_suite[entry];
        // Searching from the offset, not from the start, also checks that the headings come in
        // table order.
        const size_t heading = out.find(p.heading, at);
        ASSERT_NE(heading, std::string::npos) << "heading " << entry + 1;
        at = heading + std::strlen(p.heading);
        setup_from_fen(p.fen);
        const std::string banner = pos.side_to_move == WHITE ? WHITE_BANNER : BLACK_BANNER;
        ASSERT_EQ(out.compare(at, banner.size(), banner), 0) << "banner " << entry + 1;
        at += banner.size();
        // An entry's slice ends where the next heading begins, or at the end of the output for the
        // last entry.
        const size_t next = entry + 1 < TEST_SUITE_SIZE ? out.find(test_suite[entry + 1].heading, at) : out.size();
        ASSERT_NE(next, std::string::npos) << "heading " << entry + 2;
        const std::string search = out.substr(at, next - at);
        if (entry + 1 == UNSEARCHED_TEST_ENTRY) {
            EXPECT_EQ(search, "") << "entry 13 is not searched";
            continue;
        }
        ASSERT_EQ(count_of(search, REPLY), 1) << entry + 1 << ":\n" << search;
        // Seven characters hold a promotion such as "Pe7-e8D"; a shorter "Cg1-f3" is cut at the
        // blank after it.
        const std::string move = search.substr(search.find(REPLY) + std::strlen(REPLY), 7);
        const std::string played = move.substr(0, move.find(' '));
        EXPECT_TRUE(legal_in(p.fen, played)) << entry + 1 << ": " << played;
    }
}

// Even a budget of 0 ms must produce a legal reply.
INSTANTIATE_TEST_SUITE_P(Budgets, SuiteRun, testing::Values(0, 1, 40));
