// The history journal: each open window gives back the table of its start,
// nested windows and a journal past its capacity alike.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "search/history_journal.h"
#include "search/ordering.h"

namespace {

// Checks that swapping a window back shows the whole history table as it stood when the window was
// opened, and that swapping forward restores the newest values. An entry must be journaled before
// it is changed, since the journal is given only the index and has to find the old value in the
// table. Windows nest, the innermost closes first, and each test must close all it opens.
void write(int index, int value) {
    journal_history_write(index);
    tree.history_table[index] = value;
}

std::vector<int> table() { return std::vector<int>(tree.history_table, tree.history_table + HISTORY_TABLE_SIZE); }

// The window's start is seen between the swaps, the latest values after them.
void expect_start_seen(int start, const std::vector<int>& at_start) {
    const std::vector<int> latest = table();
    swap_history_back(start);
    EXPECT_EQ(table(), at_start);
    swap_history_forward(start);
    EXPECT_EQ(table(), latest);
}

class HistoryJournal : public ::testing::Test {
protected:
    void SetUp() override { std::memset(tree.history_table, 0, sizeof tree.history_table); }
    void TearDown() override {
        EXPECT_EQ(search_state.history_windows, 0);
        std::memset(tree.history_table, 0, sizeof tree.history_table);
    }
};

}   // namespace

TEST_F(HistoryJournal, NestedWindowsSeeTheirStart) {
    write(5, 1);   // no window open: nothing journaled
    EXPECT_EQ(search_state.history_journal_length, 0);
    const std::vector<int> at_outer = table();
    const int outer = open_history_window();
    write(5, 10);
    write(7, 20);
    const std::vector<int> at_inner = table();
    const int inner = open_history_window();
    write(5, 11);
    write(9, 30);
    write(5, 12);   // the same entry twice in one window
    // Entry 5 was 10 when this window opened and then became 11 and 12. Going back must end at 10,
    // not at the 11 saved by the second write.
    expect_start_seen(inner, at_inner);
    close_history_window();
    write(7, 21);
    // Entry 9 was written only in the inner window, yet it must return to 0 here: closing an inner
    // window may not drop what the outer one needs.
    expect_start_seen(outer, at_outer);
    EXPECT_EQ(tree.history_table[5], 12);
    EXPECT_EQ(tree.history_table[7], 21);
    EXPECT_EQ(tree.history_table[9], 30);
    close_history_window();
    EXPECT_EQ(search_state.history_journal_length, 0);
    write(9, 31);
    EXPECT_EQ(search_state.history_journal_length, 0);
}

TEST_F(HistoryJournal, PastItsCapacityTheWindowsStillSeeTheirStart) {
    tree.history_table[3] = 3;
    const std::vector<int> at_outer = table();
    const int outer = open_history_window();
    write(3, 4);
    const std::vector<int> at_inner = table();
    const int inner = open_history_window();
    // More writes than the journal holds. The indices repeat every 1000, so entry 3 is overwritten
    // too; it must read 4 at the inner start and 3 at the outer.
    for (int k = 0; k < HISTORY_JOURNAL_SIZE + 100; ++k) write(k % 1000, k);
    EXPECT_NE(search_state.history_table_copy, nullptr);
    // Once the journal has overflowed no further window may open until the outermost one is
    // closed.
    EXPECT_FALSE(history_window_may_open());
    expect_start_seen(inner, at_inner);
    close_history_window();
    write(3, -1);
    expect_start_seen(outer, at_outer);
    close_history_window();
    EXPECT_EQ(search_state.history_table_copy, nullptr);
    EXPECT_TRUE(history_window_may_open());
    EXPECT_EQ(search_state.history_journal_length, 0);
}
