/*
 * Checks the text side of moves: naming and reading squares, playing a move typed as coordinates,
 * and printing a generated move in console or protocol notation. The checks share the global
 * board, search tree and protocol mode, so each move test first calls start_from to reset them.
 * Typed moves then go through play, which hands back both the printed output and the answer.
 * Notation checks look a move up in the generated list and print it by index without playing it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "board/text.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"

namespace {

// A null fen leaves the initial position of new_game. The ASSERT ends just this helper when the
// FEN is refused: the failure is recorded, but the calling test goes on with whatever is on the
// board.
void start_from(const char* fen) {
    new_game();
    protocol_mode = 0;
    if (!fen) return;
    setup_from_fen(fen);
    ASSERT_EQ(setup_refused, 0) << fen;
}

// Output of play_user_move; *result gets its answer.
std::string play(const char* move, int* result) {
    // play_user_move changes its text in place, so a literal can't be passed directly. The copy
    // keeps at most 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%s", move);
    testing::internal::CaptureStdout();
    *result = play_user_move(text);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Index into tree.move_stack of the move with these squares and promotion piece, or -1. It reads
// the list of ply 0, so no move may be pending in the tree, and the index holds until moves are
// generated again.
int generated_move(Square from, Square to, int promotion) {
    generate_moves();
    for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i)
        if (tree.move_stack[i].from == from && tree.move_stack[i].to == to && tree.move_stack[i].promotion == promotion)
            return i;
    return -1;
}

std::string printed_move(int index, void (*printer)(int) = print_move) {
    testing::internal::CaptureStdout();
    printer(index);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}   // namespace

// Squares count ten to a rank: a1 is 21 and h8 is 98. So 20 and 30 lie just left of the a-file, 39
// just right of h2 and 99 just right of h8. Numbers off the board altogether, such as -1 and 5000,
// must give the same two dashes.
TEST(SquareText, NamesAndBorderCells) {
    new_game();
    const struct {
        int square;
        const char* name;
    } cases[] = {
        // clang-format off
        {A1, "a1"}, {H1, "h1"}, {E4, "e4"}, {A8, "a8"}, {H8, "h8"},
        {20, "--"}, {99, "--"}, {30, "--"}, {39, "--"}, {0, "--"}, {-1, "--"}, {119, "--"}, {5000, "--"},
        // clang-format on
    };
    for (const auto& c : cases) {
        // Two characters and the terminating zero.
        char buffer[3];
        EXPECT_STREQ(square_name(c.square, buffer), c.name) << c.square;
    }
}

// 0 can mean "no square" because a1 is 21. '@' and 'I' are the neighbours of 'A' and 'H' in ASCII,
// '0' and '9' those of '1' and '8', so both ends of each range are tested.
TEST(SquareText, ReadsUpperCaseSquaresOnly) {
    const struct {
        const char* text;
        Square square;
    } cases[] = {
        // clang-format off
        {"A1", A1}, {"H8", H8}, {"E2", E2}, {"D6", D6},
        {"e2", 0}, {"I1", 0}, {"@1", 0}, {"A9", 0}, {"A0", 0}, {"--", 0}, {"E", 0},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(square_from_text(c.text), c.square) << c.text;
}

// Text after the fourth character doesn't matter here, not even a promotion letter on e2e3. The
// refusals cover malformed text, an empty from-square, Black's move on White's turn, blocked
// castling and a target held by an own pawn.
TEST(UserMove, FormsOfTheSameMoveAndRefusals) {
    const struct {
        const char* text;
        int played;
    } cases[] = {
        // clang-format off
        {"e2e4", 1}, {"E2E4", 1}, {"e2E4", 1}, {"e2e4xyz", 1}, {"g1f3", 1}, {"e2e3q", 1},
        {"e2-e4", 0}, {"e2e", 0}, {"", 0}, {"e2e5", 0}, {"e3e4", 0}, {"i2i4", 0}, {"e7e5", 0},
        {"e1g1", 0}, {"b1d2", 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        start_from(nullptr);
        const HashKey before = pos.position_key;
        // Neither valid answer, so a result left unset fails the check below.
        int result = -1;
        EXPECT_EQ(play(c.text, &result), "") << c.text;
        EXPECT_EQ(result, c.played) << c.text;
        // A played move joins the game record and leaves the tree at ply 0, ready for the next
        // generation.
        EXPECT_EQ(tree.ply, 0) << c.text;
        EXPECT_EQ(pos.history_count, c.played) << c.text;
        EXPECT_EQ(pos.side_to_move, c.played ? BLACK : WHITE) << c.text;
        if (!c.played) {
            EXPECT_TRUE(pos.position_key == before) << c.text;
        }
    }
}

TEST(UserMove, UpperCasesTheTextInPlace) {
    start_from(nullptr);
    char text[] = "e2e4xyz";
    EXPECT_EQ(play_user_move(text), 1);
    EXPECT_STREQ(text, "E2E4XYZ");
}

// The letters depend on the mode. The console takes C, A and T for knight, bishop and rook, so n,
// b and r fall back to a queen there, as does a missing letter. Protocol mode takes n, b and r,
// and still accepts c for a knight.
TEST(UserMove, PromotionLetters) {
    const struct {
        int protocol;
        const char* text;
        int piece;
    } cases[] = {
        // clang-format off
        {0, "e7e8", QUEEN}, {0, "e7e8q", QUEEN}, {0, "e7e8d", QUEEN}, {0, "e7e8c", KNIGHT},
        {0, "e7e8a", BISHOP}, {0, "e7e8t", ROOK}, {0, "E7E8T", ROOK}, {0, "e7e8n", QUEEN},
        {0, "e7e8b", QUEEN}, {0, "e7e8r", QUEEN}, {0, "e7e8x", QUEEN},
        {1, "e7e8q", QUEEN}, {1, "e7e8n", KNIGHT}, {1, "e7e8b", BISHOP}, {1, "e7e8r", ROOK},
        {1, "e7e8", QUEEN}, {1, "e7e8c", KNIGHT},
        // clang-format on
    };
    for (const auto& c : cases) {
        start_from("k7/4P3/8/8/8/8/8/K7 w - -");
        // Has to follow start_from, which sets the mode back to 0.
        protocol_mode = c.protocol;
        int result = 0;
        play(c.text, &result);
        // Restored before the checks so that later tests don't inherit protocol mode.
        protocol_mode = 0;
        EXPECT_EQ(result, 1) << c.text;
        EXPECT_EQ(pos.board[E8], c.piece) << c.protocol << " " << c.text;
        EXPECT_EQ(pos.board[E7], EMPTY) << c.text;
        EXPECT_EQ(pos.white_pawn_count, 0) << c.text;
    }
}

TEST(UserMove, BlackPromotesWithTheSameLetters) {
    start_from("k7/8/8/8/8/8/3p4/K7 b - -");
    int result = 0;
    play("d2d1c", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pos.board[D1], -KNIGHT);
}

// The message names the king's square after the attempted move: e1d2 reports d2, while a pinned
// knight's move reports e1. The move must then be taken back in full, hence the checks of key,
// side, history and ply.
TEST(UserMove, KingLeftInCheckIsRefusedWithItsSquare) {
    const struct {
        const char* fen;
        const char* move;
        const char* message;
    } cases[] = {
        // clang-format off
        {"k3r3/8/8/8/8/8/4N3/4K3 w - -", "e2c3", "\nRey blanco en e1 en jaque\n"},   // pinned knight
        {"k3r3/8/8/8/8/8/8/4K2N w - -", "h1g3", "\nRey blanco en e1 en jaque\n"},    // check ignored
        {"k2r4/8/8/8/8/8/8/4K3 w - -", "e1d2", "\nRey blanco en d2 en jaque\n"},      // onto the rook's file
        {"4k3/4n3/8/8/8/8/4R3/K7 b - -", "e7c6", "\nRey negro en e8 en jaque\n"},
        {"4k3/8/8/8/8/8/8/K3R3 b - -", "e8e7", "\nRey negro en e7 en jaque\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        start_from(c.fen);
        const HashKey before = pos.position_key;
        const int side = pos.side_to_move;
        int result = -1;
        EXPECT_EQ(play(c.move, &result), c.message) << c.fen;
        EXPECT_EQ(result, 0) << c.fen;
        EXPECT_EQ(pos.side_to_move, side) << c.fen;
        EXPECT_TRUE(pos.position_key == before) << c.fen;
        EXPECT_EQ(pos.history_count, 0) << c.fen;
        EXPECT_EQ(tree.ply, 0) << c.fen;
    }
}

TEST(UserMove, CastlingAndEnPassantBySquares) {
    int result = 0;
    start_from("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    play("e1g1", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pos.board[G1], KING);
    EXPECT_EQ(pos.board[F1], ROOK);
    // Continues from the position after White's castling, with Black now to move.
    play("e8c8", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pos.board[C8], -KING);
    EXPECT_EQ(pos.board[D8], -ROOK);

    start_from("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    play("e5d6", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pos.board[D6], PAWN);
    // The captured pawn stood on d5, not on the target square d6.
    EXPECT_EQ(pos.board[D5], EMPTY);
    EXPECT_EQ(pos.black_pawn_count, 0);
}

TEST(UserMove, FullGameRecordRefusesFurtherMoves) {
    start_from(nullptr);
    // Sets the counter directly instead of playing a whole game: one entry is left, e2e4 fills it,
    // and e7e5, otherwise legal, is refused because the record is full.
    pos.history_count = MAX_GAME_PLIES - 1;
    int result = 0;
    play("e2e4", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pos.history_count, MAX_GAME_PLIES);
    const HashKey before = pos.position_key;
    play("e7e5", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pos.history_count, MAX_GAME_PLIES);
    EXPECT_TRUE(pos.position_key == before);
}

// Console letters are P, C, A, T, D and R, where R is the king and T the rook. En passant prints
// an x although its target square is empty, and castling prints as the king's move. Protocol lines
// carry two blanks before the newline, with or without a promotion letter.
TEST(MoveText, ConsoleAndProtocolNotation) {
    const struct {
        const char* fen;
        Square from, to;
        int promotion;
        const char* console;
        const char* protocol;
    } cases[] = {
        // clang-format off
        {nullptr, E2, E4, 0, "Pe2-e4", "move e2e4  \n"},
        {nullptr, G1, F3, 0, "Cg1-f3", "move g1f3  \n"},
        {"4k3/7p/8/8/8/3B4/8/4K3 w - -", D3, H7, 0, "Ad3xh7", "move d3h7  \n"},
        {"4k3/8/8/8/8/8/8/4K2R w K -", E1, G1, 0, "Re1-g1", "move e1g1  \n"},
        {"k7/4P3/8/8/8/8/8/K7 w - -", E7, E8, QUEEN, "Pe7-e8D", "move e7e8q  \n"},
        {"k7/4P3/8/8/8/8/8/K7 w - -", E7, E8, KNIGHT, "Pe7-e8C", "move e7e8n  \n"},
        {"k7/8/8/8/8/8/6p1/K6R b - -", G2, H1, ROOK, "Pg2xh1T", "move g2h1r  \n"},
        {"k7/8/8/8/8/8/6p1/K7 b - -", G2, G1, BISHOP, "Pg2-g1A", "move g2g1b  \n"},
        {"4k3/8/8/8/8/8/1q6/7K b - -", B2, B1, 0, "Db2-b1", "move b2b1  \n"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", E5, D6, 0, "Pe5xd6", "move e5d6  \n"},
        {"r3k3/8/8/8/8/8/8/4K3 b q -", E8, C8, 0, "Re8-c8", "move e8c8  \n"},
        {"k7/8/8/8/8/8/8/K6R w - -", H1, H8, 0, "Th1-h8", "move h1h8  \n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        start_from(c.fen);
        const int index = generated_move(c.from, c.to, c.promotion);
        // Stops here on -1, which would otherwise index in front of the move stack.
        ASSERT_GE(index, 0) << c.console;
        EXPECT_EQ(printed_move(index), c.console);
        EXPECT_EQ(printed_move(index, print_protocol_move), c.protocol);
    }
}
