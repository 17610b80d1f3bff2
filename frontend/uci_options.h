// The options of UCI mode: one table gives each option's name, kind,
// default and range, where its value lives and what a new value does.
#pragma once
#include "frontend/uci_text.h"

constexpr int DEFAULT_HASH_MIB = 32;   // exactly the table of 1,198,372 entries
constexpr int DEFAULT_MOVE_OVERHEAD_MS = 30;

extern int hash_mib;           // "Hash"
extern int ponder_allowed;     // "Ponder": the interface may send go ponder
extern int move_overhead_ms;   // "Move Overhead": kept back from every clock budget
extern int threads_option;     // "Threads": search threads, the main one included
extern int multipv_option;     // "MultiPV": principal variations a search finds

// Entries of a transposition table of `mib` MiB: floor(mib * 2^20 / 28).
int tt_entries_for(int mib);

// One "option name ..." line per option.
void print_uci_options();

// "setoption name N [value V]": the words after "setoption".
void uci_setoption(const Words& words, size_t first);
