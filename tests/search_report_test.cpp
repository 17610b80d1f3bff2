// The seams a front end plugs into: the think driver reports only through
// search_output, and the time test asks input_stops_search about input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board.h"
#include "frontend/setup.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/timing.h"
#include "tests/search_helpers.h"

namespace {

// What a recording front end was told, one entry per call, in order.
std::vector<std::string> calls;
int side_at_reply, side_at_announcements, reply_index;

void record_thinking(int depth, int) { calls.push_back("thinking " + std::to_string(depth)); }
void record_progress(int root_index) { calls.push_back("progress " + std::to_string(root_index)); }
void record_game_end(int mated) { calls.push_back(mated ? "mated" : "stalemate"); }
void record_reply(int index) {
    calls.push_back("reply");
    reply_index = index;
    side_at_reply = pos.side_to_move;
}
void record_statistics() { calls.push_back("statistics"); }
void record_iteration(int depth, int) { calls.push_back("iteration " + std::to_string(depth)); }
void record_announcements(int score) {
    calls.push_back("announcements " + std::to_string(score));
    side_at_announcements = pos.side_to_move;
}

constexpr int THINKING_FROM = 6;
constexpr SearchOutput RECORDER = {THINKING_FROM, record_thinking,   record_progress,      record_game_end,
                                   record_reply,  record_statistics, record_announcements, record_iteration};

int polls;
int stop_at_once(int) {
    ++polls;
    return SEARCH_STOP_AND_PLAY;
}

class SearchReport : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        saved_output_ = search_output;
        search_output = RECORDER;
        calls.clear();
    }
    void TearDown() override {
        search_output = saved_output_;
        SearchTest::TearDown();
    }
    // Thinks on the position to `depth`; nothing is printed by the driver itself.
    static std::string think_on(const char* fen, int depth) {
        setup_from_fen(fen);
        EXPECT_EQ(setup_refused, 0) << fen;
        PipedInput no_keys;
        CapturedOutput out;
        think(search_limits(depth, UNLIMITED_MOVE_TIME));
        return out.text();
    }

private:
    SearchOutput saved_output_;
};

TEST_F(SearchReport, ThinkReportsThroughTheHooksInOrder) {
    // the knight on e2 is pinned: only king moves are legal
    const std::string printed = think_on("4r2k/8/8/8/8/8/4N3/4K3 w - -", 6);
    EXPECT_EQ(printed, "");
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "progress 0");
    EXPECT_EQ(calls[calls.size() - 3], "reply");
    EXPECT_EQ(calls[calls.size() - 2], "statistics");
    EXPECT_EQ(calls.back(), "announcements " + std::to_string(think_score));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "thinking 6"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "thinking 5"), calls.end());   // none before iteration 6
    // every iteration's end, in order, each after its lines
    std::vector<std::string> ends;
    for (const std::string& c : calls)
        if (c.rfind("iteration ", 0) == 0) ends.push_back(c);
    EXPECT_EQ(ends, (std::vector<std::string>{"iteration 1", "iteration 2", "iteration 3", "iteration 4", "iteration 5",
                                              "iteration 6"}));
    EXPECT_LT(std::find(calls.begin(), calls.end(), "thinking 6"),
              std::find(calls.begin(), calls.end(), "iteration 6"));
    // the reply is told before the move is made, the announcements after
    EXPECT_EQ(side_at_reply, WHITE);
    EXPECT_EQ(side_at_announcements, BLACK);
    EXPECT_EQ(tree.move_stack[reply_index].from, think_move.from);
    EXPECT_EQ(tree.move_stack[reply_index].to, think_move.to);
}

TEST_F(SearchReport, NoLegalMoveIsReportedAsTheGameEnd) {
    const struct {
        const char* fen;
        const char* call;
    } cases[] = {
        {"7k/6Q1/6K1/8/8/8/8/8 b - -", "mated"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - -", "stalemate"},
    };
    for (const auto& c : cases) {
        calls.clear();
        EXPECT_EQ(think_on(c.fen, 4), "") << c.fen;
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.fen;
    }
}

TEST_F(SearchReport, TheTimeTestAsksTheInputHook) {
    input_stops_search = stop_at_once;
    polls = 0;
    think_on("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 64);
    EXPECT_GE(polls, 1);
    EXPECT_EQ(search_state.iteration_depth, 2);    // iteration 1 is completed, 2 does not start
    EXPECT_EQ(calls[calls.size() - 3], "reply");   // and the move is played
}

}   // namespace
