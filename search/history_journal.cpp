#include "search/history_journal.h"

#include <algorithm>
#include <cstring>

#include "search/threads.h"

namespace {

// A copy of each thread's table for a journal that filled up: outside the
// per-thread storage, so that its pages are taken only if one is ever
// written, and no search allocates.
int history_table_copies[MAX_SEARCH_THREADS][HISTORY_TABLE_SIZE];

}   // namespace

void journal_history_write_past_open_window(int index) {
    if (search_state.history_table_copy != nullptr) return;   // the copy holds what the windows need
    if (search_state.history_journal_length == HISTORY_JOURNAL_SIZE) {
        search_state.history_table_copy = history_table_copies[search_state.thread_index];
        std::memcpy(search_state.history_table_copy, tree.history_table, sizeof tree.history_table);
        return;
    }
    search_state.history_journal[search_state.history_journal_length++] =
        HistoryJournalEntry{index, tree.history_table[index]};
}

void close_history_window() {
    if (--search_state.history_windows != 0) return;
    search_state.history_journal_length = 0;
    search_state.history_table_copy = nullptr;
}

namespace {

void swap_entry(HistoryJournalEntry& e) { std::swap(tree.history_table[e.index], e.value); }

void swap_with_copy() {
    std::swap_ranges(tree.history_table, tree.history_table + HISTORY_TABLE_SIZE, search_state.history_table_copy);
}

}   // namespace

void swap_history_back(int start) {
    if (search_state.history_table_copy != nullptr) swap_with_copy();
    for (int k = search_state.history_journal_length; k-- > start;) swap_entry(search_state.history_journal[k]);
}

void swap_history_forward(int start) {
    for (int k = start; k < search_state.history_journal_length; ++k) swap_entry(search_state.history_journal[k]);
    if (search_state.history_table_copy != nullptr) swap_with_copy();
}
