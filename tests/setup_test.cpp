// Position set-up from FEN text and from the editor's tokens: accepted
// positions, refused ones with their message and the new game that
// follows, and arbitrary text that must never corrupt the position.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "board/attacks.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board_fixture.h"
#include "eval/evaluate.h"
#include "frontend/game_limits.h"
#include "search/tt.h"

namespace {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::string fen_output(const char* fen) {
    testing::internal::CaptureStdout();
    setup_from_fen(fen);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Runs the editor on the tokens as its standard input; returns what it printed.
std::string editor_output(const std::string& tokens) {
    const std::string path = testing::TempDir() + "velmira_editor_tokens_" + std::to_string(getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(tokens.c_str(), f);
    std::fclose(f);
    EXPECT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
    testing::internal::CaptureStdout();
    edit_position();
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    std::remove(path.c_str());
    return out;
}

bool castling_available(Square king_home, Square rook_home) {
    return pos.square_move_count[king_home] == 0 && pos.square_move_count[rook_home] == 0;
}

int castlings_generated() {
    generate_moves();
    int n = 0;
    for (const Move& m : moves_of_ply()) n += m.castling != 0;
    return n;
}

// The state a refused set-up leaves: the new game's position.
void expect_new_game_position(const std::string& context) {
    EXPECT_EQ(std::memcmp(pos.board, initial_board, sizeof pos.board), 0) << context;
    EXPECT_EQ(pos.side_to_move, WHITE) << context;
    EXPECT_EQ(pos.white_king_square, E1) << context;
    EXPECT_EQ(pos.black_king_square, E8) << context;
    EXPECT_EQ(counts_difference(), "") << context;
    EXPECT_EQ(pos.ep_square, 0) << context;
    EXPECT_EQ(pos.white_castled, 0) << context;
    EXPECT_EQ(pos.black_castled, 0) << context;
    EXPECT_TRUE(castling_available(E1, H1) && castling_available(E1, A1) && castling_available(E8, H8) &&
                castling_available(E8, A8))
        << context;
    EXPECT_EQ(pos.history_count, 0) << context;
    EXPECT_EQ(pos.position_key, key_from_scratch()) << context;
    EXPECT_EQ(setup_refused, 1) << context;
}

}   // namespace

TEST(FenSetup, StartPosition) {
    new_game();
    const HashKey new_game_key = pos.position_key;
    tt_table[5].data = tt_entry_data(0, 9, 0, 0, 0);
    eval_cache[5].score = 9;
    tables_written = true;   // as every store does
    game_limits.depth = 7;
    game_limits.time.budget_ms = 777;
    EXPECT_EQ(fen_output(START_FEN), "");
    EXPECT_EQ(setup_refused, 0);
    EXPECT_EQ(std::memcmp(pos.board, initial_board, sizeof pos.board), 0);
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_EQ(pos.white_castled, 0);
    EXPECT_EQ(pos.black_castled, 0);
    EXPECT_TRUE(castling_available(E1, H1));
    EXPECT_TRUE(castling_available(E1, A1));
    EXPECT_TRUE(castling_available(E8, H8));
    EXPECT_TRUE(castling_available(E8, A8));
    EXPECT_EQ(pos.white_material, 4130);
    EXPECT_EQ(pos.black_material, 4130);
    EXPECT_EQ(counts_difference(), "");
    EXPECT_EQ(pos.position_key, new_game_key);
    EXPECT_EQ(tt_table[5].data, 0u);
    EXPECT_EQ(eval_cache[5].score, 0);
    EXPECT_EQ(game_limits.depth, 64);
    EXPECT_EQ(game_limits.time.budget_ms, 777);
    EXPECT_EQ(pos.history_count, 0);
    EXPECT_EQ(pos.fifty_move_counter, 0);
    EXPECT_EQ(tree.ply, 0);
    // Men that never left home: the counts the evaluation reads.
    for (Square s : {B1, C1, F1, G1, B8, C8, F8, G8}) EXPECT_EQ(pos.square_move_count[s], 0) << s;
    for (Square s : {D1, D2, E2, E7, A4}) EXPECT_EQ(pos.square_move_count[s], 1) << s;
}

TEST(FenSetup, AcceptedPositions) {
    struct Case {
        const char* fen;
        int side;
        int ep;
        int white_material, black_material;
        bool wk, wq, bk, bq;   // castlings available
        uint8_t white_castled, black_castled;
    } cases[] = {
        // clang-format off
        {"8/8/8/8/8/8/8/K6k w - -", WHITE, 0, 0, 0, false, false, false, false, 1, 1},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", WHITE, D6, 100, 100, false, false, false, false, 1, 1},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3", BLACK, D3, 100, 100, false, false, false, false, 1, 1},
        // the en-passant square stands only behind a pawn that can just have moved
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d6", BLACK, 0, 100, 100, false, false, false, false, 1, 1},
        {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6", WHITE, 0, 100, 200, false, false, false, false, 1, 1},
        {"4k3/8/3p4/3pP3/8/8/8/4K3 w - d6", WHITE, 0, 100, 200, false, false, false, false, 1, 1},
        {"4k3/8/8/3PP3/8/8/8/4K3 w - d6", WHITE, 0, 200, 0, false, false, false, false, 1, 1},
        {"4k3/8/8/4P3/8/8/8/4K3 w - d6", WHITE, 0, 100, 0, false, false, false, false, 1, 1},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d3", WHITE, 0, 100, 100, false, false, false, false, 1, 1},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - e", WHITE, 0, 100, 100, false, false, false, false, 1, 1},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - 6", WHITE, 0, 100, 100, false, false, false, false, 1, 1},
        // castling letters need their king and rook at home; the rook squares
        // follow the field alone
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q -", WHITE, 0, 1040, 1040, false, true, false, false, 0, 1},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kk -", WHITE, 0, 1040, 1040, true, false, true, false, 0, 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - -", WHITE, 0, 1040, 1040, false, false, false, false, 1, 1},
        {"4k3/8/8/8/8/8/8/R2K3R w KQkq -", WHITE, 0, 1040, 0, false, false, false, false, 1, 1},
        {"r3k3/8/8/8/8/8/8/4K3 b KQkq -", BLACK, 0, 0, 520, false, false, false, true, 1, 0},
        {"4k2r/8/8/8/8/8/8/4K2B w k -", WHITE, 0, 330, 520, false, false, true, false, 1, 0},
        // half-move and full-move numbers, line end
        {"4k3/8/8/8/8/8/8/4K3 b - - 12 40\n", BLACK, 0, 0, 0, false, false, false, false, 1, 1},
        // the man count limit itself is allowed
        {"4k3/8/8/8/8/PPPPPP2/PPPPPPPP/3NK3 w - -", WHITE, 0, 1720, 0, false, false, false, false, 1, 1},
        // digits may follow one another
        {"4k3/8/8/8/8/8/8/3K13 w - -", WHITE, 0, 0, 0, false, false, false, false, 1, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        new_game();
        EXPECT_EQ(fen_output(c.fen), "") << c.fen;
        EXPECT_EQ(setup_refused, 0) << c.fen;
        EXPECT_EQ(pos.side_to_move, c.side) << c.fen;
        EXPECT_EQ(pos.ep_square, c.ep) << c.fen;
        EXPECT_EQ(pos.white_material, c.white_material) << c.fen;
        EXPECT_EQ(pos.black_material, c.black_material) << c.fen;
        EXPECT_EQ(castling_available(E1, H1), c.wk) << c.fen;
        EXPECT_EQ(castling_available(E1, A1), c.wq) << c.fen;
        EXPECT_EQ(castling_available(E8, H8), c.bk) << c.fen;
        EXPECT_EQ(castling_available(E8, A8), c.bq) << c.fen;
        EXPECT_EQ(pos.white_castled, c.white_castled) << c.fen;
        EXPECT_EQ(pos.black_castled, c.black_castled) << c.fen;
        EXPECT_EQ(counts_difference(), "") << c.fen;
        EXPECT_EQ(pos.position_key, key_from_scratch()) << c.fen;
    }
}

TEST(FenSetup, DashCastlingFieldGivesNoCastling) {
    new_game();
    setup_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w - -");
    EXPECT_EQ(castlings_generated(), 0);
    setup_from_fen("r3k2r/8/8/8/8/8/8/R3K2R b - -");
    EXPECT_EQ(castlings_generated(), 0);
    setup_from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -");
    for (int s = A1; s <= H8; ++s) {
        if (!on_board(s)) continue;
        const bool minor_home = s == B1 || s == C1 || s == F1 || s == G1 || s == B8 || s == C8 || s == F8 || s == G8;
        EXPECT_EQ(pos.square_move_count[s], minor_home ? 0 : 1) << s;
    }
}

// A record whose side to move is missing or not "w" or "b" says nothing
// of who moves: it is refused like any other malformed record (the side of
// the position before must not stay on).
TEST(FenSetup, MissingOrInvalidSideFieldIsRefused) {
    const char* refused[] = {
        "4k3/8/8/8/8/8/8/3K4",       "4k3/8/8/8/8/8/8/3K4 ",      "4k3/8/8/8/8/8/8/3K4  w",   // two blanks
        "4k3/8/8/8/8/8/8/3K4 x - -", "4k3/8/8/8/8/8/8/3K4 W - -", "4k3/8/8/8/8/8/8/3K4 wb - -",
        "4k3/8/8/8/8/8/8/3K4 bw",    "4k3/8/8/8/8/8/8/3K4 -",
    };
    for (const char* fen : refused) {
        new_game();
        setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - -");
        ASSERT_EQ(pos.side_to_move, BLACK);
        EXPECT_EQ(fen_output(fen), "tellusererror Illegal position\n") << fen;
        expect_new_game_position(fen);
    }
    for (const char* fen : {"4k3/8/8/8/8/8/8/3K4 w", "4k3/8/8/8/8/8/8/3K4 w\n", "4k3/8/8/8/8/8/8/3K4 w\t-"}) {
        new_game();
        setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - -");
        EXPECT_EQ(fen_output(fen), "") << fen;
        EXPECT_EQ(pos.side_to_move, WHITE) << fen;
        EXPECT_EQ(pos.board[D1], KING) << fen;
        EXPECT_EQ(pos.position_key, key_from_scratch()) << fen;
    }
}

TEST(FenSetup, RefusedPositions) {
    const char* refused[] = {
        "8/8/8/8/8/8/8/4K3 w - -",                    // no black king
        "4k3/8/8/8/8/8/8/8 w - -",                    // no white king
        "",                                           // nothing at all
        "4k3/8/8/8/8/8/8/3KK3 w - -",                 // two white kings
        "3kk3/8/8/8/8/8/8/4K3 b - -",                 // two black kings
        "4k3/8/8/8/8/PPPPPPP1/PPPPPPPP/3NK3 w - -",   // 17 white men
        "rnbqkbnr/pppppppp/pp6/8/8/8/8/4K3 w - -",    // 18 black men
        "P3k3/8/8/8/8/8/8/4K3 w - -",                 // pawn on the last rank
        "4k3/8/8/8/8/8/8/p3K3 w - -",                 // pawn on the first rank
        "4k3/8/8/8/8/8/8/4R1K1 w - -",                // side not to move in check
        "4k3/4r3/8/8/8/8/8/4K3 b - -",
        "4k3/8/8/8/8/8/3k4/4K3 w - -",       // kings side by side
        "ppppppppp/8/8/8/8/8/8/K6k w - -",   // a man off the h-file
        "8/8/8/8/8/8/8/8/K6k w - -",         // a ninth rank
        "8/8/8/8/8/8/8/K6k/p w - -",
        "4k3/8/8/8/8/8/8/4K3p w - -",   // past h1
        // ranks that do not come to eight squares, even with every man on the board
        "88888888/8/8/8/8/8/8/k6K w - -", "k3/8/8/8/8/8/8/4K3 w - -", "k7/8/8/8/8/8/8/4K2 w - -",
        "4k3/8/8/8/8/8/4K3 w - -",      // seven ranks
        "4k3/8/8/8/8/8/8/4K3/ w - -",   // an empty ninth rank
    };
    for (const char* fen : refused) {
        new_game();
        setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - -");   // any position before
        game_limits.depth = 5;
        game_limits.time.budget_ms = 777;
        EXPECT_EQ(fen_output(fen), "tellusererror Illegal position\n") << fen;
        expect_new_game_position(fen);
        EXPECT_EQ(game_limits.depth, 64) << fen;
        EXPECT_EQ(game_limits.time.budget_ms, 10000) << fen;
    }
    // Also refused in protocol mode, with the same text.
    protocol_mode = 1;
    EXPECT_EQ(fen_output("8/8/8/8/8/8/8/4K3 w - -"), "tellusererror Illegal position\n");
    protocol_mode = 0;
}

TEST(FenSetup, SideToMoveMayBeInCheck) {
    new_game();
    setup_from_fen("4k3/4r3/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(setup_refused, 0);
    EXPECT_EQ(square_attacked(E1, BLACK), 1);
}

TEST(Editor, PlacesMenOfTheChosenColour) {
    new_game();
    EXPECT_EQ(editor_output("# Ke1 Qd1 c ke8 .\n"), "");
    EXPECT_EQ(setup_refused, 0);
    EXPECT_EQ(pos.board[E1], KING);
    EXPECT_EQ(pos.board[D1], QUEEN);
    EXPECT_EQ(pos.board[E8], -KING);
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_EQ(pos.white_material, 990);
    EXPECT_EQ(pos.black_material, 0);
    EXPECT_EQ(pos.white_piece_count, 1);
    EXPECT_EQ(pos.white_king_square, E1);
    EXPECT_EQ(pos.black_king_square, E8);
    EXPECT_EQ(counts_difference(), "");
    // The key is that of the position with white to move.
    EXPECT_EQ(pos.position_key, key_from_scratch());
    EXPECT_EQ(pos.white_castled, 1);
    EXPECT_EQ(pos.black_castled, 1);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_EQ(pos.history_count, 0);
    EXPECT_EQ(game_limits.depth, 64);
    for (Square s : {E1, H1, A1, E8, H8, A8}) EXPECT_EQ(pos.square_move_count[s], 1) << s;
}

TEST(Editor, AcceptedTokenSequences) {
    struct Case {
        const char* tokens;
        int white_material, black_material;
        Square white_king, black_king;
    } cases[] = {
        // clang-format off
        // piece letters are English, of either case; the colour is the editor's
        {"# kE1 C Ke8 pd7 .", 0, 100, E1, E8},
        // without "#" the editor changes the current position
        {"Qe2 .", 5020, 4130, E1, E8},
        {"c Qe7 .", 4130, 5020, E1, E8},
        // a man replaced on his square leaves the counts
        {"# Ke1 Qd1 Nd1 c ke8 .", 320, 0, E1, E8},
        // a king overwritten: the king left on the board is the one that counts
        {"# Ke1 Kd1 Qd1 c ke8 .", 990, 0, E1, E8},
        // tokens that name no square or no man are ignored
        {"# Ke1 K xe4 Ki9 Kz1 Z e2 c ke8 .", 0, 0, E1, E8},
        // the side to move may be in check
        {"# Ke1 c ke8 re2 .", 0, 520, E1, E8},
        // the end of input ends the editor
        {"# Ke1 c ke8", 0, 0, E1, E8},
        // clang-format on
    };
    for (const Case& c : cases) {
        new_game();
        EXPECT_EQ(editor_output(c.tokens), "") << c.tokens;
        EXPECT_EQ(setup_refused, 0) << c.tokens;
        EXPECT_EQ(pos.white_material, c.white_material) << c.tokens;
        EXPECT_EQ(pos.black_material, c.black_material) << c.tokens;
        EXPECT_EQ(pos.white_king_square, c.white_king) << c.tokens;
        EXPECT_EQ(pos.black_king_square, c.black_king) << c.tokens;
        EXPECT_EQ(pos.side_to_move, WHITE) << c.tokens;
        EXPECT_EQ(counts_difference(), "") << c.tokens;
        EXPECT_EQ(pos.position_key, key_from_scratch()) << c.tokens;
    }
}

TEST(Editor, LongTokensAreCut) {
    // 79 characters are kept; the rest of the token, here a ".", is dropped,
    // so the editor goes on to the black king.
    new_game();
    const std::string long_queen = "Qd1" + std::string(76, 'x') + ".";
    EXPECT_EQ(editor_output("# Ke1 " + long_queen + " c ke8 .\n"), "");
    EXPECT_EQ(setup_refused, 0);
    EXPECT_EQ(pos.board[D1], QUEEN);
    EXPECT_EQ(pos.board[E8], -KING);
    new_game();
    EXPECT_EQ(editor_output("# Ke1 " + std::string(5000, 'k') + " c ke8 .\n"), "");
    EXPECT_EQ(setup_refused, 0);
}

TEST(Editor, RefusedPositions) {
    const char* refused[] = {
        "# Ke1 .",             // no black king
        "# c ke8 .",           // no white king
        "# Ke1 Kd1 c ke8 .",   // two white kings
        "# Ke1 Pa8 c ke8 .",   // pawn on the last rank
        "# Ke1 c ke8 pa1 .",   // pawn on the first rank
        "# Ke1 Re2 c ke8 .",   // black, not to move, in check
        "# Ke1 c kd2 .",       // kings side by side
        "Pa3 .",               // seventeen white men
        "",                    // no token at all: the start position with
    };
    for (const char* tokens : refused) {
        new_game();
        const std::string out = editor_output(tokens);
        if (tokens[0] == '\0') {
            // ... white to move, which is accepted.
            EXPECT_EQ(out, "");
            EXPECT_EQ(setup_refused, 0);
            continue;
        }
        EXPECT_EQ(out, "ERROR, POSICION ILEGAL \n") << tokens;
        expect_new_game_position(tokens);
    }
}

namespace {

// After any set-up the position is one the generators and make/unmake can
// work on: counts agree, the key is right, a short walk keeps them so.
void expect_sound_position(const std::string& text) {
    ASSERT_EQ(counts_difference(), "") << text;
    ASSERT_TRUE(pos.side_to_move == WHITE || pos.side_to_move == BLACK) << text;
    ASSERT_EQ(pos.position_key, key_from_scratch()) << text;
    ASSERT_TRUE(pos.ep_square == 0 || (on_board(pos.ep_square) && pos.board[pos.ep_square] == EMPTY)) << text;
    ASSERT_EQ(
        square_attacked(pos.side_to_move == WHITE ? pos.black_king_square : pos.white_king_square, pos.side_to_move), 0)
        << text;
    generate_moves();
    const int end = tree.ply_start[1];
    for (int i = tree.ply_start[0]; i < end; ++i) {
        make_move(i);
        ASSERT_EQ(counts_difference(), "") << text << " after " << coordinates(tree.move_stack[i]);
        unmake_move();
    }
}

std::string random_text(std::mt19937& rng) {
    static const std::string fen_chars = "PNBRQKpnbrqk12345678/ wb-KQkqabcdefgh0123456789\n";
    std::uniform_int_distribution<int> length(0, 90);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(fen_chars.size()) - 1);
    std::uniform_int_distribution<int> any_byte(1, 255);
    std::uniform_int_distribution<int> mode(0, 3);
    std::string t;
    const int n = length(rng);
    const bool bytes = mode(rng) == 0;
    for (int i = 0; i < n; ++i) t += static_cast<char>(bytes ? any_byte(rng) : fen_chars[pick(rng)]);
    return t;
}

// A legal FEN with one character changed, dropped or repeated.
std::string mutated(const std::string& fen, std::mt19937& rng) {
    static const std::string chars = "PNBRQKpnbrqk12345678/ wb-9";
    std::string t = fen;
    std::uniform_int_distribution<int> where(0, static_cast<int>(t.size()) - 1);
    std::uniform_int_distribution<int> what(0, static_cast<int>(chars.size()) - 1);
    std::uniform_int_distribution<int> how(0, 2);
    for (int edits = 0; edits < 3; ++edits) {
        const int i = where(rng) % static_cast<int>(t.size());
        switch (how(rng)) {
            case 0: t[i] = chars[what(rng)]; break;
            case 1: t.erase(i, 1); break;
            default: t.insert(i, 1, chars[what(rng)]); break;
        }
        if (t.empty()) break;
    }
    return t;
}

}   // namespace

TEST(SetupFuzz, ArbitraryFenTextNeverCorruptsThePosition) {
    const char* legal[] = {
        START_FEN,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    };
    new_game();
    // Every truncation of each legal record.
    for (const char* fen : legal) {
        const std::string full = fen;
        for (size_t n = 0; n <= full.size(); ++n) {
            const std::string cut = full.substr(0, n);
            testing::internal::CaptureStdout();
            setup_from_fen(cut.c_str());
            testing::internal::GetCapturedStdout();
            expect_sound_position(cut);
            if (HasFatalFailure()) return;
        }
    }
    std::mt19937 rng(20240611);
    for (int round = 0; round < 500; ++round) {
        const std::string text = round % 2 ? random_text(rng) : mutated(legal[round % 5], rng);
        testing::internal::CaptureStdout();
        setup_from_fen(text.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(out.empty() || out == "tellusererror Illegal position\n") << text;
        ASSERT_EQ(setup_refused, out.empty() ? 0 : 1) << text;
        expect_sound_position(text);
        if (HasFatalFailure()) return;
    }
}

TEST(SetupFuzz, ArbitraryEditorTokensNeverCorruptThePosition) {
    std::mt19937 rng(77);
    static const std::string chars = "PNBRQKpnbrqkcC#.abcdefghABCDEFGH123456789xyz \n";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(chars.size()) - 1);
    std::uniform_int_distribution<int> length(0, 200);
    for (int round = 0; round < 150; ++round) {
        std::string tokens;
        const int n = length(rng);
        for (int i = 0; i < n; ++i) tokens += chars[pick(rng)];
        const std::string out = editor_output(tokens);
        ASSERT_TRUE(out.empty() || out == "ERROR, POSICION ILEGAL \n") << tokens;
        expect_sound_position(tokens);
        if (HasFatalFailure()) return;
    }
}
