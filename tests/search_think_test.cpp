#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "frontend/input.h"
#include "frontend/report.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

class Think : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        use_protocol(false);
    }
    void TearDown() override {
        use_protocol(false);
        SearchTest::TearDown();
    }
    // The protocol's mode and printers, or the console's.
    static void use_protocol(bool on) {
        protocol_mode = on;
        search_output = on ? protocol_search_output : console_search_output;
    }
    // Sets the position up and thinks as the console's GO does, with no
    // input waiting; answers what was printed.
    static std::string think_on(const char* fen, int depth = 64, int budget = UNLIMITED_MOVE_TIME) {
        setup_from_fen(fen);
        EXPECT_EQ(setup_refused, 0) << fen;
        PipedInput no_keys;
        CapturedOutput out;
        think(search_limits(depth, budget));
        return out.text();
    }
    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    static bool ends_with(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // The side that has just moved did not leave its king attacked.
    static bool last_move_legal() {
        const int king = pos.side_to_move == WHITE ? pos.black_king_square : pos.white_king_square;
        return !square_attacked(king, pos.side_to_move);
    }
};

// One legal move only (Kf1): the knight is pinned, the queen covers d1, d2 and f2,
// and the best-ordered move, the knight's capture of the queen, is illegal.
constexpr const char* ONE_REPLY = "4r2k/8/8/8/3q4/8/4N3/4K3 w - -";

TEST_F(Think, MateInOneIsPlayedAndAnnounced) {
    const std::string text = think_on("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -");
    EXPECT_EQ(think_score, 31998);
    EXPECT_EQ(search_state.iteration_depth, 2);   // found by iteration 2, and iterating stops there
    EXPECT_EQ(think_move.from, H5);
    EXPECT_EQ(think_move.to, F7);
    EXPECT_TRUE(contains(text, "Mi jugada: Dh5xf7                           \n \n H-Almacenadas = ")) << text;
    EXPECT_TRUE(ends_with(text, " NEGRAS JUEGAN  \n\n\n blancas ganan JAQUE MATE   \n")) << text;
    EXPECT_EQ(pos.history_count, 1);
    EXPECT_EQ(tree.ply, 0);
}

TEST_F(Think, BlackMatesInOne) {
    const std::string mate = think_on("3r2k1/8/8/8/8/8/5PPP/6K1 b - -");
    EXPECT_EQ(think_score, 31998);
    EXPECT_TRUE(ends_with(mate, " BLANCAS JUEGAN \n\n\n negras ganan JAQUE MATE   \n")) << mate;
}

TEST_F(Think, MateInTwoIsAnnouncedAsMateInOneMore) {
    const std::string text = think_on("6k1/8/8/8/8/8/R7/1R4K1 w - -");
    EXPECT_EQ(think_score, 31996);
    EXPECT_TRUE(ends_with(text, "\n MATE en 1  \n")) << text;
}

TEST_F(Think, GameEndReports) {
    struct Case {
        const char* fen;
        int protocol;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"k7/8/1Q6/8/8/8/8/7K b - -", 0, "\n TABLAS AHOGADO!!...\n"},
        {"k7/8/1Q6/8/8/8/8/7K b - -", 1, "1/2-1/2 {Stalemate}\n"},
        {"k7/1Q6/1K6/8/8/8/8/8 b - -", 0, "\n MATE!!...\n"},
        {"k7/1Q6/1K6/8/8/8/8/8 b - -", 1, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fen << " protocol " << c.protocol);
        use_protocol(c.protocol);
        EXPECT_EQ(think_on(c.fen), c.expected);
        EXPECT_EQ(pos.history_count, 0);
        EXPECT_EQ(pos.side_to_move, BLACK);
    }
}

TEST_F(Think, SingleReplyStopsAfterDepthFive) {
    think_on(ONE_REPLY);
    EXPECT_EQ(search_state.iteration_depth, 5);
    EXPECT_EQ(think_move.from, E1);
    EXPECT_EQ(think_move.to, F1);
}

TEST_F(Think, NoSearchStillPlaysTheFirstLegalMove) {
    struct Case {
        int depth, budget;
    };
    const Case cases[] = {{0, UNLIMITED_MOVE_TIME}, {-3, UNLIMITED_MOVE_TIME}, {64, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max_depth " << c.depth << " budget " << c.budget);
        const std::string text = think_on(ONE_REPLY, c.depth, c.budget);
        EXPECT_EQ(pos.history_count, 1);
        EXPECT_EQ(pos.board[F1], KING);
        EXPECT_EQ(search_state.nodes, 0);
        EXPECT_TRUE(contains(text, "Mi jugada: Re1-f1")) << text;
        EXPECT_FALSE(contains(text, " Crono = ")) << text;
    }
}

int answer_of_the_input;
int fake_input_poll(int) { return answer_of_the_input; }

// Input that asks to stop from the very first poll: a request to play
// still gets iteration 1 completed and a legal move; a discard plays none.
TEST_F(Think, InputWaitingFromTheStart) {
    const char* fens[] = {
        "4r2k/8/8/8/3q4/8/4N2P/4K3 w - -",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    };
    for (const char* fen : fens) {
        for (int answer : {SEARCH_STOP_AND_PLAY, SEARCH_STOP_AND_DISCARD}) {
            SCOPED_TRACE(testing::Message() << fen << " answer " << answer);
            setup_from_fen(fen);
            use_protocol(true);
            answer_of_the_input = answer;
            input_stops_search = fake_input_poll;
            CapturedOutput out;
            think(search_limits(DEFAULT_MAX_DEPTH, UNLIMITED_MOVE_TIME));
            input_stops_search = console_stops_search;
            const std::string text = out.text();
            if (answer == SEARCH_STOP_AND_DISCARD) {
                EXPECT_EQ(pos.history_count, 0);
                EXPECT_EQ(text, "");
                continue;
            }
            EXPECT_EQ(search_state.iteration_depth, 2);   // iteration 1 ran to its end, 2 did not start
            ASSERT_EQ(pos.history_count, 1);
            EXPECT_TRUE(last_move_legal());
            EXPECT_TRUE(std::regex_match(text, std::regex("move [a-h][1-8][a-h][1-8]  \n"))) << text;
        }
    }
}

TEST_F(Think, ThinkingLinesFromDepthSix) {
    const std::string text = think_on("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 7);
    EXPECT_FALSE(contains(text, "\r 5)  "));
    EXPECT_TRUE(contains(text, "\r 6)  ")) << text;
    EXPECT_TRUE(contains(text, "\r 7)  ")) << text;
    EXPECT_TRUE(contains(text, " Ply ( 7)  Analizando..(1) ")) << text;
    use_protocol(true);
    const std::string protocol = think_on("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 7);
    EXPECT_TRUE(
        std::regex_search(protocol, std::regex("(^|\n)6 -?[0-9]+ [0-9]+ [0-9]+    ([a-h][1-8]-[a-h][1-8] )+\n")))
        << protocol;
    EXPECT_FALSE(contains(protocol, "Analizando"));
    EXPECT_TRUE(std::regex_search(protocol, std::regex("\nmove [a-h][1-8][a-h][1-8]  \n$"))) << protocol;
}

TEST_F(Think, ConsoleStatistics) {
    const std::string text = think_on("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 5);
    const std::regex stats(
        "Mi jugada: [PCATDR][a-h][1-8][-x][a-h][1-8] {27}\n \n"
        " H-Almacenadas = +[0-9]+, H-probadas = +[0-9]+,   H-exito = +[0-9]+\n"
        " nodos = ([0-9]+), q-nodos = ([0-9]+)   total nodos = ([0-9]+) \n"
        " Evaluaciones cortas = [0-9]+,  Evaluaciones completas = [0-9]+\n"
        " nulos probados = [0-9]+, nulos exitos = [0-9]+  \n"
        " NEGRAS JUEGAN  \n\n$");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, stats)) << text;
    EXPECT_EQ(std::stol(m[1]) + std::stol(m[2]), std::stol(m[3]));
    EXPECT_EQ(std::stol(m[1]), search_state.nodes);
    test_suite_active = 1;   // no banner after the move
    const std::string suite = think_on("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", 5);
    EXPECT_TRUE(ends_with(suite, " nulos exitos = " + std::to_string(search_state.null_cutoffs) + "  \n")) << suite;
}

TEST_F(Think, IterationStartRules) {
    // black has just taken a queen on d1 (Qd8xd1+) and white can take back
    setup_from_fen("3qk3/8/8/8/8/8/8/3QK3 b - -");
    generate_moves();
    const int capture = find_move(D8, D1);
    ASSERT_GE(capture, 0);
    play_move(capture);
    generate_moves();
    const int retake = find_move(E1, D1);
    ASSERT_GE(retake, 0);
    tree.move_stack[0] = tree.move_stack[retake];   // the best root move, in slot 0
    active_limits = search_limits(DEFAULT_MAX_DEPTH, 10000);
    struct Case {
        int depth, elapsed, flag, stops;
    };
    // clang-format off
    const Case cases[] = {
        {3, 5999, 1, 0},
        {3, 6000, 1, 1},   // no iteration starts after 60 % of the budget
        {7, 5000, 1, 0},
        {8, 1249, 1, 0},
        {8, 1250, 1, 1},   // the recapture: not past 1/8 of the budget
        {12, 1250, 1, 1},
        {8, 5000, 0, 0},   // the best move has changed since iteration 3
    };
    // clang-format on
    for (const Case& c : cases) {
        search_state.iteration_depth = c.depth;
        EXPECT_EQ(iteration_stops(c.elapsed, c.flag), c.stops)
            << "iteration " << c.depth << " after " << c.elapsed << " ms, flag " << c.flag;
    }
    search_state.iteration_depth = 8;
    tree.move_stack[0].captured = ROOK;   // a different kind of piece
    EXPECT_EQ(iteration_stops(5000, 1), 0);
    pos.history_count = 0;   // no earlier move at all
    tree.move_stack[0].captured = QUEEN;
    EXPECT_EQ(iteration_stops(5000, 1), 0);
}

TEST_F(Think, FullGameRecordGetsNoMove) {
    // the engine's move would be one more than a game may hold, and its
    // search lines would run past the end of the history
    for (int used : {HISTORY_SIZE - 2, MAX_GAME_PLIES, MAX_GAME_PLIES - 1}) {
        SCOPED_TRACE(used);
        setup_from_fen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
        pos.history_count = used;   // records of moves that left no trace on the board
        PipedInput no_keys;
        CapturedOutput out;
        think(search_limits(3, DEFAULT_MOVE_TIME));
        const std::string text = out.text();
        if (used >= MAX_GAME_PLIES) {
            EXPECT_EQ(text, "");
            EXPECT_EQ(pos.history_count, used);
        } else {
            EXPECT_TRUE(contains(text, "Mi jugada: ")) << text;
            EXPECT_EQ(pos.history_count, MAX_GAME_PLIES);
        }
    }
}

}   // namespace
