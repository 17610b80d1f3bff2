// Attack tests, the king-safety test after a move, the exchange
// evaluation and the two small board questions.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "board/attacks.h"
#include "board/captures.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"
#include "search/ordering.h"

TEST(Attacks, SquareAttacked) {
    struct Case {
        const char* fen;
        Square q;
        int side;
        int expected;
    } cases[] = {
        // clang-format off
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", F3, WHITE, 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", F3, BLACK, 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", F6, BLACK, 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", E4, WHITE, 0},
        {"4r3/8/8/8/8/8/8/4K2k w - -", E1, BLACK, 1},           // rook down the file
        {"4r3/8/8/8/4N3/8/8/4K2k w - -", E1, BLACK, 0},         // any man between
        {"4r3/8/8/8/4n3/8/8/4K2k w - -", E1, BLACK, 0},         // even a black one
        {"7k/8/8/8/8/8/8/K6q w - -", A1, BLACK, 1},             // rook line along the rank
        {"7k/8/8/8/8/8/8/K5b1 w - -", A1, BLACK, 0},            // a bishop does not move that way
        {"7k/8/8/3b4/8/8/8/K7 w - -", A8, BLACK, 1},            // bishop a8-h1 diagonal
        {"7k/8/8/3r4/8/8/8/K7 w - -", A8, BLACK, 0},
        {"7k/8/8/8/8/1n6/8/K7 w - -", A1, BLACK, 1},            // knight
        {"7k/8/8/8/8/8/1p6/K7 w - -", A1, BLACK, 1},            // black pawn takes downward
        {"7k/8/8/8/8/1p6/8/K7 w - -", C4, BLACK, 0},            // but not upward
        {"7k/8/8/8/8/8/1P6/K7 w - -", C3, WHITE, 1},            // white pawn takes upward
        {"7k/8/8/8/8/8/1P6/K7 w - -", C1, WHITE, 0},
        {"7k/8/8/8/8/8/8/K7 w - -", B2, WHITE, 1},              // the king
        {"7k/8/8/8/8/8/8/K7 w - -", C3, WHITE, 0},
        {"7k/8/8/8/8/8/8/K7 w - -", H1, WHITE, 0},              // no wrap across the border
        {"8/8/8/8/8/8/8/K6k w - -", A2, BLACK, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        EXPECT_EQ(square_attacked(c.q, c.side), c.expected) << c.fen << " " << c.q;
    }
}

TEST(Attacks, MoverKingSafe) {
    // Moves that leave the mover's king attacked: a pinned man, the king
    // stepping next to the other king, the king stepping into a line.
    struct Case {
        const char* fen;
        Square from, to;
        int expected;
    } cases[] = {
        // clang-format off
        {"4k3/4r3/8/8/8/8/4N3/4K3 w - -", E2, C3, 0},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - -", E2, E5, 1},
        {"8/8/8/8/8/3k4/8/4K3 w - -", E1, E2, 0},
        {"8/8/8/8/8/3k4/8/4K3 w - -", E1, F1, 1},
        {"8/8/8/8/8/8/2k5/4K3 b - -", C2, D1, 0},
        {"7k/8/8/8/8/8/8/r3K3 w - -", E1, E2, 1},
        {"7k/8/8/8/8/8/8/r3K3 w - -", E1, F1, 0},
        {"3qk3/8/8/8/8/8/8/4K3 w - -", E1, D2, 0},
        {"4k3/8/8/8/8/8/5n2/4K3 w - -", E1, E2, 1},
        {"4k3/8/8/8/8/8/5n2/4K3 w - -", E1, D1, 0},
        {"4k3/8/8/8/8/4n3/8/4K3 w - -", E1, D1, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_moves();
        const int i = find_move(c.from, c.to);
        ASSERT_GE(i, 0) << c.fen;
        make_move(i);
        EXPECT_EQ(mover_king_safe(), c.expected) << c.fen << " " << coordinates(tree.move_stack[i]);
        unmake_move();
    }
}

TEST(Attacks, AdjacentKingsAreAlwaysIllegal) {
    set_position("8/8/8/8/8/8/2k5/4K3 b - -");
    // Put the kings side by side by hand and ask as after a black move.
    remove_man_at(C2);
    put_man_at(E2, -KING);
    pos.black_king_square = E2;
    pos.side_to_move = WHITE;
    EXPECT_EQ(mover_king_safe(), 0);
}

TEST(Exchange, Examples) {
    struct Case {
        const char* fen;
        Square from, to;
        int expected;
    } cases[] = {
        // clang-format off
        {"7k/8/8/3n4/4P3/8/8/K7 w - -", E4, D5, 400},        // pawn takes an undefended knight
        {"7k/8/4p3/3n4/8/8/8/K2R4 w - -", D1, D5, -200},    // rook takes a knight defended by a pawn
        {"7k/8/8/3n4/4P3/4n3/8/K7 w - -", E4, D5, 300},     // pawn takes a knight defended by a knight
        {"7k/8/4p3/3p4/8/8/8/K2Q4 w - -", D1, D5, -1100},   // queen takes a pawn defended by a pawn
        {"7k/8/8/3q4/4P3/8/8/K7 w - -", E4, D5, 1200},      // pawn takes an undefended queen
        {"k3r3/8/8/4n3/8/8/4R3/4R2K w - -", E2, E5, 400},   // the rook behind through the emptied e2
        {"k3r3/4r3/8/4n3/8/8/4R3/7K w - -", E2, E5, -200},  // two black rooks: the rook is lost
        {"k7/8/8/3p4/8/5B2/6Q1/7K w - -", F3, D5, 100},     // queen behind the bishop
        {"k7/8/2b5/3p4/8/5B2/8/7K w - -", F3, D5, -300},    // bishop takes a pawn defended by a bishop
        {"k7/8/2b5/3p4/8/5B2/6Q1/7K w - -", F3, D5, 100},   // ... with the queen behind it: 100 - 400 + 400
        {"k7/8/8/3p4/4K3/8/8/8 w - -", E4, D5, 100},        // king takes an undefended pawn
        {"k7/8/2p5/3p4/4K3/8/8/8 w - -", E4, D5, -4900},    // king into a defended square
        {"k7/8/8/3p4/8/8/8/K7 b - -", D5, D4, 0},           // nothing to take
        {"7k/8/8/3p4/2P5/8/8/K7 b - -", D5, C4, 100},       // black pawn takes
        {"7k/8/8/3p4/2P5/1P6/8/K7 b - -", D5, C4, 0},       // pawn for pawn
        {"k2r4/3r3R/8/8/8/8/8/K2Q4 w - -", D1, D7, 0},      // queen for two rooks
        {"k2r4/3r4/8/8/8/8/8/K2Q4 w - -", D1, D7, -600},    // queen for a rook
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        int32_t cells[BOARD_CELLS];
        std::memcpy(cells, pos.board, sizeof pos.board);
        EXPECT_EQ(exchange_value(c.from, c.to), c.expected) << c.fen;
        EXPECT_EQ(exchange_loses(c.from, c.to), c.expected < 0) << c.fen;
        EXPECT_EQ(std::memcmp(cells, pos.board, sizeof pos.board), 0) << "board changed: " << c.fen;
    }
}

TEST(Attacks, PawnPushIsAdvanced) {
    struct Case {
        const char* fen;
        Square from, to;
        int expected;
    } cases[] = {
        // clang-format off
        {"7k/8/4P3/8/8/8/8/K7 w - -", E6, E7, 1},
        {"7k/8/8/4P3/8/8/8/K7 w - -", E5, E6, 1},
        {"7k/5p2/8/4P3/8/8/8/K7 w - -", E5, E6, 0},
        {"7k/3p4/8/4P3/8/8/8/K7 w - -", E5, E6, 0},
        {"7k/6p1/8/4P3/8/8/8/K7 w - -", E5, E6, 1},
        {"7k/8/8/8/4P3/8/8/K7 w - -", E4, E5, 0},
        {"7k/8/8/8/4p3/8/8/K7 b - -", E4, E3, 1},
        {"7k/8/8/8/4p3/8/5P2/K7 b - -", E4, E3, 0},
        {"7k/8/8/8/8/4p3/8/K7 b - -", E3, E2, 1},
        {"7k/8/8/8/8/4N3/8/K7 w - -", E3, D5, 0},
        {"7k/8/8/8/8/8/8/K7 w - -", A1, A2, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        generate_moves();
        const int i = find_move(c.from, c.to);
        ASSERT_GE(i, 0) << c.fen;
        make_move(i);
        EXPECT_EQ(pawn_push_is_advanced(), c.expected) << c.fen;
        unmake_move();
    }
    set_position("7k/8/8/8/8/8/8/K7 w - -");
    EXPECT_EQ(pawn_push_is_advanced(), 0) << "no move made yet";
}

TEST(Attacks, BishopOnDiagonal) {
    struct Case {
        const char* fen;
        Square q;
        int side;
        int expected;
    } cases[] = {
        // clang-format off
        {"7k/8/8/8/8/8/6B1/K7 w - -", D5, WHITE, 1},
        {"7k/8/8/8/8/8/6B1/K7 w - -", D5, BLACK, 0},
        {"7k/8/8/8/8/5N2/6B1/K7 w - -", D5, WHITE, 0},   // the first man on the ray counts
        {"7k/8/8/8/8/8/6Q1/K7 w - -", D5, WHITE, 0},     // a queen does not
        {"7k/8/8/8/8/8/3B4/K7 w - -", D5, WHITE, 0},     // nor a bishop on the file
        {"7k/1b6/8/8/8/8/8/K7 w - -", D5, BLACK, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        EXPECT_EQ(bishop_on_diagonal(c.q, c.side), c.expected) << c.fen;
    }
}

namespace {

// The legal moves of this ply's list that are still to be tried, in list order.
std::vector<std::array<int, 3>> legal_moves_listed() {
    std::vector<std::array<int, 3>> legal;
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i)
        if (tree.move_stack[i].score > PICKED_SCORE && move_is_legal(i))
            legal.push_back({tree.move_stack[i].from, tree.move_stack[i].to, tree.move_stack[i].promotion});
    return legal;
}

// In check, drop_moves_left_in_check leaves every legal move of either
// generator to be tried.
int compare_evasions(void (*generator)(), const char* fen) {
    generator();
    const auto before = legal_moves_listed();
    drop_moves_left_in_check();
    if (legal_moves_listed() == before) return 0;
    ADD_FAILURE() << fen << ": evasions at ply " << tree.ply;
    return 1;
}

// Compares king_safe_after and gives_check_after with the full tests after
// every generated move of every position down to `depth`, and checks the
// quick answers before a move (quiet_move_may_check, the evasion filter,
// exchange_loses);
// returns the number of differences.
int compare_king_tests(int depth, const char* fen) {
    const int in_check = side_to_move_in_check();
    int differences = 0;
    if (in_check) {
        differences += compare_evasions(generate_captures, fen);
        differences += compare_evasions(generate_moves, fen);
    } else {
        generate_moves();
    }
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
        const Move& m = tree.move_stack[i];
        const bool quiet = m.captured == 0 && m.castling == 0 && m.promotion == 0 && m.ep_victim == 0;
        const int may_check = quiet ? quiet_move_may_check(m) : 1;
        if (m.captured != 0 && m.ep_victim == 0 && exchange_loses(m.from, m.to) != (exchange_value(m.from, m.to) < 0)) {
            ADD_FAILURE() << fen << ": exchange on " << m.to << " from " << m.from << " at ply " << tree.ply;
            ++differences;
        }
        make_move(i);
        if (mover_king_safe() && !may_check && side_to_move_in_check()) {
            ADD_FAILURE() << fen << ": unforeseen check by " << m.from << "-" << m.to << " at ply " << tree.ply;
            ++differences;
        }
        const int safe = mover_king_safe();
        if (king_safe_after(tree.move_stack[i], in_check) != safe) {
            ADD_FAILURE() << fen << ": move " << tree.move_stack[i].from << "-" << tree.move_stack[i].to << " at ply "
                          << tree.ply;
            ++differences;
        }
        if (safe && gives_check_after(tree.move_stack[i]) != side_to_move_in_check()) {
            ADD_FAILURE() << fen << ": check by " << tree.move_stack[i].from << "-" << tree.move_stack[i].to
                          << " at ply " << tree.ply;
            ++differences;
        }
        if (safe && depth > 1 && differences < 5) differences += compare_king_tests(depth - 1, fen);
        unmake_move();
    }
    return differences;
}

}   // namespace

// The quick legality and check tests answer as the full ones: pins on
// every line, direct and discovered checks, checks to escape, en passant
// along the rank, castling, promotions.
TEST(Attacks, TestsAfterAMoveAgreeWithTheFullOnes) {
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
        "8/8/8/KPp4r/8/8/8/7k w - c6",     // the en-passant capture would open the rank
        "4k3/8/8/8/1b6/8/3P4/4K3 w - -",   // a pinned pawn
        "4k3/4r3/8/8/8/8/4N3/4K3 w - -",   // a pinned knight on the file
        "7k/8/8/8/3q4/8/8/K5R1 w - -",     // escapes from check
        "k7/8/8/8/8/8/6p1/7K w - -",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",   // promotions that give check
        "4k3/8/8/8/8/8/8/R3K2R w KQ -",          // castling that gives check
        "6k1/8/8/3pP3/8/1B6/8/4K3 w - d6",       // en passant that uncovers the bishop
        "4k3/8/8/8/1b6/8/8/R3K2R w KQ -",        // a check to block or take
        "4k3/8/8/8/7b/3n4/8/R3K2R w KQ -",       // two checkers: the king must move
        "8/8/8/3pP3/4K3/8/8/7k w - d6",          // en passant takes the checking pawn
        "4k3/8/8/8/8/8/4r3/R3K2N w Q -",         // a checker next to the king
    };
    for (const char* fen : fens) {
        set_position(fen);
        EXPECT_EQ(compare_king_tests(3, fen), 0) << fen;
    }
}
