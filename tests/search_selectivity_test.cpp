#include <gtest/gtest.h>

#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/selectivity.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

// The selectivity rules, called directly or through search from the
// shared fixture's quiet state.
class Selectivity : public SearchTest {};

// NodeFacts: alpha, beta, depth, static evaluation, null allowed, in check, pv node, mate threat.

// null_move on a node of these facts; `threat` receives the mate threat it sets.
int null_move_with(NodeFacts node, int& score, int& threat) {
    const int cuts = null_move(node, score);
    threat = node.mate_threat;
    return cuts;
}

constexpr const char* OPENING = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -";

TEST_F(Selectivity, NullMoveReduction) {
    struct Case {
        int depth, white_pieces, black_pieces, r;
    };
    // clang-format off
    const Case cases[] = {
        {7, 7, 7, 3}, {8, 7, 7, 3}, {9, 2, 2, 4}, {9, 1, 7, 3}, {12, 7, 7, 4},
        {13, 3, 3, 5}, {13, 2, 7, 4}, {13, 7, 2, 4}, {13, 1, 1, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        pos.white_piece_count = c.white_pieces;
        pos.black_piece_count = c.black_pieces;
        EXPECT_EQ(null_move_reduction(c.depth), c.r)
            << "depth " << c.depth << " pieces " << c.white_pieces << "/" << c.black_pieces;
    }
}

TEST_F(Selectivity, StaticNullMovePruning) {
    position(OPENING);   // seven pieces a side
    struct Case {
        int beta, depth, static_eval, null_allowed, in_check, pv_node;
        int prunes, score;
    };
    // clang-format off
    const Case cases[] = {
        {100, 2, 500, 1, 0, 0, 1, 144},
        {100, 2, 456, 1, 0, 0, 1, 100},   // exactly at the margin
        {100, 2, 455, 1, 0, 0, 0, 0},
        {100, 3, 800, 1, 0, 0, 1, 394},
        {100, 4, 9000, 1, 0, 0, 0, 0},    // too deep
        {100, 2, 500, 0, 0, 0, 0, 0},
        {100, 2, 500, 1, 1, 0, 0, 0},
        {100, 2, 500, 1, 0, 1, 0, 0},
        {31900, 1, 32500, 1, 0, 0, 0, 0},   // a mate beta
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "beta " << c.beta << " depth " << c.depth << " eval " << c.static_eval);
        int score = 0;
        const NodeFacts node{c.beta - 1, c.beta, c.depth, c.static_eval, c.null_allowed, c.in_check, c.pv_node, 0};
        EXPECT_EQ(static_null_pruning(node, score), c.prunes);
        if (c.prunes) {
            EXPECT_EQ(score, c.score);
        }
    }
    pos.white_piece_count = 3;   // three pieces are not enough
    int score;
    EXPECT_EQ(static_null_pruning(NodeFacts{99, 100, 2, 500, 1, 0, 0, 0}, score), 0);
}

TEST_F(Selectivity, RazoringAsksTheQuiescenceSearchBelowItsThreshold) {
    position(OPENING);
    int score;
    // -500 < 100 - 16 - 512 = -428: the quiescence search is asked
    EXPECT_EQ(razoring(NodeFacts{99, 100, 1, -500, 1, 0, 0, 0}, score), 0);   // it answers at least alpha
    EXPECT_EQ(search_state.qnodes, 1);
    EXPECT_EQ(razoring(NodeFacts{99, 100, 1, -428, 1, 0, 0, 0}, score), 0);
    EXPECT_EQ(search_state.qnodes, 1);
    tree.hash_move = {G1, F3};
    EXPECT_EQ(razoring(NodeFacts{99, 100, 1, -500, 1, 0, 0, 0}, score), 0);
    EXPECT_EQ(search_state.qnodes, 1);
    tree.hash_move = {0, 0};
    EXPECT_EQ(razoring(NodeFacts{99, 100, 4, -5000, 1, 0, 0, 0}, score), 0);
    EXPECT_EQ(razoring(NodeFacts{99, 100, 1, -5000, 1, 0, 1, 0}, score), 0);
    EXPECT_EQ(razoring(NodeFacts{99, 100, 1, -5000, 1, 1, 0, 0}, score), 0);
    EXPECT_EQ(search_state.qnodes, 1);
}

TEST_F(Selectivity, NullMoveConditions) {
    // white is a queen up: passing still leaves the score far above beta
    position("r1b1kbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
    tree.ply = 2;
    tree.ply_start[2] = 0;
    int score = 0, threat = 1;
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 4, 900, 1, 0, 0, threat}, score, threat), 1);
    EXPECT_GE(score, 1);
    EXPECT_EQ(threat, 0);
    EXPECT_GE(search_state.null_cutoffs, 1);
    EXPECT_EQ(search_state.in_null_search, 0);
    EXPECT_EQ(pos.side_to_move, WHITE);
    const int tries = search_state.null_tries;
    threat = 1;
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 4, -1, 1, 0, 0, threat}, score, threat),
              0);   // static evaluation below beta
    EXPECT_EQ(threat, 0);
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 1, 900, 1, 0, 0, threat}, score, threat), 0);   // too shallow
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 4, 900, 0, 0, 0, threat}, score, threat), 0);
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 4, 900, 1, 1, 0, threat}, score, threat), 0);
    EXPECT_EQ(null_move_with(NodeFacts{0, 1, 4, 900, 1, 0, 1, threat}, score, threat), 0);
    EXPECT_EQ(null_move_with(NodeFacts{31900, 31901, 4, 32500, 1, 0, 0, threat}, score, threat), 0);
    EXPECT_EQ(search_state.null_tries, tries);
}

TEST_F(Selectivity, NullMoveMateScoreIsReturnedAsBetaOnlyAfterVerification) {
    // After a pass black's only move is Kg8, and Rd8 mates (the mate killer
    // of ply 3 makes white try it first): the null search sees a mate. Beta
    // 2001 lies above white's static evaluation, so that no null move of the
    // subtree hides the mate.
    struct Case {
        int depth, score;
    };
    // clang-format off
    const Case cases[] = {
        {5, 31995},   // not verified: the null search's mate score itself (mated at ply 4)
        {7, 2001},    // verified: beta
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        position("b6k/1p6/1P3KP1/8/8/8/8/3R4 w - -");
        std::memset(tree.pv_table, 0, sizeof tree.pv_table);
        tree.mate_killer[3] = {D1, D8};
        tree.ply = 2;
        tree.ply_start[2] = 0;
        int score = 0, threat = 1;
        EXPECT_EQ(null_move_with(NodeFacts{2000, 2001, c.depth, 2001, 1, 0, 0, threat}, score, threat), 1);
        EXPECT_EQ(score, c.score);
    }
}

TEST_F(Selectivity, NullMoveThatLosesToMateSetsTheThreat) {
    // if white passes, Re1 mates
    position("4r1k1/1Q3ppp/8/8/8/8/5PPP/6K1 w - -");
    int score = 0, threat = 0;
    EXPECT_EQ(null_move_with(NodeFacts{-100, -99, 4, 0, 1, 0, 0, threat}, score, threat), 0);
    EXPECT_EQ(threat, 1);
    EXPECT_EQ(pos.side_to_move, WHITE);
}

TEST_F(Selectivity, Extensions) {
    struct Case {
        const char* fen;
        Square moves[4][2];
        int moves_count, pv_node, gives_check, at_ply, e;
    };
    // clang-format off
    const Case cases[] = {
        // a check is extended even far beyond the extension limit
        {OPENING, {{F1, C4}}, 1, 0, 1, 20, 1},
        {OPENING, {{F1, C4}}, 1, 0, 0, 20, 0},
        // a knight takes back a bishop where a knight has just been taken
        {"4k3/8/2n5/4n3/8/8/1B4P1/4K3 w - -", {{B2, E5}, {C6, E5}}, 2, 1, 0, 2, 1},
        // a knight taking back a rook is no recapture
        {"4k3/8/2n5/4n3/8/8/4R1P1/4K3 w - -", {{E2, E5}, {C6, E5}}, 2, 1, 0, 2, 0},
        // beyond the limit a recapture is not extended in a null-window node
        {"4k3/8/2n5/4n3/8/8/1B4P1/4K3 w - -", {{B2, E5}, {C6, E5}}, 2, 0, 0, 6, 0},
        // a capture that leaves both sides without pieces
        {"4k3/8/8/3n4/3K4/8/P7/8 w - -", {{D4, D5}}, 1, 0, 0, 20, 2},
        // a pawn reaches its seventh rank with few pieces left
        {"4k3/8/P7/8/8/8/8/4K3 w - -", {{A6, A7}}, 1, 1, 0, 2, 1},
        {"4k3/8/8/8/8/p7/8/4K3 b - -", {{A3, A2}}, 1, 1, 0, 2, 1},
        {"4k3/8/8/8/8/P7/8/4K3 w - -", {{A3, A4}}, 1, 1, 0, 2, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        position(c.fen);
        for (int k = 0; k < c.moves_count; ++k) play(c.moves[k][0], c.moves[k][1]);
        tree.ply = c.at_ply;   // iteration 4: the limit is ply 6
        EXPECT_EQ(extension(c.pv_node, c.gives_check), c.e);
    }
}

TEST_F(Selectivity, RecaptureNeedsTheOpponentsCaptureOnTheSameSquare) {
    position("4k3/8/2n5/4n3/8/8/1B4P1/4K3 w - -");
    play(B2, E5);
    tree.ply = 2;
    search_state.in_null_search = 1;   // inside the null-move subtree recaptures are not extended
    play(C6, E5);
    EXPECT_EQ(extension(1, 0), 0);
    search_state.in_null_search = 0;
    EXPECT_EQ(extension(1, 0), 1);
}

TEST_F(Selectivity, FutilityPruning) {
    position("r2qk3/8/8/8/8/8/3N4/R2QK3 w - -");
    const Move quiet = play(D2, F3);   // node at ply 0, the move made
    struct Case {
        int depth, beta, estimate, best, legal, in_check, pv_node, e, threat;
        int prunes;
    };
    // clang-format off
    const Case cases[] = {
        {1, 100, -200, -150, 3, 0, 0, 0, 0, 1},   // the third legal move of a depth-1 node
        {1, 100, -200, -150, 2, 0, 0, 0, 0, 0},   // the first two never
        {1, 100, -200, -150, 1, 0, 0, 0, 0, 0},
        {3, 100, -300, -150, 5, 0, 0, 0, 0, 1},
        {3, 100, -300, -150, 4, 0, 0, 0, 0, 0},
        {4, 100, -2000, -150, 9, 0, 0, 0, 0, 0},  // too deep
        {1, 100, -28, -150, 3, 0, 0, 0, 0, 0},    // -28 + 128 is not below beta
        {1, 100, -29, -150, 3, 0, 0, 0, 0, 1},
        {1, 100, -200, -150, 3, 1, 0, 0, 0, 0},
        {1, 100, -200, -150, 3, 0, 1, 0, 0, 0},
        {1, 100, -200, -150, 3, 0, 0, 1, 0, 0},
        {1, 100, -200, -150, 3, 0, 0, 0, 1, 0},
        {1, 100, -200, -31999, 3, 0, 0, 0, 0, 0},  // nothing better than being mated yet
        {1, 100, -200, -31998, 3, 0, 0, 0, 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " estimate " << c.estimate << " legal " << c.legal);
        const NodeFacts node{c.beta - 1, c.beta, c.depth, c.estimate, 1, c.in_check, c.pv_node, c.threat};
        EXPECT_EQ(futility_prunes(node, quiet, c.e, c.best, c.legal), c.prunes);
    }
    EXPECT_EQ(futility_estimate(-200, 3), 184);
    Move capture = quiet;
    capture.captured = ROOK;
    EXPECT_EQ(futility_prunes(NodeFacts{99, 100, 1, -200, 1, 0, 0, 0}, capture, 0, -150, 3), 0);
    search_state.in_null_search = 1;
    EXPECT_EQ(futility_prunes(NodeFacts{99, 100, 1, -200, 1, 0, 0, 0}, quiet, 0, -150, 3), 0);
}

TEST_F(Selectivity, FutilityLeavesAdvancedPawnsAlone) {
    position("r2qk3/8/8/4P3/8/8/3N4/R2QK3 w - -");
    const Move push = play(E5, E6);
    EXPECT_EQ(futility_prunes(NodeFacts{99, 100, 1, -200, 1, 0, 0, 0}, push, 0, -150, 3), 0);
}

TEST_F(Selectivity, LateMoveReductions) {
    const char* fen = "rnbqk3/pppp2pp/4P3/8/8/8/PPP1PPPP/RNBQK3 w Qq -";
    position(fen);
    const Move knight = play(B1, C3);
    tree.history_max = 100;   // quiet moves ordered below 60 are reduced
    struct Case {
        int depth, order_score, legal, in_check, pv_node, e, threat;
        int reduced;
    };
    // clang-format off
    const Case cases[] = {
        {5, 0, 9, 0, 0, 0, 0, 2},     // the ninth legal move at depth 5: two plies less
        {5, 0, 8, 0, 0, 0, 0, 3},
        {5, 59, 9, 0, 0, 0, 0, 2},
        {5, 60, 9, 0, 0, 0, 0, NO_REDUCTION},
        {5, 0, 3, 0, 0, 0, 0, NO_REDUCTION},
        {4, 0, 4, 0, 0, 0, 0, 2},
        {3, 0, 9, 0, 0, 0, 0, 1},
        {2, 0, 9, 0, 0, 0, 0, 0},
        {1, 0, 9, 0, 0, 0, 0, NO_REDUCTION},
        {5, 0, 9, 1, 0, 0, 0, NO_REDUCTION},
        {5, 0, 9, 0, 1, 0, 0, NO_REDUCTION},
        {5, 0, 9, 0, 0, 1, 0, NO_REDUCTION},
        {5, 0, 9, 0, 0, 0, 1, NO_REDUCTION},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " order " << c.order_score << " legal " << c.legal);
        const NodeFacts node{0, 1, c.depth, 0, 1, c.in_check, c.pv_node, c.threat};
        EXPECT_EQ(late_move_depth(node, knight, c.e, c.order_score, c.legal), c.reduced);
    }
    unmake_move();
    // a pawn that becomes advanced is reduced by one ply only
    const Move push = play(E6, E7);
    EXPECT_EQ(late_move_depth(NodeFacts{0, 1, 5, 0, 1, 0, 0, 0}, push, 0, 0, 9), 3);
    position("r3k3/pppp2pp/8/8/8/8/PPPPPPPP/R3KBNR w Qq -");
    const Move castle = play(E1, C1);
    ASSERT_EQ(castle.castling, 2);
    EXPECT_EQ(late_move_depth(NodeFacts{0, 1, 5, 0, 1, 0, 0, 0}, castle, 0, 0, 9), NO_REDUCTION);
}

}   // namespace
