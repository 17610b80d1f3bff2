// Pawn terms: classification (doubled, isolated, side-by-side, backward,
// candidate, passed), passed-pawn values, blockers, rooks behind, the race
// against a king without pieces.
#include <gtest/gtest.h>

#include "eval/scratch.h"
#include "eval_test_helpers.h"

namespace {

struct PawnCase {
    const char* what;
    const char* fen;
    int side;
    const char* square;
    int expected;
};

// Middlegame regime: every position keeps a full set of pieces for at
// least one side.
// clang-format off
const PawnCase MIDDLEGAME_PAWNS[] = {
    {"e4 doubled and isolated", "rnbqkbnr/4p3/8/8/4P3/8/4P3/RNBQKBNR w - - 0 1", WHITE, "e4", 25 - 10 - 10},
    {"e2 isolated, not doubled", "rnbqkbnr/4p3/8/8/4P3/8/4P3/RNBQKBNR w - - 0 1", WHITE, "e2", -20 - 10},
    {"black e7 isolated", "rnbqkbnr/4p3/8/8/4P3/8/4P3/RNBQKBNR w - - 0 1", BLACK, "e7", -20 - 10},
    {"d4 duo", "rnbqkbnr/8/3pp3/8/3PP3/8/8/RNBQKBNR w - - 0 1", WHITE, "d4", 25 + 4},
    {"e4 duo", "rnbqkbnr/8/3pp3/8/3PP3/8/8/RNBQKBNR w - - 0 1", WHITE, "e4", 25 + 4},
    {"black d6 duo on q3 is worth 0", "rnbqkbnr/8/3pp3/8/3PP3/8/8/RNBQKBNR w - - 0 1", BLACK, "d6", 10},
    {"passed on q3 gets no passer term", "rnbqkbnr/8/8/8/8/3PP3/8/RNBQKBNR w - - 0 1", WHITE, "d3", 10},
    // black e5 supported from d6, a white pawn on f4 guards one side: P/4,
    // seven white pieces: P = 40
    {"black e5 one side clear, supported", "rnbqkbnr/8/3p4/4p3/5P2/8/8/RNBQKBNR b - - 0 1", BLACK, "e5", 25 + 10},
    {"black d6 backward on a free file", "rnbqkbnr/8/3p4/4p3/5P2/8/8/RNBQKBNR b - - 0 1", BLACK, "d6", 10 - 10},
    {"white f4 isolated, one side clear, extra 8", "rnbqkbnr/8/3p4/4p3/5P2/8/8/RNBQKBNR b - - 0 1", WHITE, "f4",
     0 - 8 - 8},
    // eight black pieces read the row of seven: P(5) = 60, P(4) = 40
    {"d5 passed, blocked, supported", "rnbqkbnr/8/3n4/3P4/2P5/8/8/RNBQKBNR w - - 0 1", WHITE, "d5", 16 + 60 - 30 + 15},
    {"c4 backward on a free file, passed", "rnbqkbnr/8/3n4/3P4/2P5/8/8/RNBQKBNR w - - 0 1", WHITE, "c4",
     0 - 8 - 8 + 40 + 10},
    // backward candidate with an own pawn diagonally ahead on a closed file
    {"c3 not backward behind b4, file closed", "rnbqkbnr/2p5/8/8/1P1P4/2P5/8/RNBQKBNR w - - 0 1", WHITE, "c3", -2},
    {"side by side passed on q5, both clear", "rnbqkbnr/8/8/3PP3/8/8/8/RNBQKBNR w - - 0 1", WHITE, "d5",
     16 + 6 + 60 + 30},
};
// clang-format on

// Endgame regime.
// clang-format off
const PawnCase ENDGAME_PAWNS[] = {
    {"d4 duo in the endgame", "r3k3/8/3pp3/8/3PP3/8/8/R3K3 w - - 0 1", WHITE, "d4", 25 + 4},
    {"black d6 neither duo nor backward", "r3k3/8/3pp3/8/3PP3/8/8/R3K3 w - - 0 1", BLACK, "d6", 10},
    // q = 3: no duo, so not side by side as a passed pawn either
    {"d3 passed, q3 neighbour not a duo", "n3k3/8/8/8/8/3PP3/8/R3K3 w - - 0 1", WHITE, "d3", 10 + 10 + 10},
    {"candidate refused by an attacker", "4k3/3p4/1p6/2P5/3P4/8/8/4K2n w - - 0 1", WHITE, "c5", 12},
    {"candidate", "4k3/8/1p6/2P5/3P4/8/8/4K2n w - - 0 1", WHITE, "c5", 12 + 75},
    {"candidate with a guard", "4k3/3p4/1p6/2PP4/8/8/8/4K2n w - - 0 1", WHITE, "c5", 12 + 6 + 75},
    // white rook behind: rank 1 is not looked at, rank 2 is
    {"rook on d1 is not behind", "3k4/8/8/3P4/8/4K3/8/3R3n w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 - 40},
    {"rook on d2 is behind", "3k4/8/8/3P4/8/4K3/3R4/7n w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 - 40 + 50},
    {"black rook on d8 is behind", "3r3N/8/4k3/8/3p4/8/8/3K4 b - - 0 1", BLACK, "d4", 16 - 20 - 8 + 150 - 40 + 50},
    {"enemy rook behind", "3k4/8/8/3P4/8/4K3/3r4/8 w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 - 8 * 5 * 1 - 50},
    {"bishop blocks: P/2", "3k4/8/3b4/3P4/8/4K3/8/8 w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 - 40 - 75},
    {"knight blocks: P/2", "3k4/8/3n4/3P4/8/4K3/8/8 w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 - 40 - 75},
    {"knight on the a-file blocks: P/3", "8/1k6/n7/P7/8/8/3K4/8 w - - 0 1", WHITE, "a5",
     2 - 12 - 8 + 150 + 8 * 5 * (1 - 4) - 50},
    {"king blocks: P/3", "8/8/3k4/3P4/8/4K3/8/7n w - - 0 1", WHITE, "d5", 16 - 20 - 8 + 150 + 40 * (0 - 3) - 50},
    // races against a king without pieces
    {"escorted passer", "8/1K1k4/P7/8/8/8/8/7N b - - 0 1", WHITE, "a6", 4 - 12 - 8 + 200 + 48 * 2 + 500},
    {"king on the a-file: edge rule", "8/K2k4/P7/8/8/8/8/7N b - - 0 1", WHITE, "a6", 4 - 12 - 8 + 200 + 144 + 48},
    {"edge rule needs a pawnless b-file", "8/K2k4/P7/8/8/1p6/8/7N b - - 0 1", WHITE, "a6", 4 - 12 - 8 + 200 + 144},
    {"caught passer on h6, edge rule", "5k2/8/7P/8/8/8/N7/K7 b - - 0 1", WHITE, "h6", 4 - 12 - 8 + 200 - 240 + 48},
    {"unstoppable passer adds nothing itself", "3k4/8/7P/8/8/8/N7/K7 b - - 0 1", WHITE, "h6", 4 - 12 - 8 + 200 - 144},
};
// clang-format on

void check_cases(const PawnCase* cases, size_t n, const char* path) {
    for (size_t i = 0; i < n; ++i) {
        const PawnCase& c = cases[i];
        EvalTrace& t = trace_fen(c.fen);
        EXPECT_STREQ(t.path, path) << c.what;
        EXPECT_EQ(term(t, c.side, "pawn", c.square), c.expected) << c.what << ": " << c.fen;
    }
}

TEST(EvalPawns, MiddlegameTerms) {
    check_cases(MIDDLEGAME_PAWNS, sizeof MIDDLEGAME_PAWNS / sizeof MIDDLEGAME_PAWNS[0], "full middlegame");
}

TEST(EvalPawns, EndgameTerms) {
    check_cases(ENDGAME_PAWNS, sizeof ENDGAME_PAWNS / sizeof ENDGAME_PAWNS[0], "full endgame");
}

TEST(EvalPawns, RaceValuesAndBonus) {
    struct RaceCase {
        const char* fen;
        int white_count, white_distance;
        int white_bonus;
    } cases[] = {
        // clang-format off
        {"5k2/8/7P/8/8/8/N7/K7 b - - 0 1", 0, 8, 0},          // f8 reaches h8 in time
        {"3k4/8/7P/8/8/8/N7/K7 b - - 0 1", 1, 3, 600 - 180},  // d8 is four away
        {"3k4/8/7P/8/8/8/N7/K7 w - - 0 1", 1, 2, 600 - 120},  // one move fewer with White to move
        {"8/8/8/7k/8/8/P7/K6N w - - 0 1", 1, 5, 600 - 300},  // a2-a4 in one: 6 - 1 moves
        {"3k4/8/8/8/8/n7/P7/K6N w - - 0 1", 0, 8, 0},         // a knight: no race at all
        // clang-format on
    };
    for (const auto& c : cases) {
        EvalTrace& t = trace_fen(c.fen);
        EXPECT_EQ(eval_state.white_passer_count, c.white_count) << c.fen;
        EXPECT_EQ(eval_state.white_passer_distance, c.white_distance) << c.fen;
        EXPECT_EQ(term(t, WHITE, "passer race"), c.white_bonus) << c.fen;
    }
}

TEST(EvalPawns, RaceBonusNeedsTheShorterDistance) {
    // both sides have an unstoppable pawn, White's is nearer: only White scores
    EvalTrace& t = trace_fen("8/6k1/P7/8/8/7p/1K6/8 w - - 0 1");
    EXPECT_EQ(eval_state.white_passer_count, 1);
    EXPECT_EQ(eval_state.black_passer_count, 1);
    EXPECT_EQ(eval_state.white_passer_distance, 2);
    EXPECT_EQ(eval_state.black_passer_distance, 3);
    EXPECT_EQ(term(t, WHITE, "passer race"), 600 - 120);
    EXPECT_EQ(term(t, BLACK, "passer race"), 0);
}

}   // namespace
