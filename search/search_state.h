// Score conventions, the search counters and flags shared by the search,
// the think driver and the thinking output.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/types.h"

constexpr int MATE = 32000;
constexpr int MATE_BOUND = 31900;
// A mate score (beyond MATE_BOUND either way) as the moves to the mate from
// the root: N when the side to move mates in N, -N when it is mated in N.
inline int mate_in_moves(int score) {
    const int plies = MATE - 1 - (score > 0 ? score : -score);
    return score > 0 ? (plies + 1) / 2 : -((plies + 1) / 2);
}
constexpr unsigned POLL_MASK = 1023;   // the clock is read every 1024 nodes and quiescence nodes

// Node counters may run past 2^31 in a long search; they wrap without overflow.
inline void count_node(int& counter) { counter = static_cast<int>(static_cast<unsigned>(counter) + 1u); }

// The history journal's entry (search/history_journal.h).
struct HistoryJournalEntry {
    int index;   // into history_table
    int value;   // the value before the write (after a swap back, the later one)
};
constexpr int HISTORY_JOURNAL_SIZE = 4096;

// A line at the root as row 0 of pv_table holds it, with its promotions.
struct RootLine {
    MovePair moves[MAX_PLY + 1];
    uint8_t promotions[MAX_PLY + 1];
};

// The search record: what one thread's search keeps besides the position
// and the tree record (board/position.h, board/tree.h) and the
// evaluation's record (eval/scratch.h). Each thread has one, `search_state`.
struct alignas(64) SearchState {
    // The picker's sorted keys (search/ordering.h).
    uint64_t pick_keys[MOVE_STACK_SIZE];
    // A helper's best line at the root so far (its pv_table row 0 loses it
    // when the next root move's search begins).
    RootLine helper_line;
    int nodes;
    int qnodes;
    int seldepth;   // the deepest ply a node of this search has reached
    int null_tries, null_cutoffs;
    int search_aborted;
    uint8_t in_null_search;
    uint8_t first_root_move;
    int iteration_depth;
    unsigned poll_count;   // nodes and quiescence nodes since the search began
    int tt_probes, tt_hits, tt_stores;
    int thread_index;   // 0 on the main thread, 1.. on the helpers
    // The history journal (search/history_journal.h).
    int history_journal_length;
    int history_windows;       // windows open
    int* history_table_copy;   // the table when the journal filled up, else null
    HistoryJournalEntry history_journal[HISTORY_JOURNAL_SIZE];
};

extern PER_THREAD SearchState search_state;

inline void note_ply_reached() {
    search_state.seldepth = tree.ply > search_state.seldepth ? tree.ply : search_state.seldepth;
}

// Every node counts towards the next time test; 1 when it is due.
inline int poll_due() { return (++search_state.poll_count & POLL_MASK) == 0; }

void update_pv(int index);   // move_stack index, at the current ply

void save_root_line(RootLine& line);
void load_root_line(const RootLine& line);
