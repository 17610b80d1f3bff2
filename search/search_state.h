// Score conventions, the search counters and flags shared by the search,
// the think driver and the thinking output.
#pragma once
#include <cstdint>
#include "board/board.h"
#include "board/types.h"

constexpr int MATE = 32000;
constexpr int MATE_BOUND = 31900;
constexpr int POLL_MASK = 8191;   // the clock is read every 8192 nodes

// Node counters may run past 2^31 in a long search; they wrap without overflow.
inline void count_node(int& counter) { counter = static_cast<int>(static_cast<unsigned>(counter) + 1u); }

extern int nodes;
extern int qnodes;
extern int seldepth;   // the deepest ply a node of this search has reached
inline void note_ply_reached() { seldepth = ply > seldepth ? ply : seldepth; }
extern int null_tries, null_cutoffs;
extern int search_aborted;
extern uint8_t in_null_search;
extern int iteration_depth;
extern uint8_t first_root_move;

void update_pv(int index);            // move_stack index, at the current ply
