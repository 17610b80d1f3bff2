// The capture generator of the quiescence search.
#include <gtest/gtest.h>

#include "board/captures.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

// Sets up positions from FEN, runs generate_captures and compares the list it leaves in
// tree.move_stack with the expected moves, order and scores. set_position comes first, since it
// starts a new game and empties the ordering tables. Table entries must be written before the
// generator runs, because it scores each move as it lists it. Each further call in the same
// position writes the ply's list anew, so results needed later are copied out with moves_of_ply.
TEST(Captures, NoneInTheInitialPosition) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    // A value no generator would leave: the check passes only if the end of the list is written
    // even when there is nothing to list.
    tree.ply_start[1] = -1;
    generate_captures();
    EXPECT_EQ(tree.ply_start[1], tree.ply_start[0]);
}

TEST(Captures, QueenPromotionsOnlyAheadThenTaking) {
    set_position("3r3k/4P3/8/8/8/8/8/K7 w - -");
    generate_captures();
    std::vector<Move> moves = moves_of_ply();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(coordinates(moves[0]), "e7e8q");
    // The tables are empty, so the quiet score adds nothing to the 600000 for promoting.
    EXPECT_EQ(moves[0].score, 600000);
    EXPECT_EQ(moves[0].captured, 0);
    EXPECT_EQ(coordinates(moves[1]), "e7d8q");
    EXPECT_EQ(moves[1].score, 543220);
    EXPECT_EQ(moves[1].captured, ROOK);
}

TEST(Captures, NoEnPassantAndNoQuietPawnMoves) {
    set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    // Proves that the set-up kept the en-passant square. Otherwise the empty list could come from
    // a position without the right to take.
    ASSERT_EQ(pos.ep_square, D6);
    generate_captures();
    EXPECT_EQ(moves_of_ply().size(), 0u);
}

TEST(Captures, DirectionOrdersOfThisGenerator) {
    struct Case {
        const char* fen;
        std::vector<std::string> moves;
    } cases[] = {
        // clang-format off
        // knight -21 -19 -12 -8 +8 +12 +19 +21
        {"7k/2p1p3/1p3p2/3N4/1p3p2/2p1p3/8/K7 w - -",
         {"d5c3", "d5e3", "d5b4", "d5f4", "d5b6", "d5f6", "d5c7", "d5e7"}},
        // queen +1 -1 +9 -9 -10 +10 -11 +11
        {"7k/8/1p1p1p2/8/1p1Q1p2/8/1p1p1p2/7K w - -",
         {"d4f4", "d4b4", "d4b6", "d4f2", "d4d2", "d4d6", "d4b2", "d4f6"}},
        // bishop +9 -9 -11 +11, rook +1 -1 -10 +10; men in scan order
        {"7k/8/1p3p2/8/3B4/8/1p3p2/7K w - -", {"d4b6", "d4f2", "d4b2", "d4f6"}},
        {"7k/8/3p4/8/1p1R1p2/8/3p4/K7 w - -", {"d4f4", "d4b4", "d4d2", "d4d6"}},
        // pawns take towards +11 first
        {"7k/8/8/8/8/2p1p3/3P4/K7 w - -", {"d2e3", "d2c3"}},
        // black: the mirror, towards -11 first
        {"k7/3p4/2P1P3/8/8/8/8/7K b - -", {"d7c6", "d7e6"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_captures();
        std::vector<std::string> text;
        for (const Move& m : moves_of_ply()) text.push_back(coordinates(m));
        // The lists are compared as sequences, so the same moves in another order fail too.
        EXPECT_EQ(text, c.moves) << c.fen;
    }
}

// The expected scores are 16 times the victim's value less the taker's, with pawn 100, knight and
// bishop 400, rook 600, queen 1200 and king 5000. Pawn takes queen gives 16 * 1200 - 100 = 19100;
// king takes pawn gives 1600 - 5000 = -3400, and such a move is still listed.
TEST(Captures, ScoresByClass) {
    struct Case {
        const char* fen;
        Square from, to;
        int score;
    } cases[] = {
        // clang-format off
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - -", E4, D5, 19100},   // pawn takes queen
        {"4k3/8/8/3q4/8/4N3/8/4K3 w - -", E3, D5, 18800},   // knight takes queen
        {"4k3/8/8/8/8/8/K7/r6R w - -", H1, A1, 9000},        // rook takes rook
        {"4k3/8/8/3n4/8/5B2/8/4K3 w - -", F3, D5, 6000},     // bishop takes knight
        {"4k3/8/8/3p4/8/8/8/3QK3 w - -", D1, D5, 400},       // queen takes pawn
        {"4k3/8/8/8/8/8/3p4/4K3 w - -", E1, D2, -3400},      // king takes pawn
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_captures();
        int i = find_move(c.from, c.to);
        // find_move answers -1 for a missing move, which must not index move_stack.
        ASSERT_GE(i, 0) << c.fen;
        EXPECT_EQ(tree.move_stack[i].score, c.score) << c.fen;
    }
}

TEST(Captures, OrderingTablesThatCount) {
    set_position("3r3k/4P3/8/8/8/3p4/4P3/K7 w - -");
    // Ordinary captures: only the principal variation counts.
    tree.hash_move = MovePair{E2, D3};
    tree.killer1[0] = MovePair{E2, D3};
    tree.mate_killer[0] = MovePair{E2, D3};
    generate_captures();
    // Pawn takes pawn keeps its plain 16 * 100 - 100 = 1500, although three tables name the move.
    EXPECT_EQ(tree.move_stack[find_move(E2, D3)].score, 1500);
    tree.pv_table[0][0] = MovePair{E2, D3};
    generate_captures();
    EXPECT_EQ(tree.move_stack[find_move(E2, D3)].score, 800000);
    // Capturing promotion: hash, pv, mate killer, then + 15000.
    clear_ordering_tables();
    // The pair holds squares only, while the lookup below must name QUEEN, as find_move compares
    // the promotion piece as well.
    tree.hash_move = MovePair{E7, D8};
    generate_captures();
    EXPECT_EQ(tree.move_stack[find_move(E7, D8, QUEEN)].score, 915000);
    // A hash move left in place would outrank the mate killer and give 915000 again.
    clear_ordering_tables();
    tree.mate_killer[0] = MovePair{E7, D8};
    generate_captures();
    EXPECT_EQ(tree.move_stack[find_move(E7, D8, QUEEN)].score, 715000);
    // Promotion ahead: the quiet score, killers included, + 600000.
    clear_ordering_tables();
    tree.killer2[0] = MovePair{E7, E8};
    generate_captures();
    // The second killer adds 200000 to the 600000.
    EXPECT_EQ(tree.move_stack[find_move(E7, E8, QUEEN)].score, 800000);
    clear_ordering_tables();
    tree.history_table[history_index(PAWN, E7, E8)] = 55;
    generate_captures();
    EXPECT_EQ(tree.move_stack[find_move(E7, E8, QUEEN)].score, 600055);
    clear_ordering_tables();
}

// With a least victim, the list is the full one less the captures of lower
// men, in the same order; promotions stay whatever they take.
TEST(Captures, LeastVictimLeavesOutOnlyLowerVictims) {
    const char* fens[] = {
        "3n3k/4P3/2q1r3/1p3b2/3N4/1p3p2/2P1R2p/K2Q3B w - -",
        "k2q3b/2p1r2P/1P3P2/3n4/1P3B2/2Q1R3/4p3/3N3K b - -",
        "3n3k/4P3/8/8/2p5/8/8/K7 w - -",
        "7k/8/8/2p5/1Q6/8/8/K7 w - -",
    };
    for (const char* fen : fens) {
        set_position(fen);
        generate_captures();
        const std::vector<Move> full = moves_of_ply();
        // The last bound, KING + 1, is above every victim, so only promotions remain; PAWN leaves
        // the full list.
        for (int least = PAWN; least <= KING + 1; ++least) {
            std::vector<std::string> expected;
            // The expected list is filtered from the full one with scores attached, so a bound
            // that changed a score or the order would show.
            for (const Move& m : full)
                if (m.promotion != 0 || m.captured >= least)
                    expected.push_back(coordinates(m) + " " + std::to_string(m.score));
            generate_captures(least);
            std::vector<std::string> text;
            for (const Move& m : moves_of_ply()) text.push_back(coordinates(m) + " " + std::to_string(m.score));
            EXPECT_EQ(text, expected) << fen << " least " << least;
        }
    }
}
