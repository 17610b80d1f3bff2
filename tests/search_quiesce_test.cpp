#include <gtest/gtest.h>

#include "board/board.h"
#include "board/settings.h"
#include "eval/evaluate.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

// Direct calls of quiesce from the shared fixture's quiet state.
class Quiescence : public SearchTest {};

// White to move: the queen on e2 may take the pawn on e5, which the pawn on
// d6 defends in the first position and nothing defends in the second. Both
// sides keep two pieces and two pawns or more, so captures may be pruned.
constexpr const char* DEFENDED_PAWN = "r1r1k3/p1p5/3p4/4p3/8/8/P1P1Q3/R1R1K3 w - -";
constexpr const char* FREE_PAWN = "r1r1k3/p1p5/8/4p3/8/8/P1P1Q3/R1R1K3 w - -";

TEST_F(Quiescence, StandPatAtOrAboveBetaIsReturnedItself) {
    position("4k3/8/8/8/8/8/8/3QK3 w - -");
    const int stand = evaluate(-100, 100);
    ASSERT_GT(stand, 100);
    EXPECT_EQ(quiesce(-100, 100, 0), stand);
    EXPECT_EQ(search_state.qnodes, 1);
}

TEST_F(Quiescence, NoCapturesGiveTheBetterOfAlphaAndStandPat) {
    position("4k3/pppp4/8/8/8/8/PPPP4/4K3 w - -");
    const int stand = evaluate(-1000, 1000);
    EXPECT_EQ(quiesce(-1000, 1000, 0), stand);
    EXPECT_EQ(quiesce(stand + 50, 1000, 0), stand + 50);
}

TEST_F(Quiescence, LosingCaptureIsSkipped) {
    position(DEFENDED_PAWN);
    EXPECT_EQ(quiesce(-MATE, MATE, 0), evaluate(-MATE, MATE));
    EXPECT_EQ(search_state.qnodes, 1);   // Qxe5 was not even made
    position(FREE_PAWN);
    quiesce(-MATE, MATE, 0);
    EXPECT_GT(search_state.qnodes, 1);
}

TEST_F(Quiescence, DeltaPruning) {
    // far below alpha no capture of a pawn can help; far above it, every one is tried
    position(FREE_PAWN);
    EXPECT_EQ(quiesce(5000, 5001, 0), 5000);
    EXPECT_EQ(search_state.qnodes, 1);
    position(FREE_PAWN);
    quiesce(-5001, -5000, 0);
    EXPECT_EQ(search_state.qnodes, 1);   // stand-pat: at or above beta
    position(FREE_PAWN);
    quiesce(-MATE, MATE, 0);
    EXPECT_GT(search_state.qnodes, 1);
}

TEST_F(Quiescence, FewMenSwitchPruningOff) {
    // one white pawn only: the losing capture is searched
    position("r1r1k3/p1p5/3p4/4p3/8/8/P3Q3/R1R1K3 w - -");
    quiesce(-MATE, MATE, 0);
    EXPECT_GT(search_state.qnodes, 1);
}

TEST_F(Quiescence, CaptureThatRefutesReturnsExactlyBeta) {
    position("4k3/8/8/3q4/8/8/3R4/4K3 w - -");   // Rxd5 wins the queen
    const int stand = evaluate(-MATE, MATE);
    EXPECT_EQ(quiesce(stand - 10, stand + 10, 0), stand + 10);
}

TEST_F(Quiescence, SevenPliesBelowTheHorizonOnlyChecksGoOn) {
    position(FREE_PAWN);
    EXPECT_EQ(quiesce(-MATE, MATE, -7), evaluate(-MATE, MATE));
    EXPECT_EQ(search_state.qnodes, 1);
    // in check, the captures are still searched
    position("4k3/8/8/8/8/8/3q4/4K3 w - -");
    const int v = quiesce(-MATE, MATE, -7);
    EXPECT_GT(search_state.qnodes, 1);
    EXPECT_GT(v, evaluate(-MATE, MATE));
}

TEST_F(Quiescence, PrincipalVariationOfTheCaptures) {
    position("4k3/8/8/3q4/8/8/3R4/4K3 w - -");
    tree.pv_table[0][0] = {A2, A3};
    quiesce(-MATE, MATE, 0);
    EXPECT_EQ(tree.pv_table[0][0].from, D2);
    EXPECT_EQ(tree.pv_table[0][0].to, D5);
}

}   // namespace
