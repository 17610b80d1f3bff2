// Piece terms: knight outposts, trapped bishops and rooks, the development
// gate of rooks and queens, open files and the seventh rank, mobility, the
// adjustments from what the men loops recorded.
#include <gtest/gtest.h>

#include "eval/slider_reach.h"
#include "eval_test_helpers.h"

namespace {

struct TermCase {
    const char* what;
    const char* fen;
    int side;
    const char* name;
    const char* square;   // nullptr for a term without a square
    int expected;
};

void check(const TermCase& c) {
    EvalTrace& t = trace_fen(c.fen);
    // The overload with a square name reads two characters of it, so nullptr must not get there.
    // Terms without a square are found under square 0, the default of the shorter call.
    const int got = c.square ? term(t, c.side, c.name, c.square) : term(t, c.side, c.name);
    // The regime goes into the message because the same men score differently in middlegame and
    // endgame, and a row may have landed in the other one.
    EXPECT_EQ(got, c.expected) << c.what << ": " << c.fen << " (" << t.path << ")";
}

// The term has two parts. The first is 16 when no enemy pawn can still chase the knight from a
// neighbouring file, else 0. The second needs an own pawn guarding the square or an enemy pawn
// right in front: 24, or 8 while an enemy knight or a bishop of the square's colour is left. A
// black bishop on c8 is on light squares like d5, so that row expects 16 + 8 = 24; the one on f8
// leaves 40.
TEST(EvalPieces, KnightOutposts) {
    // clang-format off
    const TermCase cases[] = {
        {"d5 held by e4, no minors to chase it", "r2qk2r/pp1p1ppp/8/3N4/4P3/8/PPPP1PPP/R1BQKB1R w - - 0 1", WHITE,
         "knight outposts", nullptr, 16 + 24},
        {"a bishop of d5's colour", "r1bqk2r/pp1p1ppp/8/3N4/4P3/8/PPPP1PPP/R1BQKB1R w - - 0 1", WHITE,
         "knight outposts", nullptr, 16 + 8},
        {"a bishop of the other colour", "r2qkb1r/pp1p1ppp/8/3N4/4P3/8/PPPP1PPP/R1BQKB1R w - - 0 1", WHITE,
         "knight outposts", nullptr, 16 + 24},
        {"an enemy knight", "r2qk1nr/pp1p1ppp/8/3N4/4P3/8/PPPP1PPP/R1BQKB1R w - - 0 1", WHITE, "knight outposts",
         nullptr, 16 + 8},
        {"a c-pawn can still chase it", "r2qk2r/ppp2ppp/8/3N4/4P3/8/PPPP1PPP/R1BQKB1R w - - 0 1", WHITE,
         "knight outposts", nullptr, 0 + 24},
        {"not held", "r2qk2r/pp1p1ppp/8/3N4/8/8/PPPPPPPP/R1BQKB1R w - - 0 1", WHITE, "knight outposts", nullptr, 16},
        {"an enemy pawn in front holds it too", "r2qk2r/pp3ppp/3p4/3N4/8/8/PPPPPPPP/R1BQKB1R w - - 0 1", WHITE,
         "knight outposts", nullptr, 16 + 24},
        {"black e4 held by d5", "rnbqkb1r/ppp1pppp/8/3p4/4n3/8/PPP1P1PP/R2QK2R w - - 0 1", BLACK,
         "knight outposts", nullptr, 16 + 24},
        {"endgame: four pawns of one side allow it", "4k3/pppp4/8/3N4/4P3/8/8/4K3 w - - 0 1", WHITE,
         "knight outposts", nullptr, 0 + 24},
        {"endgame: not with three pawns each", "4k3/ppp5/8/3N4/4P3/8/PP6/4K3 w - - 0 1", WHITE, "knight outposts",
         nullptr, NO_TERM},
    };
    // clang-format on
    for (const auto& c : cases) check(c);
}

// On a7 and its counterparts one pawn is enough to trap, and a second makes it worse: -130 with
// b6, -270 with c7 as well. On b8 the c7 pawn alone does not trap, and the ordinary bishop terms
// apply. Middlegame amounts depend on colour and, for White, on the wing: -270 on a7, -110 on h7,
// -170 for Black on either side. No row can therefore stand in for its mirror image.
TEST(EvalPieces, TrappedBishops) {
    // clang-format off
    const TermCase cases[] = {
        {"a7, b6 and c7", "rnbqkbnr/B1pppppp/1p6/8/8/8/PPPPPPPP/RN1QKBNR w - - 0 1", WHITE, "bishop", "a7", -270},
        {"a7, b6 only", "rnbqkbnr/B2ppppp/1pp5/8/8/8/PPPPPPPP/RN1QKBNR w - - 0 1", WHITE, "bishop", "a7", -130},
        {"b8, c7 and b6", "rBbqkbnr/p1pppppp/1p6/8/8/8/PPPPPPPP/RN1QKBNR w - - 0 1", WHITE, "bishop", "b8", -270},
        // b8 with c7 alone: base 10, square -10, no mobility -10, closeness 10
        {"b8, c7 only: not trapped", "rBbqkbnr/p1pppppp/8/1p6/8/8/PPPPPPPP/RN1QKBNR w - - 0 1", WHITE, "bishop",
         "b8", 0},
        {"h7, g6 and f7", "rnbqkbnr/pppppp1B/6p1/8/8/8/PPPPPPPP/RNBQK1NR w - - 0 1", WHITE, "bishop", "h7", -110},
        {"h7, g6 only", "rnbqkbnr/pppp3B/5pp1/8/8/8/PPPPPPPP/RNBQK1NR w - - 0 1", WHITE, "bishop", "h7", -70},
        {"g8, f7 and g6", "rnbqkbBr/ppppppp1/6p1/8/8/8/PPPPPPPP/RNBQK1NR w - - 0 1", WHITE, "bishop", "g8", -110},
        {"black a2, b3 and c2", "rn1qkbnr/pppppppp/8/8/8/1P6/b1PPPPPP/RNBQKBNR w - - 0 1", BLACK, "bishop", "a2",
         -170},
        {"black a2, b3 only", "rn1qkbnr/pppppppp/8/8/8/1PP5/b2PPPPP/RNBQKBNR w - - 0 1", BLACK, "bishop", "a2", -130},
        {"black b1, c2 and b3", "rn1qkbnr/pppppppp/8/8/8/1P6/P1PPPPPP/RbBQKBNR w - - 0 1", BLACK, "bishop", "b1",
         -170},
        {"black h2, g3 and f2", "rnbqk1nr/pppppppp/8/8/8/6P1/PPPPPP1b/RNBQKBNR w - - 0 1", BLACK, "bishop", "h2",
         -170},
        {"black h2, g3 only", "rnbqk1nr/pppppppp/8/8/8/5PP1/PPPP3b/RNBQKBNR w - - 0 1", BLACK, "bishop", "h2", -130},
        {"black g1, f2 and g3", "rnbqk1nr/pppppppp/8/8/8/6P1/PPPPPPP1/RNBQKBbR w - - 0 1", BLACK, "bishop", "g1",
         -170},
        {"endgame a7, b6 and c7", "4k3/B1p5/1p6/8/8/8/8/4K3 w - - 0 1", WHITE, "bishop", "a7", -180},
        {"endgame a7, b6 only", "4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1", WHITE, "bishop", "a7", -140},
        {"endgame black h2, g3 and f2", "4k3/8/8/8/8/6P1/5P1b/4K3 w - - 0 1", BLACK, "bishop", "h2", -180},
        // hemmed on a6 by b5: -40 instead of the base; square -10, one
        // square of mobility -5, closeness 5
        {"a6 behind b5", "rnbqkbnr/p1pppppp/B7/1p6/8/8/PPPPPPPP/RNBQK1NR w - - 0 1", WHITE, "bishop", "a6",
         -40 - 10 - 5 + 5},
    };
    // clang-format on
    for (const auto& c : cases) check(c);
}

// The penalty is for a king that shuts in its rook without having castled. Walking to g1 leaves
// the castled flag clear and gives -80; the same placement read from a FEN without rights has the
// flag set and gives -5. Black's b8c6 is needed because play accepts moves of the side to move
// only.
TEST(EvalPieces, RookTrappedByItsKing) {
    set_position("rnbqk2r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQK2R w KQkq - 0 1");
    ASSERT_TRUE(play("e1f1"));
    ASSERT_TRUE(play("b8c6"));
    ASSERT_TRUE(play("f1g1"));
    EvalTrace& t = traced();
    ASSERT_STREQ(t.path, "full middlegame");
    EXPECT_EQ(term(t, WHITE, "rook", "h1"), -80);
    // the same squares with the castled flag set (no castling right in the FEN)
    EvalTrace& castled = trace_fen("r1bqk2r/pppppppp/2n2n2/8/8/5N2/PPPPPPPP/RNBQ2KR w - - 0 1");
    EXPECT_EQ(term(castled, WHITE, "rook", "h1"), -5);
    // queenside: king c1, rook b1
    set_position("r3kbnr/pppppppp/2nq4/8/8/2NQ4/PPPPPPPP/R3KBNR w KQkq - 0 1");
    // The kings walk to c1 and c8 in turn. White's rook steps to b1 while Black's stays on a8, so
    // both squares beside such a king are covered.
    ASSERT_TRUE(play("e1d1"));
    ASSERT_TRUE(play("e8d8"));
    ASSERT_TRUE(play("a1b1"));
    ASSERT_TRUE(play("d8c8"));
    ASSERT_TRUE(play("d1c1"));
    EvalTrace& queenside = traced();
    EXPECT_EQ(term(queenside, WHITE, "rook", "b1"), -80);
    EXPECT_EQ(term(queenside, BLACK, "rook", "a8"), -80);
}

// The development count decides how much a rook or queen may score. At 4 the queen gets 0 on d1
// and -20 on d3; at 6 she gets her full terms. The first two doubled-rook rows differ in one
// bishop, on f3 or still on f1, which puts the counts 6 and 5 on either side of the limit: 30
// against 0. In the endgame the term is absent altogether.
TEST(EvalPieces, DevelopmentGate) {
    // clang-format off
    const TermCase cases[] = {
        // count 4: castled flag, d2, e2, b1
        {"queen out early", "rnbqkbnr/pppppppp/8/8/8/2NQ4/PPPPPPPP/R1B1KBNR w - - 0 1", WHITE, "queen", "d3", -20},
        {"queen at home before development", "rnbqkbnr/pppppppp/8/8/8/2N5/PPPPPPPP/R1BQKBNR w - - 0 1", WHITE,
         "queen", "d1", 0},
        // count 6: full terms, square 0, mobility 18 + 8, closeness 5
        {"developed queen", "rnbqkbnr/pppppppp/8/8/8/2NQBB2/PPPPPPPP/R3K1NR w - - 0 1", WHITE, "queen", "d3",
         18 + 8 + 5},
        {"doubled rooks on an open file", "rnbqkbnr/ppp1pppp/8/8/8/2N1BB2/PPPR1PPP/3RK1N1 w - - 0 1", WHITE,
         "rooks and queen", nullptr, 30},
        {"rooks before development: no doubled term", "rnbqkbnr/ppp1pppp/8/8/8/2N1B3/PPPR1PPP/3RKBN1 w - - 0 1",
         WHITE, "rooks and queen", nullptr, 0},
        {"rook before development: square value only", "rnbqkbnr/ppp1pppp/8/8/8/2N1B3/PPPR1PPP/3RKBN1 w - - 0 1",
         WHITE, "rook", "d2", 4},
        {"endgame: no doubled term", "4k3/pp6/8/8/8/8/PP1R4/3RK3 w - - 0 1", WHITE, "rooks and queen", nullptr,
         NO_TERM},
        // piece materials 2000 and 1830: no development terms, so no full rook terms
        {"no development terms: rook square only", "r2qk1n1/pppppppp/8/8/8/8/PPPPPPPP/R1BQK1N1 w - - 0 1", WHITE,
         "rook", "a1", -5},
    };
    // clang-format on
    for (const auto& c : cases) check(c);
}

// Two rows share one board with rooks facing each other on the open b-file. White's gets the 40
// and totals 64; Black's totals 24, as b6 is far from the king on e1. On d6 the black rook is near
// enough and totals 84.
TEST(EvalPieces, RookFilesAndSeventh) {
    // clang-format off
    const TermCase cases[] = {
        // square 4, mobility 12 + 20, seventh 30, near the king 10, open 40
        {"endgame rook on the seventh", "4k3/4R3/8/8/8/8/P7/4K3 b - - 0 1", WHITE, "rook", "e7", 4 + 12 + 20 + 30 + 50},
        // white scores an open file anywhere, black only near the white king
        {"white open file far from the king", "4k3/8/1r6/8/8/1R6/P7/4K3 w - - 0 1", WHITE, "rook", "b3",
         -2 + 8 + 18 + 40},
        {"black open file far from the king", "4k3/8/1r6/8/8/1R6/P7/4K3 w - - 0 1", BLACK, "rook", "b6", -2 + 8 + 18},
        {"black open file near the king", "4k3/8/3r4/8/8/1R6/P7/4K3 w - - 0 1", BLACK, "rook", "d6",
         4 + 16 + 24 + 40},
    };
    // clang-format on
    for (const auto& c : cases) check(c);
}

// From d4 a queen reaches 27 squares, the most possible on a chessboard, provided the other men
// stay off her lines as they do here. The king on a8 is three files and four ranks away, and the
// larger number is the distance. The total is 59.
TEST(EvalPieces, QueenMobilityTopsOut) {
    // 27 squares read 16; weights 28; closeness at distance 4 15
    check({"endgame queen in the centre", "k7/8/p7/8/3Q4/8/7P/7K w - - 0 1", WHITE, "queen", "d4", 0 + 28 + 16 + 15});
}

// Knights and rooks are corrected by their own side's pawn count, in opposite directions. With 8
// pawns a knight gains 18 and a rook loses 36, so two of each give 36 - 72 = -36; with 2 pawns the
// signs turn and one of each gives 18. A pair term is added once for the pair, not for each piece.
TEST(EvalPieces, CorrectionsAndPairs) {
    // clang-format off
    const TermCase cases[] = {
        {"two knights and two rooks with 8 pawns", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", WHITE,
         "pawn corrections", nullptr, 2 * 18 - 2 * 36},
        {"knight pair", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", WHITE, "knight pair", nullptr,
         -10},
        {"rook pair", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", WHITE, "rook pair", nullptr, -16},
        {"endgame knight and rook with 2 pawns", "4k3/pp6/8/8/8/8/PP6/R3K1N1 w - - 0 1", WHITE, "pawn corrections",
         nullptr, -18 + 36},
        // a set-up board may hold more than eight pawns: they read the entry for eight
        {"ten pawns", "4k3/pppp4/8/8/8/PP6/PPPPPPPP/1N2K3 w - - 0 1", WHITE, "pawn corrections", nullptr, 18},
        {"bishop pair against nothing", "4k3/pp6/8/8/8/8/PP6/2B1KB2 w - - 0 1", WHITE, "bishop pair", nullptr, 80},
        {"bishop pair against a knight", "4k1n1/pp6/8/8/8/8/PP6/2B1KB2 w - - 0 1", WHITE, "bishop pair", nullptr, 60},
        {"bishop pair against a bishop", "4kb2/pp6/8/8/8/8/PP6/2B1KB2 w - - 0 1", WHITE, "bishop pair", nullptr, 40},
    };
    // clang-format on
    for (const auto& c : cases) check(c);
}

// The reach along each line, from the gathered men, is what a walk of the
// squares from the slider finds: every square up to the edge or the first
// man, that man included. Random men masks, thin and crowded.
TEST(EvalPieces, SliderReachIsTheWalk) {
    struct Line {
        const char* name;
        int file_step, rank_step;
        uint64_t (*reach)(int, uint64_t);
    };
    const Line lines[] = {{"rank", 1, 0, slider_reach::rank},
                          {"file", 0, 1, slider_reach::file},
                          {"diagonal", 1, 1, slider_reach::diagonal},
                          {"antidiagonal", -1, 1, slider_reach::antidiagonal}};
    uint64_t x = 0x2545F4914F6CDD1Du;
    for (int round = 0; round < 3000; ++round) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const uint64_t men = round % 3 == 0 ? x : round % 3 == 1 ? x & x >> 9 : x & x >> 9 & x >> 22;
        for (int b = 0; b < 64; ++b)
            for (const Line& line : lines) {
                uint64_t walked = 0;
                for (int way = -1; way <= 1; way += 2) {
                    int f = (b & 7) + way * line.file_step, r = (b >> 3) + way * line.rank_step;
                    for (; f >= 0 && f < 8 && r >= 0 && r < 8; f += way * line.file_step, r += way * line.rank_step) {
                        walked |= uint64_t{1} << (8 * r + f);
                        if (men >> (8 * r + f) & 1) break;
                    }
                }
                ASSERT_EQ(line.reach(b, men), walked) << line.name << " from bit " << b << " men " << men;
            }
    }
}

}   // namespace
