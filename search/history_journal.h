// The history journal: a node that searches its hash move before it
// generates its moves gives the generator the history values of the time
// it was entered. While such a node's window is open, every write to the
// history table is journaled with the value it replaces; the node swaps the
// values of its window back for its generator and forward again after it.
#pragma once
#include "board/types.h"
#include "search/ordering.h"

struct HistoryJournalEntry {
    int index;   // into history_table
    int value;   // the value before the write (after a swap back, the later one)
};

// The journal never drops an entry. A window stays open while its node's
// hash move is searched, a subtree of at most five plies but for its
// extensions, and only its nodes of depth 4 or more write (at bench depth 9
// the journal holds at most 57 entries when such a node generates). No bound
// follows from the search's rules, though (a line of checks keeps the
// depth), so past the capacity the journal stops and keeps a copy of the
// whole table instead: the values of a window's start are then that copy
// with the window's entries undone. No window opens while the copy is kept;
// the outermost window's close ends the journal and drops the copy.
constexpr int HISTORY_JOURNAL_SIZE = 4096;
extern PER_THREAD HistoryJournalEntry history_journal[HISTORY_JOURNAL_SIZE];
extern PER_THREAD int history_journal_length;
extern PER_THREAD int history_windows;       // windows open
extern PER_THREAD int* history_table_copy;   // the table when the journal filled up, else null

void journal_history_write_past_open_window(int index);

// Before history_table[index] is written.
inline void journal_history_write(int index) {
    if (history_windows != 0) journal_history_write_past_open_window(index);
}

inline bool history_window_may_open() { return history_table_copy == nullptr; }
// A window opens: its start, for the swaps below.
inline int open_history_window() {
    ++history_windows;
    return history_journal_length;
}
void close_history_window();

// The table as it was at the window's start, until the swap forward puts
// the later values back.
void swap_history_back(int start);
void swap_history_forward(int start);
