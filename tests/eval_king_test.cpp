// King safety and development: development counts and values, the shelter
// of each king and its scaling, the king's own term in both regimes.
#include <gtest/gtest.h>

#include "eval/king.h"
#include "eval/scratch.h"
#include "eval_test_helpers.h"

namespace {

TEST(EvalKing, DevelopmentFromTheInitialPosition) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // new_game replaces the set-up board because the two differ in move history: in a new game d2
    // and e2 count as unmoved and the count is 0, while the same board set up from text gives 2.
    new_game();
    EvalTrace& t = traced();
    EXPECT_EQ(eval_state.white_development, 0);
    EXPECT_EQ(eval_state.black_development, 0);
    EXPECT_EQ(term(t, WHITE, "development"), -100);
    EXPECT_EQ(term(t, BLACK, "development"), -100);

    ASSERT_TRUE(play("e2e4"));
    EvalTrace& after = traced();
    EXPECT_EQ(eval_state.white_development, 1);
    // The count of 1 is worth -80, and the pawn on e4 adds 10. Black's term stays at -100, since a
    // move by White does not touch Black's development.
    EXPECT_EQ(term(after, WHITE, "development"), -80 + 10);
    EXPECT_EQ(term(after, BLACK, "development"), -100);
}

TEST(EvalKing, DevelopmentTerms) {
    struct Case {
        const char* what;
        const char* fen;
        // The expected term is written as its parts. The part for the count rises by 15 a step in
        // these cases: -65 for 2, -50 for 3, -5 for 6. A minor piece missing from its home square
        // counts as developed even if it is off the board: in the blocked case d2, e2 and four
        // empty home squares make 6, though just two minor pieces remain.
        int white_count, white_term;
    } cases[] = {
        // clang-format off
        // a set-up board counts d2 and e2 as moved; minor pieces at home do not
        {"set-up start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, -65},
        {"no castling right counts as castled", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 3,
         20 - 50},
        {"blocked d2 and e2 pawns", "rnbqkbnr/pppppppp/8/8/8/3NB3/PPPPPPPP/R2QK2R w KQkq - 0 1", 6,
         -20 - 20 - 5},
        {"d4 pawn and pawn minority with equal pieces", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP2PPP/RNBQKBNR w KQkq - 0 1",
         2, 10 - 40 - 65},
        {"pawn minority needs equal piece counts", "rnbqkbnr/pppppppp/8/8/3P4/8/PPP2PPP/R1BQKBNR w KQkq - 0 1", 3,
         10 - 50},
        // clang-format on
    };
    for (const auto& c : cases) {
        EvalTrace& t = trace_fen(c.fen);
        EXPECT_EQ(eval_state.white_development, c.white_count) << c.what;
        EXPECT_EQ(term(t, WHITE, "development"), c.white_term) << c.what;
    }
}

TEST(EvalKing, DevelopmentSkippedWithoutMostPieces) {
    // 2160 against 1830 of piece material: middlegame, no development terms
    EvalTrace& t = trace_fen("r2qk1n1/pppppppp/8/8/8/8/PPPPPPPP/R1BQK1N1 w - - 0 1");
    // The path is asserted first because a lazy exit or a cache hit could also leave the term out,
    // and the check below would then prove nothing.
    ASSERT_STREQ(t.path, "full middlegame");
    EXPECT_EQ(term(t, WHITE, "development"), NO_TERM);
    // The counts must read 0 here, so values left by an earlier evaluation cannot pass for this
    // position's.
    EXPECT_EQ(eval_state.white_development, 0);
    EXPECT_EQ(eval_state.black_development, 0);
}

// The sum rates the squares around the king; the term is that sum times the enemy's piece material
// without pawns, divided by 3330, a full set. With 2680 left, 28 x 2680 / 3330 = 22.5 gives 22.
// Integer division drops the fraction toward zero, so a negative sum also shrinks: -10 x 1040 /
// 3330 gives -3.
TEST(EvalKing, ShelterSumsAndScaling) {
    struct Case {
        const char* what;
        const char* fen;
        // The side whose king is judged; the scaling uses the material of the other side.
        int side;
        // The sum before scaling, written as its separate bonuses and penalties so that a failure
        // can be traced to one of them.
        int sum;
        int term;
    } cases[] = {
        // clang-format off
        {"g1 behind f2 g2 h2", "rnbq1rk1/pppppppp/5bn1/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1", WHITE, 28, 28},
        {"scaled by 2680 of 3330", "rnbq1rk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1", WHITE, 28, 22},
        {"scaled by 1650 of 3330", "2bq1bk1/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w - - 0 1", WHITE, 28, 13},
        {"fianchetto with bishop", "rnbq1rk1/pppppppp/5bn1/8/8/6P1/PPPPPPBP/RN1Q1RK1 w - - 0 1", WHITE, 28, 28},
        {"g3 without bishop", "rnbq1rk1/pppppppp/5bn1/8/8/6PB/PPPPPP1P/RN1Q1RK1 w - - 0 1", WHITE, 20, 20},
        {"white f1 is a centre king", "rnbq1k1r/pppppppp/5bn1/8/8/5BN1/PPPPPPPP/RNBQ1K1R w - - 0 1", WHITE, 0, 0},
        {"black f8 is a kingside king", "rnbq1k1r/pppppppp/5bn1/8/8/5BN1/PPPPPPPP/RNBQ1K1R w - - 0 1", BLACK, 32, 32},
        // white pawns on g6 and g5 near the black king count one by one;
        // -4 x 2680 / 3330 truncates to -3
        {"black kingside, doubled enemy pawns", "rnbq1rk1/pppppp1p/6P1/6P1/8/8/1PPPPP1P/RNBQ1RK1 w - - 0 1", BLACK,
         8 - 8 + 8 - 8 - 4, -3},
        // opposite wings: storm on g4 and h5, f-file half open; 1040 of 3330
        {"storm, truncated toward zero", "1k1r3r/ppp5/8/7p/6p1/8/PPPPPPPP/RNBQ1RK1 w - - 0 1", WHITE,
         28 - 18 - 12 - 8, -3},
        {"white queenside, opposite wings", "rnbq2k1/pppppppp/8/8/8/pp6/2PPPPPP/1KRQ1BNR w - - 0 1", WHITE,
         8 - 8 - 8 - 24 - 24, -36},
        {"white queenside, enemy king near", "r1k1qbnr/2pppppp/8/8/p7/1p6/PPPPPPPP/1KRQ1BNR w - - 0 1", WHITE,
         8 + 16 + 16 - 8 - 16, 12},
        {"black queenside, enemy pawn on a5", "1kr5/1pp5/8/P7/8/8/1PPPPPPP/1KRQ1BNR w - - 0 1", BLACK,
         8 + 16 - 8 - 4, 9},
        {"centre king, open files", "rnbqkbnr/ppp3pp/8/8/8/8/PP4PP/RNBQKBNR w - - 0 1", WHITE, -24 - 16 - 16, -56},
        {"no enemy pieces, no shelter", "6k1/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BK1 w - - 0 1", WHITE, 28, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        EvalTrace& t = trace_fen(c.fen);
        ASSERT_STREQ(t.path, "full middlegame") << c.what;
        // shelter_sum takes the colour as a template argument, so a side known only at run time
        // needs this choice between two instances. It runs after trace_fen, which has put the
        // case's position on the board.
        EXPECT_EQ(c.side == WHITE ? shelter_sum<WHITE>() : shelter_sum<BLACK>(), c.sum) << c.what;
        EXPECT_EQ(term(t, c.side, "shelter"), c.term) << c.what;
    }
}

TEST(EvalKing, MiddlegameKingTerm) {
    set_position("rn1qk2r/pppppppp/5bn1/8/8/5BN1/PPPPPPPP/RN1QK2R w KQkq - 0 1");
    EXPECT_EQ(term(traced(), WHITE, "king", "e1"), 10);
    // The moves are played and not set up, because the penalty depends on what has moved and on
    // whether the king castled, which a board alone does not show.
    ASSERT_TRUE(play("e1f1"));
    EXPECT_EQ(term(traced(), WHITE, "king", "f1"), 0 - 20);   // not castled, e1 has moved
    ASSERT_TRUE(play("e8g8"));
    EXPECT_EQ(term(traced(), BLACK, "king", "g8"), 50);   // castled: no penalty
    // both rook corners moved with the king at home
    EvalTrace& t = trace_fen("1r1qk1r1/pppppppp/2nb1bn1/8/8/2NB1BN1/PPPPPPPP/1R1QK1R1 w - - 0 1");
    EXPECT_EQ(term(t, WHITE, "king", "e1"), 10);   // no castling right: flagged castled
    // Castling rights are given here so that neither king is flagged as castled; otherwise the
    // penalty could not appear, as in the case above.
    set_position("r2qk2r/pppppppp/2nb1bn1/8/8/2NB1BN1/PPPPPPPP/R2QK2R w KQkq - 0 1");
    ASSERT_TRUE(play("a1b1"));
    ASSERT_TRUE(play("a8b8"));
    // White has now moved both rooks and Black just the one from a8. The penalty of 20 needs both
    // corners, so White's king gets 10 - 20 and Black's keeps its 10.
    ASSERT_TRUE(play("h1g1"));
    EvalTrace& corners = traced();
    EXPECT_EQ(term(corners, WHITE, "king", "e1"), 10 - 20);
    EXPECT_EQ(term(corners, BLACK, "king", "e8"), 10);
}

// With one empty square between the kings on a file or rank, the side to move loses 20 and the
// other gains 20. For e4 and e6 with White to move, the square values 30 and 20 become 10 and 40;
// with Black to move they become 50 and 0. The term is dropped once a side has two pieces.
TEST(EvalKing, EndgameKingAndOpposition) {
    struct Case {
        const char* fen;
        const char* white_square;
        int white;
        const char* black_square;
        int black;
    } cases[] = {
        // clang-format off
        {"8/8/4k3/p7/4K3/8/P6P/8 w - - 0 1", "e4", 30 - 20, "e6", 20 + 20},
        {"8/8/4k3/p7/4K3/8/P6P/8 b - - 0 1", "e4", 30 + 20, "e6", 20 - 20},
        {"8/8/8/p7/2k1K3/8/P6P/8 w - - 0 1", "e4", 30 - 20, "c4", 20 + 20},
        {"8/8/3k4/p7/4K3/8/P6P/8 w - - 0 1", "e4", 30, "d6", 20},          // not on one line
        {"8/8/4k3/p7/4K3/8/P6P/1r4R1 w - - 0 1", "e4", 30 - 20, "e6", 20 + 20},  // one piece each
        {"8/8/4k3/p7/4K3/8/P6P/1r3RR1 w - - 0 1", "e4", 30, "e6", 20},     // two pieces
        // clang-format on
    };
    for (const auto& c : cases) {
        EvalTrace& t = trace_fen(c.fen);
        // A king and single pawn against a bare king goes to a special evaluator. The three pawns
        // in these cases keep the general endgame rules in charge, and this confirms it before the
        // king terms are read.
        ASSERT_STREQ(t.path, "full endgame") << c.fen;
        EXPECT_EQ(term(t, WHITE, "king", c.white_square), c.white) << c.fen;
        EXPECT_EQ(term(t, BLACK, "king", c.black_square), c.black) << c.fen;
    }
}

}   // namespace
