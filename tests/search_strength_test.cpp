#include <gtest/gtest.h>

#include <set>

#include "board/board.h"
#include "board/movegen.h"
#include "search/limits.h"
#include "search/strength.h"
#include "tests/board_fixture.h"

namespace {

class Strength : public ::testing::Test {
protected:
    void TearDown() override {
        set_strength(0);
        tree.ply = 0;
    }
    // The position's root moves, with the setting's plan in force.
    static void root_at(const char* fen, int elo) {
        set_position(fen);
        set_strength(elo);
        strength_limits(new_game_limits());
        tree.ply = 0;
        generate_moves();
    }
};

TEST_F(Strength, SettingsKeepToTheScale) {
    struct Case {
        int asked, limit, setting, in_force;
    };
    const Case cases[] = {
        {0, 0, STRENGTH_FULL_ELO, 0},
        {1400, 1, 1400, 1400},
        {500, 1, STRENGTH_LOWEST_ELO, STRENGTH_LOWEST_ELO},
        {STRENGTH_FULL_ELO, 0, STRENGTH_FULL_ELO, 0},
        {2800, 0, STRENGTH_FULL_ELO, 0},
        {-3, 0, STRENGTH_FULL_ELO, 0},
        {STRENGTH_FULL_ELO - 1, 1, STRENGTH_FULL_ELO - 1, STRENGTH_FULL_ELO - 1},
    };
    for (const Case& c : cases) {
        set_strength(c.asked);
        EXPECT_EQ(strength_limit, c.limit) << c.asked;
        EXPECT_EQ(strength_setting, c.setting) << c.asked;
        EXPECT_EQ(strength_elo(), c.in_force) << c.asked;
    }
    // the two options as an interface sets them: a figure with the limit off plays at full strength
    strength_limit = 0;
    strength_setting = 1200;
    EXPECT_EQ(strength_elo(), 0);
    strength_limit = 1;
    EXPECT_EQ(strength_elo(), 1200);
    strength_setting = STRENGTH_FULL_ELO;
    EXPECT_EQ(strength_elo(), 0);
}

// Each step up the scale searches at least as deep and as many nodes,
// with no more lines and no more noise; the lowest is a real handicap.
TEST_F(Strength, PlanWeakensAsTheSettingFalls) {
    StrengthPlan before = strength_plan(STRENGTH_LOWEST_ELO);
    EXPECT_GT(before.noise_cp, 0);
    EXPECT_GT(before.lines, 1);
    EXPECT_LE(before.depth, 4);
    for (int elo = STRENGTH_LOWEST_ELO + 25; elo < STRENGTH_FULL_ELO; elo += 25) {
        const StrengthPlan p = strength_plan(elo);
        EXPECT_GE(p.depth, before.depth) << elo;
        EXPECT_GE(p.nodes, before.nodes) << elo;
        EXPECT_LE(p.lines, before.lines) << elo;
        EXPECT_LE(p.noise_cp, before.noise_cp) << elo;
        EXPECT_GE(p.guard, before.guard) << elo;
        before = p;
    }
    EXPECT_EQ(strength_plan(1400).guard, 1);
}

TEST_F(Strength, LimitsOnlyWhenWeakened) {
    set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    SearchLimits asked = search_limits(12, 5000);
    asked.lines = 2;
    set_strength(0);
    SearchLimits l = strength_limits(asked);
    EXPECT_EQ(strength_weakened(), 0);
    EXPECT_EQ(l.depth, 12);
    EXPECT_EQ(l.nodes, NO_NODE_LIMIT);
    EXPECT_EQ(l.lines, 2);
    EXPECT_EQ(l.time.budget_ms, 5000);

    set_strength(1200);
    const StrengthPlan plan = strength_plan(1200);
    l = strength_limits(asked);
    EXPECT_EQ(strength_weakened(), 1);
    EXPECT_EQ(l.depth, plan.depth);
    EXPECT_EQ(l.nodes, plan.nodes);
    EXPECT_EQ(l.lines, plan.lines);
    EXPECT_EQ(l.time.budget_ms, 5000);
    asked.depth = 1;   // a shallower search asked for stays
    EXPECT_EQ(strength_limits(asked).depth, 1);

    // a lone king: full strength, so that the engine mates
    for (const char* fen : {"8/8/8/3k4/8/8/8/R3K3 w - - 0 1", "8/8/8/3K4/8/8/8/q3k3 b - - 0 1"}) {
        set_position(fen);
        l = strength_limits(asked);
        EXPECT_EQ(strength_weakened(), 0) << fen;
        EXPECT_EQ(l.nodes, NO_NODE_LIMIT) << fen;
    }
}

TEST_F(Strength, ManLeftEnPriseForNothing) {
    struct Case {
        const char* fen;
        Square from, to;
        int en_prise;
    };
    const Case cases[] = {
        {"4k3/8/7p/8/8/5N2/8/4K3 w - - 0 1", F3, G5, 1},      // the pawn takes the knight
        {"4k3/8/7p/8/8/5N2/8/4K3 w - - 0 1", F3, D4, 0},      // a safe square
        {"4k3/8/8/3p4/8/8/2P5/4K3 w - - 0 1", C2, C4, 0},     // a pawn left hanging is no man
        {"4k3/8/4p3/3r4/8/4N3/8/4K3 w - - 0 1", E3, D5, 0},   // a rook for the knight: no loss
        {"4k3/8/4p3/3p4/8/4N3/8/4K3 w - - 0 1", E3, D5, 1},   // a knight for a pawn
        {"4k3/8/8/8/6p1/5N2/P7/4K3 w - - 0 1", A2, A3, 1},    // the knight stays attacked
        {"4k3/8/8/8/6p1/5N2/P7/4K3 w - - 0 1", F3, E5, 0},    // and steps away
    };
    for (const Case& c : cases) {
        root_at(c.fen, 1600);
        const int i = find_move(c.from, c.to);
        ASSERT_GE(i, 0) << c.fen;
        const Snapshot before = take_snapshot();
        EXPECT_EQ(leaves_man_en_prise(i), c.en_prise) << c.fen << " " << coordinates(tree.move_stack[i]);
        EXPECT_EQ(snapshot_difference(before, take_snapshot()), "") << c.fen;
        EXPECT_EQ(find_move(c.from, c.to), i) << "the root list changed";
    }
}

// The line each of `seeds` games picks first, by setting.
std::multiset<int> picks(const StrengthLine* lines, int count, int seeds) {
    std::multiset<int> chosen;
    for (int s = 1; s <= seeds; ++s) {
        strength_seed(static_cast<uint64_t>(s) * 7919);
        chosen.insert(strength_pick(lines, count));
    }
    return chosen;
}

TEST_F(Strength, SafeLineOfNearScoreWins) {
    const char* fen = "4k3/8/7p/8/8/5N2/8/4K3 w - - 0 1";
    root_at(fen, 1600);
    const int hangs = find_move(F3, G5), safe = find_move(F3, D4);
    const StrengthLine near[] = {{hangs, 50}, {safe, 0}};
    EXPECT_EQ(picks(near, 2, 200).count(0), 0u) << "the guard lets the knight hang";
    // a safe line far below leaves the choice alone
    const StrengthLine far[] = {{hangs, 50}, {safe, -120}};
    EXPECT_EQ(picks(far, 2, 200).count(1), 0u);
    // at the lowest setting no guard stands between the noise and the knight
    root_at(fen, STRENGTH_LOWEST_ELO);
    const std::multiset<int> low = picks(near, 2, 200);
    EXPECT_GT(low.count(0), 0u);
    EXPECT_GT(low.count(1), 0u);
}

TEST_F(Strength, NoiseIsBoundedAndSeeded) {
    root_at("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 1400);
    const int noise = strength_plan(1400).noise_cp;
    const StrengthLine lines[] = {{tree.ply_start[0], 30},
                                  {tree.ply_start[0] + 1, 30 - noise / 2},
                                  {tree.ply_start[0] + 2, 30 - noise},
                                  {tree.ply_start[0] + 3, -31990}};
    const std::multiset<int> chosen = picks(lines, 4, 500);
    EXPECT_GT(chosen.count(0), 0u);
    EXPECT_GT(chosen.count(1), 0u) << "a line half the noise below is never chosen";
    EXPECT_EQ(chosen.count(2), 0u) << "a line the whole noise below is chosen";
    EXPECT_EQ(chosen.count(3), 0u) << "a mated line is chosen";
    // the same seed, the same choices
    std::vector<int> first, second;
    for (std::vector<int>* run : {&first, &second}) {
        strength_seed(42);
        for (int i = 0; i < 50; ++i) run->push_back(strength_pick(lines, 4));
    }
    EXPECT_EQ(first, second);
    // at full-strength-like settings the best line is always played
    root_at("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", STRENGTH_FULL_ELO - 1);
    const StrengthLine apart[] = {{tree.ply_start[0], 30},
                                  {tree.ply_start[0] + 1, 30 - strength_plan(STRENGTH_FULL_ELO - 1).noise_cp}};
    EXPECT_EQ(picks(apart, 2, 100).count(1), 0u);
}

}   // namespace
