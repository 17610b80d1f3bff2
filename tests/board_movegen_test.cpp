// The full generator: order of the moves, their scores, en passant,
// promotions and the castling conditions.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/attacks.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

namespace {

std::vector<std::string> generated_text() {
    std::vector<std::string> t;
    for (const Move& m : moves_of_ply()) t.push_back(coordinates(m));
    return t;
}

void play(Square from, Square to) {
    generate_moves();
    int i = find_move(from, to);
    ASSERT_GE(i, 0) << from << "-" << to;
    make_move(i);
}

}   // namespace

TEST(Generator, InitialPositionOrderAndScores) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    generate_moves();
    // clang-format off
    const std::vector<std::string> expected = {
        "b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4",
        "d2d3", "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
    EXPECT_EQ(generated_text(), expected);
    for (const Move& m : moves_of_ply()) {
        EXPECT_EQ(m.score, 0);
        EXPECT_EQ(m.captured | m.promotion | m.castling | m.ep_victim, 0);
    }
    EXPECT_EQ(tree.ply_start[1], tree.ply_start[0] + 20);
    EXPECT_EQ(tree.move_stack_top, tree.ply_start[1]);
}

TEST(Generator, BlackScanStartsAtH8) {
    set_position("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    generate_moves();
    const std::vector<std::string> expected = {
        "g8h6", "g8f6", "b8c6", "b8a6", "h7h6", "h7h5", "g7g6", "g7g5", "f7f6", "f7f5",
        "e7e6", "e7e5", "d7d6", "d7d5", "c7c6", "c7c5", "b7b6", "b7b5", "a7a6", "a7a5"};
    EXPECT_EQ(generated_text(), expected);
}

TEST(Generator, DirectionOrderOfEachMan) {
    struct Case {
        const char* fen;
        Square from;
        std::vector<std::string> moves;
    } cases[] = {
        // knight +8 -8 +12 -12 +19 -19 +21 -21
        {"k6K/8/8/8/3N4/8/8/8 w - -", D4,
         {"d4b5", "d4f3", "d4f5", "d4b3", "d4c6", "d4e2", "d4e6", "d4c2"}},
        // bishop rays +9 -9 +11 -11, each by distance
        {"k6K/8/8/8/8/8/8/5B2 w - -", F1, {"f1e2", "f1d3", "f1c4", "f1b5", "f1a6", "f1g2", "f1h3"}},
        // rook rays +1 -1 +10 -10; the ray ends on a capture
        {"7k/8/8/3p4/8/8/8/3R3K w - -", D1,
         {"d1e1", "d1f1", "d1g1", "d1c1", "d1b1", "d1a1", "d1d2", "d1d3", "d1d4", "d1d5"}},
        // queen: the bishop's rays, then the rook's
        {"7k/8/8/8/8/8/1P6/RQ5K w - -", B1,
         {"b1a2", "b1c2", "b1d3", "b1e4", "b1f5", "b1g6", "b1h7", "b1c1", "b1d1", "b1e1", "b1f1", "b1g1"}},
        // king +1 -1 +9 -9 +10 -10 +11 -11
        {"k7/8/8/8/8/8/3P4/3K4 w - -", D1, {"d1e1", "d1c1", "d1c2", "d1e2"}},
        // black men use the same orders
        {"8/8/8/8/4n3/8/8/K6k b - -", E4,
         {"e4c5", "e4g3", "e4g5", "e4c3", "e4d6", "e4f2", "e4f6", "e4d2"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_moves();
        std::vector<std::string> from_square;
        for (const Move& m : moves_of_ply())
            if (m.from == c.from) from_square.push_back(coordinates(m));
        EXPECT_EQ(from_square, c.moves) << c.fen;
    }
}

TEST(Generator, MenAreMetInScanOrder) {
    // White from a1 upward: king e1 (25), then the knight d4 (54), then the
    // pawn h5 (68).
    set_position("k7/8/8/7P/3N4/8/8/4K3 w - -");
    generate_moves();
    std::vector<Square> order;
    for (const Move& m : moves_of_ply())
        if (order.empty() || order.back() != m.from) order.push_back(m.from);
    EXPECT_EQ(order, (std::vector<Square>{E1, D4, H5}));
}

TEST(Generator, EnPassantOncePerSideAfterTheFirstPawn) {
    set_position("4k3/4p3/8/3P1P2/8/8/P7/4K3 b - -");
    play(E7, E5);
    EXPECT_EQ(pos.ep_square, E6);
    generate_moves();
    int ep_moves = 0;
    std::vector<std::string> text = generated_text();
    for (const Move& m : moves_of_ply()) {
        if (m.ep_victim == 0) continue;
        ++ep_moves;
        EXPECT_EQ(m.to, E6);
        EXPECT_EQ(m.captured, PAWN);
        EXPECT_EQ(m.ep_victim, E5);
        EXPECT_EQ(m.score, 90000);
    }
    EXPECT_EQ(ep_moves, 2);
    // The a2 pawn is the first pawn met; both captures follow its moves, f5 first.
    auto a4 = std::find(text.begin(), text.end(), "a2a4");
    ASSERT_LT(a4 + 2, text.end());
    EXPECT_EQ(a4[-1], "a2a3");
    EXPECT_EQ(a4[1], "f5e6");
    EXPECT_EQ(a4[2], "d5e6");
}

TEST(Generator, BlackEnPassant) {
    set_position("4k3/8/8/8/3p1p2/8/4P3/4K3 w - -");
    play(E2, E4);
    generate_moves();
    std::vector<std::string> ep;
    for (const Move& m : moves_of_ply())
        if (m.ep_victim) {
            ep.push_back(coordinates(m));
            EXPECT_EQ(m.ep_victim, E4);
        }
    EXPECT_EQ(ep, (std::vector<std::string>{"d4e3", "f4e3"}));
}

TEST(Generator, PromotionsAheadThenCapturing) {
    set_position("3r3k/4P3/8/8/8/8/8/K7 w - -");
    generate_moves();
    const int first = find_move(E7, E8, QUEEN);
    ASSERT_GE(first, 0);
    ASSERT_LE(first + 8, tree.ply_start[1]);
    const Move* moves = tree.move_stack + first;
    const int pieces[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
    // Ahead: quiet scores 0 plus the bonuses; e7xd8: pawn takes rook 528220.
    const int ahead[4] = {600000, 0, 0, 250000};
    const int taking[4] = {528220 + 600000, 528220, 528220, 528220 + 250000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(coordinates(moves[i]).substr(0, 4), "e7e8");
        EXPECT_EQ(moves[i].promotion, pieces[i]);
        EXPECT_EQ(moves[i].captured, 0);
        EXPECT_EQ(moves[i].score, ahead[i]);
        EXPECT_EQ(coordinates(moves[4 + i]).substr(0, 4), "e7d8");
        EXPECT_EQ(moves[4 + i].promotion, pieces[i]);
        EXPECT_EQ(moves[4 + i].captured, ROOK);
        EXPECT_EQ(moves[4 + i].score, taking[i]);
    }
}

TEST(Generator, HashMovePromotionPutsQueenThenKnightFirst) {
    set_position("4k3/1P6/8/8/8/8/8/4K3 w - -");
    tree.hash_move = MovePair{B7, B8};
    generate_moves();
    EXPECT_EQ(tree.move_stack[find_move(B7, B8, QUEEN)].score, 1500000);
    EXPECT_EQ(tree.move_stack[find_move(B7, B8, ROOK)].score, 900000);
    EXPECT_EQ(tree.move_stack[find_move(B7, B8, BISHOP)].score, 900000);
    EXPECT_EQ(tree.move_stack[find_move(B7, B8, KNIGHT)].score, 1150000);
    clear_ordering_tables();
}

TEST(Generator, CaptureScores) {
    struct Case {
        const char* fen;
        Square from, to;
        int score;
    } cases[] = {
        // clang-format off
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - -", E4, D5, 535740},   // pawn takes queen
        {"4k3/8/8/3b4/8/4N3/8/4K3 w - -", E3, D5, 504960},   // knight takes bishop
        {"4k3/8/8/3n4/8/5B2/8/4K3 w - -", F3, D5, 504790},   // bishop takes knight
        {"4k3/8/8/3p4/8/8/8/3QK3 w - -", D1, D5, 400610},    // queen takes pawn
        {"4k3/8/8/8/8/8/3p4/4K3 w - -", E1, D2, 399600},     // king takes pawn
        {"4k3/8/8/8/8/8/K7/r6R w - -", H1, A1, 507800},      // rook takes rook
        {"4k3/8/8/4p3/3Q4/8/8/4K3 b - -", E5, D4, 535740},   // black pawn takes queen
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_moves();
        int i = find_move(c.from, c.to);
        ASSERT_GE(i, 0) << c.fen;
        EXPECT_EQ(tree.move_stack[i].score, c.score) << c.fen;
        EXPECT_EQ(tree.move_stack[i].captured, pos.board[c.to] < 0 ? -pos.board[c.to] : pos.board[c.to]) << c.fen;
    }
}

TEST(Generator, OrderingTablesScoreByFromAndTo) {
    set_position("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -");
    tree.hash_move = MovePair{E4, E5};
    tree.pv_table[0][0] = MovePair{G1, F3};
    tree.mate_killer[0] = MovePair{B1, C3};
    tree.killer1[0] = MovePair{A2, A3};
    tree.killer2[0] = MovePair{H2, H3};
    tree.history_table[history_index(PAWN, D2, D4)] = 1234;
    tree.history_table[history_index(-PAWN, D2, D4)] = 99;   // black's entry is not read
    generate_moves();
    struct Case {
        Square from, to;
        int score;
    } cases[] = {{E4, E5, 900000}, {G1, F3, 800000}, {B1, C3, 700000}, {A2, A3, 300000},
                 {H2, H3, 200000}, {D2, D4, 1234},   {D2, D3, 0},      {E4, D5, 500000 + 1600 - 100}};
    for (const Case& c : cases) EXPECT_EQ(tree.move_stack[find_move(c.from, c.to)].score, c.score);

    // Killers are not consulted for captures; the mate killer and the
    // principal variation are.
    tree.killer1[0] = MovePair{E4, D5};
    generate_moves();
    EXPECT_EQ(tree.move_stack[find_move(E4, D5)].score, 501500);
    tree.mate_killer[0] = MovePair{E4, D5};
    generate_moves();
    EXPECT_EQ(tree.move_stack[find_move(E4, D5)].score, 700000);
    tree.pv_table[0][0] = MovePair{E4, D5};
    generate_moves();
    EXPECT_EQ(tree.move_stack[find_move(E4, D5)].score, 800000);
    // The tables of another ply are not read.
    clear_ordering_tables();
    tree.killer1[1] = MovePair{A2, A3};
    tree.pv_table[0][1] = MovePair{G1, F3};
    tree.pv_table[1][0] = MovePair{B1, C3};
    generate_moves();
    for (const Move& m : moves_of_ply())
        if (m.captured == 0) {
            EXPECT_EQ(m.score, 0) << coordinates(m);
        }
    clear_ordering_tables();
}

TEST(Generator, CastlingConditions) {
    struct Case {
        const char* fen;
        bool king_side, queen_side;
    } cases[] = {
        // clang-format off
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - -", false, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w K -", true, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q -", false, true},
        {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQ -", false, false},    // king in check
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQ -", false, true},     // f1 attacked
        {"r3k1r1/8/8/8/8/8/8/R3K2R w KQ -", true, true},       // g1 attacked: refused later
        {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQ -", true, false},     // d1 attacked
        {"r3k2r/8/8/8/8/8/1r6/R3K2R w KQ -", true, true},      // b1 attacked does not matter
        {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQ -", false, false},    // b1 and g1 occupied
        {"r3k2r/8/8/8/8/8/8/R2QK2R w KQ -", true, false},      // d1 occupied
        {"r3k2r/8/8/8/8/8/8/R3KB1R w KQ -", false, true},      // f1 occupied
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQ -", false, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R b k -", true, false},
        {"r3k2r/8/8/8/8/B7/8/R3K2R b kq -", false, true},      // f8 attacked
        {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq -", false, true},    // no rook on h1: K ignored
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_moves();
        const Square home = pos.side_to_move == WHITE ? E1 : E8;
        int ks = find_move(home, home + 2);
        int qs = find_move(home, home - 2);
        EXPECT_EQ(ks >= 0, c.king_side) << c.fen;
        EXPECT_EQ(qs >= 0, c.queen_side) << c.fen;
        if (ks >= 0) {
            EXPECT_EQ(tree.move_stack[ks].castling, 1);
        }
        if (qs >= 0) {
            EXPECT_EQ(tree.move_stack[qs].castling, 2);
        }
        if (ks >= 0 && qs >= 0) {
            EXPECT_LT(ks, qs) << "king side comes first";
        }
    }
}

TEST(Generator, NoCastlingAfterKingOrRookMovedAndReturned) {
    struct Case {
        Square out, back;
        bool king_side, queen_side;
    } cases[] = {{E1, F1, false, false}, {H1, G1, false, true}, {A1, B1, true, false}};
    for (const Case& c : cases) {
        set_position("r3k2r/p7/8/8/8/8/7P/R3K2R w KQkq -");
        play(c.out, c.back);
        play(A7, A6);
        play(c.back, c.out);
        play(A6, A5);
        generate_moves();
        EXPECT_EQ(find_move(E1, G1) >= 0, c.king_side) << c.out;
        EXPECT_EQ(find_move(E1, C1) >= 0, c.queen_side) << c.out;
    }
}

TEST(Generator, CastlingIsScoredAsAQuietKingMove) {
    set_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    tree.history_table[history_index(KING, E1, G1)] = 777;
    tree.killer2[0] = MovePair{E1, C1};
    generate_moves();
    EXPECT_EQ(tree.move_stack[find_move(E1, G1)].score, 777);
    EXPECT_EQ(tree.move_stack[find_move(E1, C1)].score, 200000);
    clear_ordering_tables();
}

namespace {

bool same_record(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.captured == b.captured && a.promotion == b.promotion &&
           a.castling == b.castling && a.ep_victim == b.ep_victim && a.score == b.score;
}

// The moves of this ply that are still to be tried, in list order.
std::vector<Move> untried_moves() {
    std::vector<Move> left;
    for (const Move& m : moves_of_ply())
        if (m.score > PICKED_SCORE) left.push_back(m);
    return left;
}

// In every position in check down to `depth`, generate_evasions lists what
// the full list keeps after drop_moves_left_in_check, in its order and with
// its scores; the ordering pairs of each ply name moves of the list, so that
// every kind of score turns up. Returns the number of differences.
int compare_evasions(int depth, const char* fen) {
    generate_moves();
    const std::vector<Move> all = moves_of_ply();
    const auto pair_of = [&all](size_t i) {
        return i < all.size() ? MovePair{all[i].from, all[i].to} : MovePair{0, 0};
    };
    tree.hash_move = pair_of(all.size() / 2);
    tree.killer1[tree.ply] = pair_of(1);
    tree.killer2[tree.ply] = pair_of(all.size() - 1);
    tree.mate_killer[tree.ply] = pair_of(2);
    generate_moves();
    int differences = 0;
    if (side_to_move_in_check()) {
        drop_moves_left_in_check();
        const std::vector<Move> kept = untried_moves();
        generate_evasions();
        const std::vector<Move> evasions = moves_of_ply();
        if (!std::equal(kept.begin(), kept.end(), evasions.begin(), evasions.end(), same_record)) {
            ADD_FAILURE() << fen << ": evasions at ply " << tree.ply;
            ++differences;
        }
        generate_moves();
    }
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1] && depth > 1 && differences < 5; ++i) {
        make_move(i);
        if (mover_king_safe()) differences += compare_evasions(depth - 1, fen);
        unmake_move();
    }
    return differences;
}

}   // namespace

// Single checks by every kind of man (to take or to block, by pawns that
// push or take, promote or take en passant), double checks, checks next to
// the king.
TEST(Generator, EvasionsAreTheFullListLessTheDroppedMoves) {
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
        "8/8/8/3pP3/4K3/8/8/7k w - d6",
        "4k3/8/8/8/7b/3n4/8/R3K2R w KQ -",
        "3k4/8/8/q7/1P6/8/3P4/4K3 w - -",
    };
    for (const char* fen : fens) {
        set_position(fen);
        EXPECT_EQ(compare_evasions(3, fen), 0) << fen;
        clear_ordering_tables();
    }
}

// The hash move alone, for every pair of cells as the hash move: written
// exactly when the full list holds it once as a plain move or capture and
// no pawn of the side to move stands on its seventh rank, and then the
// same move, with the list's highest score and no other as high.
TEST(Generator, HashMoveAloneIsTheFullListsFirstPick) {
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/Pp2P3/2N2Q1p/1PPBBPPP/R3K2R b KQkq a3",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
        "r3k2r/pPpp1ppp/8/3Pp3/8/8/P1PPPPPP/R3K2R w KQkq e6",   // a pawn on the seventh rank
        "4k3/8/8/8/8/8/6p1/4K2R b - -",                         // black's on its second
        "7k/8/8/8/8/8/8/7K w - -",
    };
    for (const char* fen : fens) {
        set_position(fen);
        const int pawn = pos.side_to_move * PAWN;
        bool pawn_on_seventh = false;
        for (Square s = pos.side_to_move == WHITE ? A7 : A2, n = 0; n < 8; ++s, ++n)
            pawn_on_seventh |= pos.board[s] == pawn;
        for (Square from = 0; from < BOARD_CELLS; ++from)
            for (Square to = 0; to < BOARD_CELLS; ++to) {
                tree.hash_move = MovePair{from, to};
                const int first = tree.ply_start[tree.ply];
                const int alone = generate_hash_move_alone();
                const Move written = tree.move_stack[first];
                if (alone) {
                    ASSERT_EQ(tree.ply_start[tree.ply + 1], first + 1);
                    ASSERT_EQ(tree.move_stack_top, first + 1);
                }
                generate_moves();
                int matches = 0, highest_others = PICKED_SCORE;
                Move match{};
                for (int i = first; i < tree.ply_start[tree.ply + 1]; ++i) {
                    const Move& m = tree.move_stack[i];
                    if (m.from == from && m.to == to) {
                        ++matches;
                        match = m;
                    } else {
                        highest_others = std::max(highest_others, m.score);
                    }
                }
                const bool plain = matches == 1 && match.promotion == 0 && match.castling == 0 && match.ep_victim == 0;
                ASSERT_EQ(alone, plain && !pawn_on_seventh) << fen << " " << from << "-" << to;
                if (alone) {
                    ASSERT_TRUE(same_record(written, match)) << fen << " " << coordinates(match);
                    ASSERT_GT(match.score, highest_others) << fen << " " << coordinates(match);
                }
            }
        for (MovePair outside : {MovePair{-1, E4}, MovePair{E2, BOARD_CELLS}, MovePair{E2, -E2}}) {
            tree.hash_move = outside;
            EXPECT_EQ(generate_hash_move_alone(), 0);
        }
        clear_ordering_tables();
    }
}
