// The search tests' fixture and helpers: the set-up of a position for
// direct calls of search and quiesce, the state the other tests expect
// after one, captured standard output and a standard input fed from a pipe
// (positions and moves: tests/board_fixture.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "frontend/input.h"
#include "frontend/setup.h"
#include "search/limits.h"
#include "search/search_state.h"
#include "search/timing.h"
#include "tests/board_fixture.h"

// An input poll that never asks a search to stop.
inline int never_stops(int) { return SEARCH_GOES_ON; }

// Before each test a new game; after it the settings and the search state
// that the other tests start from: the console's input poll, no depth
// limit, not in protocol mode, ply 0, no null-move search open, no history.
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override { new_game(); }
    void TearDown() override {
        input_stops_search = console_stops_search;
        stop_request = SEARCH_GOES_ON;
        protocol_mode = 0;
        active_limits.depth = DEFAULT_MAX_DEPTH;
        tree.ply = 0;
        search_state.in_null_search = 0;
        tree.history_max = 0;
    }

    // The state of a search that neither the clock nor the input stops,
    // reached by calling search or quiesce directly: no time limit, an input
    // poll that never stops, no stop requested, nothing searched yet, the
    // node in iteration 4 and not in the first root move's subtree, no hash
    // move.
    static void quiet_search() {
        input_stops_search = never_stops;
        stop_request = SEARCH_GOES_ON;
        active_limits = search_limits(DEFAULT_MAX_DEPTH, UNLIMITED_MOVE_TIME);
        search_start_ms = clock_ms();
        deadline_ms = search_start_ms + active_limits.time.budget_ms;
        search_state.search_aborted = 0;
        search_state.in_null_search = 0;
        search_state.first_root_move = 0;
        search_state.iteration_depth = 4;
        search_state.nodes = search_state.qnodes = 0;
        search_state.null_tries = search_state.null_cutoffs = 0;
        search_state.tt_probes = search_state.tt_hits = search_state.tt_stores = 0;
        tree.hash_move = {0, 0};
    }

    // Sets up `fen`, which must be accepted, for such a search, with the
    // node at `at_ply` (its moves generated from the bottom of the stack).
    static void position(const char* fen, int at_ply = 0) {
        setup_from_fen(fen);
        ASSERT_EQ(setup_refused, 0) << fen;
        quiet_search();
        tree.ply = at_ply;
        tree.ply_start[at_ply] = 0;
    }

    // Generates the moves of the side to move and makes from -> to, which
    // must be among them, one ply deeper in the search's line; answers the
    // move made.
    static Move play(Square from, Square to) {
        generate_moves();
        const int i = find_move(from, to);
        EXPECT_GE(i, 0) << from << "-" << to;
        if (i < 0) return Move{};
        const Move m = tree.move_stack[i];
        make_move(i);
        return m;
    }
    // The same as a move of the game: the ply stays.
    static void play_in_game(Square from, Square to) {
        generate_moves();
        const int i = find_move(from, to);
        ASSERT_GE(i, 0) << from << "-" << to;
        play_move(i);
    }
};

// Collects what is written to standard output while it lives.
class CapturedOutput {
public:
    CapturedOutput() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(STDOUT_FILENO);
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedOutput() { restore(); }
    std::string text() {
        restore();
        std::string s;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) s += static_cast<char>(c);
        return s;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Standard input reads from a pipe while it lives; `feed` writes to it and
// `close_writer` makes it reach its end.
class PipedInput {
public:
    PipedInput() {
        int ends[2];
        if (pipe(ends) != 0) return;
        reader_ = ends[0];
        writer_ = ends[1];
        saved_ = dup(STDIN_FILENO);
        dup2(reader_, STDIN_FILENO);
        clearerr(stdin);
    }
    ~PipedInput() {
        close_writer();
        while (std::getc(stdin) != EOF) {   // leave nothing of the pipe in the stream
        }
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        close(reader_);
        clearerr(stdin);
    }
    void feed(const char* text) {
        if (write(writer_, text, std::char_traits<char>::length(text)) < 0) return;
    }
    void close_writer() {
        if (writer_ >= 0) close(writer_);
        writer_ = -1;
    }

private:
    int reader_ = -1, writer_ = -1, saved_ = -1;
};
