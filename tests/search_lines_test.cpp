// Several lines at the root (search/multipv.h) and the printed line
// completed from the transposition table (search/pv_completion.h): what no
// interface shows by itself.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "frontend/setup.h"
#include "frontend/uci_options.h"
#include "frontend/xboard_analysis.h"
#include "search/multipv.h"
#include "search/ordering.h"
#include "search/pv_completion.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/tt.h"
#include "tests/search_helpers.h"

namespace {

// Runs real searches on set positions and reads the results from the globals they leave: the root
// lines, the chosen move, its score and the node counts. Handlers that do nothing take the place
// of the search output, so the searches print nothing, and the fixture puts the former output
// back. Completing a line must not disturb the position or the root's move list, so these are
// copied first and compared afterwards. The last test checks the table size that a memory setting
// gives.
void quiet(int, int) {}
void quiet_of(int) {}
void quiet_none() {}
constexpr SearchOutput SILENT = {1, quiet, quiet_of, quiet_of, quiet_of, quiet_none, quiet_of, quiet};

class Lines : public ::testing::Test {
protected:
    void SetUp() override {
        new_game();
        kept_ = search_output;
        search_output = SILENT;
    }
    void TearDown() override {
        search_output = kept_;
        tree.ply = 0;
    }
    // With no time limit the depth alone ends the search, so the results do not depend on the
    // machine's speed.
    static void search(const char* fen, int depth, int lines) {
        setup_from_fen(fen);
        SearchLimits l = search_limits(depth, UNLIMITED_MOVE_TIME);
        l.lines = lines;
        search_position(l);
    }
    SearchOutput kept_;
};

TEST_F(Lines, TheLinesOfASearchBestFirstWithTheMovePlayedFirst) {
    search("r1b1kb1r/3q1ppp/pBp1pn2/8/Np3P2/5B2/PPP3PP/R2Q1RK1 w kq - 0 1", 5, 4);
    ASSERT_EQ(root_line_count, 4);
    EXPECT_EQ(root_line(0).move.from, think_move.from);
    EXPECT_EQ(root_line(0).move.to, think_move.to);
    EXPECT_EQ(root_line(0).score, think_score);
    for (int k = 0; k < 4; ++k) {
        const ScoredLine& r = root_line(k);
        EXPECT_EQ(r.depth, 5) << k;
        EXPECT_EQ(r.line.moves[0].from, r.move.from) << k;
        EXPECT_EQ(r.line.moves[0].to, r.move.to) << k;
        if (k > 0) {
            EXPECT_GE(root_line(k - 1).score, r.score) << k;
        }
        // No two lines may start with the same move. Comparing the squares is enough, as white has
        // no promotion in this position.
        for (int i = 0; i < k; ++i) {
            EXPECT_FALSE(root_line(i).move.from == r.move.from && root_line(i).move.to == r.move.to) << k;
        }
    }
}

TEST_F(Lines, OneLineIsThePlainSearch) {
    const char* fen = "2br2k1/2q3rn/p2NppQ1/2p1P3/Pp5R/4P3/1P3PPP/3R2K1 w - - 0 1";
    search(fen, 6, 1);
    const int plain_nodes = search_state.nodes, plain_qnodes = search_state.qnodes, plain_score = think_score;
    const Move plain_move = think_move;
    // The first search's lines are wiped so that they cannot steer the second, which must match it
    // to the node.
    std::memset(tree.pv_table, 0, sizeof tree.pv_table);
    search(fen, 6, 1);
    EXPECT_EQ(root_line_count, 1);
    EXPECT_EQ(search_state.nodes, plain_nodes);
    EXPECT_EQ(search_state.qnodes, plain_qnodes);
    EXPECT_EQ(think_score, plain_score);
    EXPECT_EQ(think_move.to, plain_move.to);
}

TEST_F(Lines, NoMoreLinesThanLegalMoves) {
    // The king in the corner has three moves, a2, b1 and b2, so 256 requested lines shrink to 3.
    // In the next position taking the rook is the only way out of check.
    search("7k/8/8/8/8/8/8/K7 w - - 0 1", 4, 256);
    EXPECT_EQ(root_line_count, 3);
    search("7k/8/8/8/8/8/r7/K1q5 w - - 0 1", 6, 5);   // one legal move
    EXPECT_EQ(root_line_count, 1);
}

TEST_F(Lines, CompletionLeavesTheBoardAndTheRootListAsTheyWere) {
    setup_from_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    search_position(search_limits(6, UNLIMITED_MOVE_TIME));
    const HashKey key = pos.position_key;
    const int history = pos.history_count;
    int32_t cells[BOARD_CELLS];
    std::memcpy(cells, pos.board, sizeof cells);
    // The root's moves end where ply 1 begins. Only that stretch has to survive; the stack above
    // it is free for the completion's own use.
    const int list_end = tree.ply_start[1];
    Move list[256];
    std::memcpy(list, tree.move_stack, sizeof(Move) * static_cast<size_t>(list_end));
    const FullLine full = complete_line(root_line(0).line, 12);
    // The search to depth 6 should supply six moves or more; 12 is the limit passed in.
    EXPECT_GE(full.length, 6);
    EXPECT_LE(full.length, 12);
    EXPECT_EQ(pos.position_key, key);
    EXPECT_EQ(pos.history_count, history);
    EXPECT_EQ(std::memcmp(cells, pos.board, sizeof cells), 0);
    EXPECT_EQ(tree.ply_start[1], list_end);
    EXPECT_EQ(std::memcmp(list, tree.move_stack, sizeof(Move) * static_cast<size_t>(list_end)), 0);
    EXPECT_EQ(full.moves[0].from, root_line(0).move.from);
}

// A line of moves without promotions.
RootLine line_of(std::initializer_list<MovePair> moves) {
    // Cells after the last move stay zero, and nothing else marks the end of the line. An empty
    // list therefore gives a line without moves.
    RootLine line{};
    int i = 0;
    for (const MovePair& m : moves) line.moves[i++] = m;
    return line;
}

// Makes the generated move from `from` to `to`.
void play(int from, int to) {
    generate_moves();
    // Each made move goes one ply deeper, so only the current ply's stretch of the stack is looked
    // through.
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i)
        if (tree.move_stack[i].from == from && tree.move_stack[i].to == to) {
            make_move(i);
            return;
        }
    FAIL() << from << "-" << to;
}

TEST_F(Lines, CompletionStopsAtAnIllegalMoveAndAtARepetition) {
    setup_from_fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    // after Ra8+ the king may not stay on the eighth rank: the line ends there
    EXPECT_EQ(complete_line(line_of({{A1, A8}, {E8, D8}}), 10).length, 1);
    // the table's moves walk the rook and the king out and back
    const int shuffle[][2] = {{A1, A2}, {E8, D8}, {A2, A1}, {D8, E8}};
    for (const auto& m : shuffle) {
        // The entry belongs to the position on the board, so it has to be stored before the move
        // is made.
        tt_store(0, -1, 1, 1, MovePair{m[0], m[1]});
        play(m[0], m[1]);
    }
    // The four moves are taken back so that the completion starts from the first position, with
    // only the table to lead it.
    for (int i = 0; i < 4; ++i) unmake_move();
    tree.ply = 0;
    const FullLine from_table = complete_line(line_of({}), 10);
    EXPECT_EQ(from_table.length, 3);   // the fourth move would repeat the position of the game
    // the search's own line is kept whole, repetition or not
    EXPECT_EQ(complete_line(line_of({{A1, A2}, {E8, D8}, {A2, A1}, {D8, E8}}), 4).length, 4);
    // no line and nothing in the table: nothing
    clear_tables();
    EXPECT_EQ(complete_line(line_of({}), 5).length, 0);
}

TEST(XboardSizes, MemoryGivesTheEntriesOfTheSameHash) {
    new_game();
    set_memory(16);
    EXPECT_EQ(tt_entry_count, tt_entries_for(16));
    // A size of 0 is treated as 1, so the table is never left without entries.
    set_memory(0);
    EXPECT_EQ(tt_entry_count, tt_entries_for(1));
    // The table is shared by the whole program, so the default size is set again for the tests
    // that follow.
    set_memory(DEFAULT_HASH_MIB);
    EXPECT_EQ(tt_entry_count, tt_entries_for(DEFAULT_HASH_MIB));
    EXPECT_EQ(tt_entry_count, TT_ENTRY_COUNT);
}

}   // namespace
