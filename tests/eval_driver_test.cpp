// The evaluation driver: insufficient material, the lazy exit and its
// margins, the cache and its side check, which paths count in which
// counter, the material halving and quartering, whole scores worked out by
// hand, and the colour symmetry of the rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/keys.h"
#include "eval/scratch.h"
#include "eval_test_helpers.h"

namespace {

struct Counters {
    int64_t lazy, full;
};
Counters counters() { return {eval_state.lazy_evals, eval_state.full_evals}; }

TEST(EvalDriver, InsufficientMaterialIsZeroAndUncounted) {
    const char* fens[] = {
        "8/8/8/4k3/8/8/8/K7 w - - 0 1",      // bare kings
        "8/8/8/4k3/8/8/8/K6N w - - 0 1",     // knight
        "8/8/8/4k3/8/8/8/K5NN b - - 0 1",    // two knights
        "8/8/5n2/4k3/8/8/8/K6B w - - 0 1",   // bishop against knight
    };
    for (const char* fen : fens) {
        set_position(fen);
        const Counters before = counters();
        EvalTrace& t = traced();
        EXPECT_EQ(t.score, 0) << fen;
        EXPECT_STREQ(t.path, "insufficient material") << fen;
        EXPECT_EQ(eval_state.lazy_evals, before.lazy) << fen;
        EXPECT_EQ(eval_state.full_evals, before.full) << fen;
        EXPECT_EQ(eval_cache_probe(pos.side_to_move), EVAL_CACHE_MISS) << fen;
    }
}

TEST(EvalDriver, LazyExitWindowAndMargins) {
    struct Case {
        const char* what;
        const char* fen;
        int alpha_offset, beta_offset;   // window relative to the material balance
        bool lazy;
    } cases[] = {
        // clang-format off
        {"endgame, alpha 320 above", "4k3/pp6/8/8/8/8/PPP5/4K2R w - - 0 1", 320, 400, false},
        {"endgame, alpha 321 above", "4k3/pp6/8/8/8/8/PPP5/4K2R w - - 0 1", 321, 400, true},
        {"endgame, beta 320 below", "4k3/pp6/8/8/8/8/PPP5/4K2R b - - 0 1", -400, -320, false},
        {"endgame, beta 321 below", "4k3/pp6/8/8/8/8/PPP5/4K2R b - - 0 1", -400, -321, true},
        {"both full: margin 150", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 151, 300, true},
        {"both full: 150 is inside", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 150, 300, false},
        {"both full: balance 200 below alpha", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 200, 300,
         true},
        {"one side 2160: margin 320", "r1bqk1n1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 200, 300, false},
        {"one side 2160: beyond 320", "r1bqk1n1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1", -400, -321, true},
        // clang-format on
    };
    for (const auto& c : cases) {
        set_position(c.fen);
        const int balance = pos.side_to_move == WHITE ? pos.white_material - pos.black_material
                                                      : pos.black_material - pos.white_material;
        const Counters before = counters();
        EvalTrace& t = traced(balance + c.alpha_offset, balance + c.beta_offset);
        EXPECT_STREQ(t.path, c.lazy ? "lazy"
                                    : (pos.white_material - 100 * pos.white_pawn_count <= 1700 ? "full endgame"
                                                                                               : "full middlegame"))
            << c.what;
        if (c.lazy) {
            EXPECT_EQ(t.score, balance) << c.what;
        }
        EXPECT_EQ(eval_state.lazy_evals - before.lazy, c.lazy ? 1 : 0) << c.what;
        EXPECT_EQ(eval_state.full_evals - before.full, c.lazy ? 0 : 1) << c.what;
        // the lazy exit writes nothing into the cache
        if (c.lazy) {
            EXPECT_EQ(eval_cache_probe(pos.side_to_move), EVAL_CACHE_MISS) << c.what;
        }
    }
}

TEST(EvalDriver, CacheHitsAndTheSideCheck) {
    set_position("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1");
    const int first = evaluate(-FULL_WINDOW, FULL_WINDOW);
    const Counters after_first = counters();
    EXPECT_EQ(eval_cache_probe(WHITE), first);
    EXPECT_EQ(eval_cache_probe(BLACK), EVAL_CACHE_MISS);
    EvalTrace& again = traced();
    EXPECT_STREQ(again.path, "cache");
    EXPECT_EQ(again.score, first);
    EXPECT_EQ(eval_state.full_evals, after_first.full);
    EXPECT_EQ(eval_state.lazy_evals, after_first.lazy);

    // the other side to move: another key, evaluated in full again
    const NullMoveUndo undo = make_null_move();
    EXPECT_STREQ(traced().path, "full middlegame");
    EXPECT_EQ(eval_state.full_evals, after_first.full + 1);
    unmake_null_move(undo);
    EXPECT_STREQ(traced().path, "cache");

    // the slot is replaced whatever it held; a side or a score that does not
    // match is a miss
    eval_cache_store(77, BLACK);
    EXPECT_EQ(eval_cache_probe(WHITE), EVAL_CACHE_MISS);
    EXPECT_EQ(eval_cache_probe(BLACK), 77);
    eval_cache_store(EVAL_CACHE_MISS, WHITE);
    EXPECT_EQ(eval_cache_probe(WHITE), EVAL_CACHE_MISS);
    EXPECT_EQ(evaluate(-FULL_WINDOW, FULL_WINDOW), first);
}

TEST(EvalDriver, SpecialEvaluatorSelection) {
    struct Case {
        const char* fen;
        const char* path;
        bool cached;
    } cases[] = {
        // clang-format off
        {"8/8/4K3/8/4k3/8/8/R7 w - - 0 1", "general mating", true},
        {"8/8/4K3/8/4k3/8/8/2B2B2 w - - 0 1", "general mating", true},
        {"k7/8/1K6/8/8/8/8/2B1N3 w - - 0 1", "bishop and knight mate", true},
        {"8/8/8/4k3/8/8/r7/K6R w - - 0 1", "one piece each", true},
        {"8/8/8/4k3/8/8/b7/K6R b - - 0 1", "one piece each", true},
        {"8/8/8/4k3/8/8/n7/K6R w - - 0 1", "one piece each", true},
        {"8/4K3/2k5/4P3/8/8/8/8 w - - 0 1", "king and pawn", false},
        {"8/4k3/8/8/8/8/4p3/4K3 w - - 0 1", "king and pawn", false},
        {"k7/8/P7/8/8/8/8/1B2K3 w - - 0 1", "bishop and pawn", true},
        {"k2b4/8/8/8/8/8/p7/4K3 w - - 0 1", "bishop and pawn", true},
        {"8/7b/8/3P4/2B5/8/4K3/k7 w - - 0 1", "bishop and pawn against bishop", true},
        {"7K/8/8/8/8/8/1k1p4/7Q w - - 0 1", "queen against pawn", true},
        {"7K/8/8/8/8/8/1k1P4/q7 b - - 0 1", "queen against pawn", true},
        // not special
        {"8/8/4K3/8/4k3/8/r7/R1B5 w - - 0 1", "full endgame", true},     // rook and bishop against rook
        {"8/8/4K3/8/4k3/8/2pp4/8 w - - 0 1", "full endgame", true},      // two pawns against none
        {"8/8/4K3/8/4k3/8/2pP4/8 w - - 0 1", "full endgame", true},      // a pawn each
        {"8/8/4K3/8/4k3/7p/8/2B1N3 w - - 0 1", "full endgame", true},    // 650 against a pawn
        // clang-format on
    };
    for (const auto& c : cases) {
        set_position(c.fen);
        const Counters before = counters();
        EvalTrace& t = traced();
        EXPECT_STREQ(t.path, c.path) << c.fen;
        const bool full = std::string(c.path).rfind("full", 0) == 0;
        EXPECT_EQ(eval_state.full_evals - before.full, full ? 1 : 0) << c.fen;
        EXPECT_EQ(eval_state.lazy_evals, before.lazy) << c.fen;
        EXPECT_EQ(eval_cache_probe(pos.side_to_move), c.cached ? t.score : EVAL_CACHE_MISS) << c.fen;
    }
}

TEST(EvalDriver, PawnlessQuartering) {
    struct Case {
        const char* what;
        const char* fen;
        int material;   // balance after the adjustment, side to move's view
    } cases[] = {
        // clang-format off
        {"rook and bishop against rook", "8/8/4K3/8/4k3/8/r7/R1B5 w - - 0 1", 330 / 4},
        {"the same, Black to move: toward zero", "8/8/4K3/8/4k3/8/r7/R1B5 b - - 0 1", -82},
        {"two bishops against a bishop", "7b/8/4K3/8/4k3/8/8/B1B5 w - - 0 1", 330 / 4},
        {"bishop and knight against a knight", "8/8/4K3/8/4k3/8/n7/BN6 w - - 0 1", 330 / 4},
        {"queen against rook and bishop", "8/8/4K3/8/4k3/8/rb6/Q7 w - - 0 1", 140},
        {"two rooks against a rook", "8/8/4K3/8/4k3/8/r7/RR6 w - - 0 1", 520},
        // clang-format on
    };
    for (const auto& c : cases) {
        EvalTrace& t = trace_fen(c.fen);
        EXPECT_STREQ(t.path, "full endgame") << c.what;
        EXPECT_EQ(t.material_final, c.material) << c.what;
        EXPECT_EQ(t.score, t.material_final + (pos.side_to_move == WHITE ? 1 : -1) * (t.white_sum - t.black_sum))
            << c.what;
    }
}

TEST(EvalDriver, OppositeBishopsHalveTheMaterial) {
    // d3 and c8 are squares of h1's colour, e7 one of a1's
    EvalTrace& same = trace_fen("2b1k3/pp6/8/8/8/3B4/PPP5/4K3 w - - 0 1");
    EXPECT_EQ(same.material_final, 100);
    EvalTrace& opposite = trace_fen("4k3/pp2b3/8/8/8/3B4/PPP5/4K3 w - - 0 1");
    EXPECT_EQ(opposite.material_final, 50);
    EvalTrace& black_view = trace_fen("4k3/pp2b3/8/8/8/3B4/PPP5/4K3 b - - 0 1");
    EXPECT_EQ(black_view.material_final, -50);
}

TEST(EvalDriver, WholeScoresWorkedOutByHand) {
    // knight h1 -40, king e1 -5, pawn e2 -48 (isolated, free file, race
    // caught: the black king stands on e8); black king -5. Adjustments for
    // White: pawns 10, piece lead 50, knight by one pawn -24, one pawn -50,
    // trading down -8, sufficient 100; for Black: no pawn -100, insufficient -50.
    set_position("4k3/8/8/8/8/8/4P3/4K2N w - - 0 1");
    EXPECT_EQ(evaluate(-FULL_WINDOW, FULL_WINDOW), 420 + (-15 - -155));
    set_position("4k3/8/8/8/8/8/4P3/4K2N b - - 0 1");
    EXPECT_EQ(evaluate(-FULL_WINDOW, FULL_WINDOW), -420 - (-15 - -155));

    // 1. e4 from the start: White development -70, men +1, corrections -36,
    // pairs -26; Black development -100, men -66, the same adjustments.
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    new_game();
    ASSERT_TRUE(play("e2e4"));
    EXPECT_EQ(evaluate(-FULL_WINDOW, FULL_WINDOW), -(-131 - -228));
}

// The rules treat the colours alike except in a few places (rook files, a
// rook behind a passed pawn, the black h5 bishop square, the trapped-bishop
// values, the shelters, the endgame queen table, the special evaluators);
// positions that avoid those score the same from either side.
bool symmetric_case(const EvalTrace& t) {
    if (std::string(t.path) != "full endgame" && std::string(t.path) != "full middlegame") return false;
    const bool endgame = std::string(t.path) == "full endgame";
    for (Square s = A1; s <= H8; ++s) {
        const int man = pos.board[s] == OFFBOARD ? 0 : pos.board[s];
        const int type = man < 0 ? -man : man;
        if (type == ROOK) return false;
        if (type == QUEEN && endgame) return false;
        if (type == BISHOP && (s == H4 || s == H5 || s == A7 || s == B8 || s == H7 || s == G8 || s == A2 || s == B1 ||
                               s == H2 || s == G1))
            return false;
    }
    if (!endgame) {
        const int wf = file_of(pos.white_king_square), bf = file_of(pos.black_king_square);
        if (wf < 4 || wf > 5 || bf < 4 || bf > 5) return false;
    }
    return true;
}

uint64_t walk_state = 0x2545F4914F6CDD1Dull;
int walk_random(int n) {
    walk_state ^= walk_state << 13;
    walk_state ^= walk_state >> 7;
    walk_state ^= walk_state << 17;
    return static_cast<int>(walk_state % static_cast<uint64_t>(n));
}

// Positions of random games from a few starts, as FEN text.
std::vector<std::string> random_positions() {
    const char* starts[] = {
        "1nbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/1NBQKBN1 w - - 0 1",
        "2b1kbn1/pppppppp/8/8/8/8/PPPPPPPP/1NB1KB2 w - - 0 1",
        "4k3/pppppppp/2n2b2/8/8/2N2B2/PPPPPPPP/4K3 w - - 0 1",
    };
    std::vector<std::string> out;
    for (const char* start : starts)
        for (int game = 0; game < 12; ++game) {
            set_position(start);
            for (int p = 0; p < 60; ++p) {
                generate_moves();
                std::vector<int> legal;
                for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
                    make_move(i);
                    if (mover_king_safe()) legal.push_back(i);
                    unmake_move();
                }
                if (legal.empty() || tree.ply >= MAX_PLY - 2) break;
                make_move(legal[walk_random(static_cast<int>(legal.size()))]);
                if (p % 3 == 2) out.push_back(board_fen());
            }
        }
    return out;
}

TEST(EvalDriver, ColourFlippedPositionsScoreAlike) {
    int compared[2] = {0, 0};   // middlegame, endgame
    for (const std::string& fen : random_positions()) {
        EvalTrace& t = trace_fen(fen);
        if (!symmetric_case(t)) continue;
        const int score = t.score, white = t.white_sum, black = t.black_sum;
        const std::string path = t.path;
        const std::string flipped = flip_fen(fen);
        EvalTrace& f = trace_fen(flipped);
        EXPECT_EQ(f.score, score) << fen << " / " << flipped;
        EXPECT_EQ(f.white_sum, black) << fen << " / " << flipped;
        EXPECT_EQ(f.black_sum, white) << fen << " / " << flipped;
        EXPECT_EQ(path, f.path) << fen;
        ++compared[path == "full endgame"];
    }
    // the walk must reach enough positions of both regimes
    EXPECT_GT(compared[0], 80);
    EXPECT_GT(compared[1], 200);
}

// A board written by hand can hold more men of a colour than a game can.
// Only the first 17 by square are evaluated; the others still block the
// sliders (White's h3 rook stops the black bishop on f5).
TEST(EvalDriver, MenPastTheSeventeenthAreLeftOutButBlock) {
    set_position("4k3/8/8/5b2/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1");
    put_man_at(A3, KNIGHT);
    put_man_at(H3, ROOK);
    EXPECT_EQ(traced().score, 3636);
    // Black's highest man is the one left out: the h8 rook
    set_position("rnbqkbnr/pppppppp/8/8/8/8/8/4K2R w K - 0 1");
    put_man_at(A3, -PAWN);
    put_man_at(H4, -KNIGHT);
    EvalTrace& t = traced();
    EXPECT_EQ(t.score, -3760);
    EXPECT_EQ(term(t, BLACK, "rook", "h8"), NO_TERM);
    EXPECT_NE(term(t, BLACK, "rook", "a8"), NO_TERM);
    EXPECT_NE(term(t, BLACK, "knight", "h4"), NO_TERM);
    // a pawn left out still stands on its square: the b4 pawn beside it is
    // side by side (+4, and half the base as a passed pawn), doubled by b2
    set_position("4k3/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1");
    put_man_at(B4, PAWN);
    put_man_at(C4, PAWN);
    EvalTrace& u = traced();
    EXPECT_EQ(term(u, WHITE, "pawn", "c4"), NO_TERM);
    EXPECT_EQ(term(u, WHITE, "pawn", "b4"), -8 + 4 + 100 + 50);
}

}   // namespace
