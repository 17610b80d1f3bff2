// The history journal: a node that searches its hash move before it
// generates its moves gives the generator the history values of the time
// it was entered. While such a node's window is open, every write to the
// history table is journaled with the value it replaces; the node swaps the
// values of its window back for its generator and forward again after it.
#pragma once
#include "board/types.h"
#include "search/ordering.h"
#include "search/search_state.h"

// The journal never drops an entry. A window stays open while its node's
// hash move is searched, a subtree of at most five plies but for its
// extensions, and only its nodes of depth 4 or more write (at bench depth 9
// the journal holds at most 57 entries when such a node generates). No bound
// follows from the search's rules, though (a line of checks keeps the
// depth), so past the capacity the journal stops and keeps a copy of the
// whole table instead: the values of a window's start are then that copy
// with the window's entries undone. No window opens while the copy is kept;
// the outermost window's close ends the journal and drops the copy.
// The journal's entries and counts are fields of the search record
// (search/search_state.h).

void journal_history_write_past_open_window(int index);

// Before history_table[index] is written.
inline void journal_history_write(int index) {
    if (search_state.history_windows != 0) journal_history_write_past_open_window(index);
}

inline bool history_window_may_open() { return search_state.history_table_copy == nullptr; }
// A window opens: its start, for the swaps below.
inline int open_history_window() {
    ++search_state.history_windows;
    return search_state.history_journal_length;
}
void close_history_window();

// The table as it was at the window's start, until the swap forward puts
// the later values back.
void swap_history_back(int start);
void swap_history_forward(int start);
