// The special endgame evaluators, on the cases their rules single out.
#include <gtest/gtest.h>

#include "eval_test_helpers.h"

namespace {

// One ending with its expected evaluator and score. Neighbouring rows often differ in a single
// fact, so that they pin the edge of a rule. With the pawn on e5 and the black king on a4, the
// pawn needs three moves to e8 and the king four steps: the king arrives in time if Black moves
// first (0) but not if White does (500). Likewise the wrong bishop draws with the defender on a8,
// yet scores 520 with it on c7.
struct EndingCase {
    const char* what;
    // The side-to-move field matters as much as the men: the same opposition with the white king
    // on e5 and pawn on e4 is 0 with White to move and -480 with Black to move.
    const char* fen;
    // Compared as text with the path in the trace, so the spelling must match the evaluator's own
    // label exactly.
    const char* path;
    // Mostly written as a sum of its terms, so a failing row shows which term moved. The first row
    // is a rook 520, less 99 for the defender on e4, less 12 * 2 for kings two squares apart, plus
    // 300, which makes 697; with Black to move the same board gives -697. In queen against rook,
    // the defender's rook one square from its king adds 10, and four squares away it adds 40.
    int score;   // side to move's view
};

// clang-format off
const EndingCase ENDINGS[] = {
    // general mating: material - T[defender] - 12 d(kings) + 300
    {"rook, defender on e4", "8/8/4K3/8/4k3/8/8/R7 w - - 0 1", "general mating", 520 - 99 - 24 + 300},
    {"rook, Black to move", "8/8/4K3/8/4k3/8/8/R7 b - - 0 1", "general mating", -697},
    {"two bishops, defender in the corner", "k7/8/1K6/8/8/8/8/2B2B2 w - - 0 1", "general mating", 660 - 0 - 24 + 300},
    {"black queen, defender on a7", "8/K7/2k5/8/8/8/8/7q b - - 0 1", "general mating", 990 - 8 - 24 + 300},
    // bishop and knight: 650 - 12 d(kings) - K[defender]
    {"a1-coloured bishop, defender on a8", "k7/8/1K6/8/8/8/8/2B1N3 w - - 0 1", "bishop and knight mate",
     650 - 24 - 200},
    {"h1-coloured bishop, defender on a8", "k7/8/1K6/8/8/8/8/3BN3 w - - 0 1", "bishop and knight mate", 650 - 24 - 0},
    {"h1-coloured bishop, defender on b5", "8/8/8/1k6/8/3K4/8/3BN3 b - - 0 1", "bishop and knight mate",
     -(650 - 24 - 40)},
    // one piece each
    {"rook against rook: T difference", "8/8/8/4k3/8/8/2r5/K6R w - - 0 1", "one piece each", 0 - 99},
    {"rook against rook, Black to move", "8/8/8/4k3/8/8/2r5/K6R b - - 0 1", "one piece each", 99 - 0},
    {"queen against rook, rook near", "8/8/8/4k3/4r3/8/8/K6Q w - - 0 1", "one piece each", 500 + 10 - 99 - 40},
    {"queen against rook, rook far", "r7/8/8/4k3/8/8/8/K6Q w - - 0 1", "one piece each", 500 + 40 - 99 - 40},
    {"rook against bishop of the other colour", "8/8/8/4k3/8/8/b7/K6R w - - 0 1", "one piece each",
     230 - 99 - 40 - 40},
    {"rook against bishop of the king's colour", "8/8/8/4k3/8/8/1b6/K6R w - - 0 1", "one piece each",
     230 - 99 - 40 - 30 - 50},
    {"rook against knight", "8/8/8/4k3/8/8/n7/K6R w - - 0 1", "one piece each", 250 + 40 - 99 - 40},
    {"queen against bishop: the difference", "8/8/8/4k3/8/8/b7/K6Q w - - 0 1", "one piece each", 660 - 99 - 40},
    // king and pawn
    {"king two ranks ahead", "8/4K3/2k5/4P3/8/8/8/8 w - - 0 1", "king and pawn", 500},
    {"king two ranks ahead, Black to move", "8/4K3/2k5/4P3/8/8/8/8 b - - 0 1", "king and pawn", -500},
    {"opposition, White to move", "8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", "king and pawn", 0},
    {"opposition, Black to move", "8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", "king and pawn", -480},
    {"the pawn outruns the king", "8/8/8/4P3/8/8/8/k6K w - - 0 1", "king and pawn", 500},
    {"the king catches it with Black to move", "8/8/8/4P3/k7/8/8/7K b - - 0 1", "king and pawn", 0},
    {"not with White to move", "8/8/8/4P3/k7/8/8/7K w - - 0 1", "king and pawn", 500},
    {"rook pawn, defender in the corner", "k7/8/P7/1K6/8/8/8/8 w - - 0 1", "king and pawn", 0},
    {"rook pawn, defender not in the corner", "8/4k3/8/8/PK6/8/8/8 w - - 0 1", "king and pawn", 100 + 80 - 20 + 20},
    {"king beside on q6, pawn on q6", "4k3/8/3KP3/8/8/8/8/8 w - - 0 1", "king and pawn", 520},
    {"king beside on q6, direct opposition", "3k4/8/3KP3/8/8/8/8/8 b - - 0 1", "king and pawn", 0},
    {"pawn on q7, king on q6, White", "4k3/4P3/4K3/8/8/8/8/8 w - - 0 1", "king and pawn", 0},
    {"pawn on q7, king on q6, Black behind it", "8/8/8/8/8/4k3/4p3/4K3 b - - 0 1", "king and pawn", 540},
    {"pawn on q7, king on q6, Black, White to move", "8/8/8/8/8/4k3/4p3/4K3 w - - 0 1", "king and pawn", 0},
    // bishop and pawn
    {"rook pawn, bishop of the corner's colour", "k7/8/P7/8/8/8/8/1B2K3 w - - 0 1", "bishop and pawn", 520},
    {"rook pawn, wrong bishop", "k7/8/P7/8/8/8/8/2B1K3 w - - 0 1", "bishop and pawn", 0},
    {"wrong bishop, defender too far", "8/2k5/P7/8/8/8/8/2B1K3 w - - 0 1", "bishop and pawn", 520},
    // bishop and pawn against bishop
    {"same colours", "8/7b/8/3P4/2B5/8/4K3/k7 w - - 0 1", "bishop and pawn against bishop", 100 + 100 + 35 - 30},
    {"same colours, d7 attacked", "8/8/8/3P4/b1B5/8/4K3/k7 w - - 0 1", "bishop and pawn against bishop", 105},
    {"different colours, d7 attacked", "k7/8/8/3P4/b7/2B5/4K3/8 w - - 0 1", "bishop and pawn against bishop", 5},
    {"different colours, only the pawn attacked", "k7/1b6/8/3P4/8/2B5/4K3/8 w - - 0 1",
     "bishop and pawn against bishop", 0},
    {"king in front, bishop of the other colour", "8/3k4/8/3P4/8/2B5/4K3/7b w - - 0 1",
     "bishop and pawn against bishop", 0},
    {"king in front, bishop of its colour", "8/3k4/8/3P4/8/3B4/4K3/7b w - - 0 1", "bishop and pawn against bishop",
     100 + 100 + 5 - 30},
    // queen against pawn
    {"c-pawn on the seventh with its king", "7K/8/8/8/8/8/1kp5/7Q w - - 0 1", "queen against pawn", 0},
    {"d-pawn on the seventh", "7K/8/8/8/8/8/1k1p4/7Q w - - 0 1", "queen against pawn", 850 - 120},
    {"c-pawn, king too far", "7K/8/8/k7/8/8/2p5/7Q b - - 0 1", "queen against pawn", -(850 - 140)},
};
// clang-format on

TEST(EvalEndgames, SpecialEvaluators) {
    // The checks inside are EXPECTs, so one failing row doesn't hide the rows after it; the label
    // and FEN in the message tell which row it was.
    for (const EndingCase& c : ENDINGS) {
        // The trace comes back by reference, so both checks are made before the next position is
        // traced.
        EvalTrace& t = trace_fen(c.fen);
        // The score alone is not enough: many rows expect 0, which several evaluators can return,
        // and so does the insufficient-material exit. The path shows that the intended rules
        // produced it.
        EXPECT_STREQ(t.path, c.path) << c.what << ": " << c.fen;
        // The sign follows the side to move and not White, so a black queen mating with Black to
        // move expects a positive score: 990 - 8 - 24 + 300 = 1258.
        EXPECT_EQ(t.score, c.score) << c.what << ": " << c.fen;
    }
}

}   // namespace
