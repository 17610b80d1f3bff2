// Score conventions, the search counters and flags shared by the search,
// the think driver and the thinking output.
#pragma once
#include <cstdint>

#include "board/board.h"
#include "board/types.h"

constexpr int MATE = 32000;
constexpr int MATE_BOUND = 31900;
constexpr unsigned POLL_MASK = 1023;   // the clock is read every 1024 nodes and quiescence nodes

// Node counters may run past 2^31 in a long search; they wrap without overflow.
inline void count_node(int& counter) { counter = static_cast<int>(static_cast<unsigned>(counter) + 1u); }

extern PER_THREAD int nodes;
extern PER_THREAD int qnodes;
extern PER_THREAD int seldepth;   // the deepest ply a node of this search has reached
inline void note_ply_reached() { seldepth = ply > seldepth ? ply : seldepth; }
extern PER_THREAD int null_tries, null_cutoffs;
extern PER_THREAD int search_aborted;
extern PER_THREAD uint8_t in_null_search;
extern PER_THREAD int iteration_depth;
extern PER_THREAD uint8_t first_root_move;
extern PER_THREAD unsigned poll_count;   // nodes and quiescence nodes since the search began

// Every node counts towards the next time test; 1 when it is due.
inline int poll_due() { return (++poll_count & POLL_MASK) == 0; }

void update_pv(int index);   // move_stack index, at the current ply

// A line at the root as row 0 of pv_table holds it, with its promotions.
struct RootLine {
    MovePair moves[MAX_PLY + 1];
    uint8_t promotions[MAX_PLY + 1];
};
void save_root_line(RootLine& line);
void load_root_line(const RootLine& line);
