// Score conventions, the search counters and flags shared by the search,
// the think driver and the thinking output; the time test.
#pragma once
#include <cstdint>
#include "board/types.h"

constexpr int MATE = 32000;
constexpr int MATE_BOUND = 31900;
constexpr unsigned POLL_MASK = 1023;   // the clock is read every 1024 nodes and quiescence nodes

// What a look at the input (or the clock) asks of the running search. A
// stop to play waits until iteration 1 is complete; a discard ends at once.
constexpr int SEARCH_GOES_ON = 0;
constexpr int SEARCH_STOP_AND_PLAY = 1;
constexpr int SEARCH_STOP_AND_DISCARD = 2;

// Node counters may run past 2^31 in a long search; they wrap without overflow.
inline void count_node(int& counter) { counter = static_cast<int>(static_cast<unsigned>(counter) + 1u); }

extern int nodes;
extern int qnodes;
extern int null_tries, null_cutoffs;
extern int search_aborted;
extern uint8_t in_null_search;
extern int iteration_depth;
extern uint8_t first_root_move;
extern int search_start_ms;
extern int deadline_ms;
extern int stop_request;       // the strongest request of this search so far
extern unsigned poll_count;    // nodes and quiescence nodes since the search began
// The protocol front end's look at the lines that arrived during a search;
// null where the search reads no such input (the console polls its keys).
extern int (*search_input_poll)();

// Every node counts towards the next poll; 1 when it is due.
inline int poll_due() { return (++poll_count & POLL_MASK) == 0; }

void update_pv(int index);            // move_stack index, at the current ply
int time_test(int with_key_poll);     // 1: stop now
