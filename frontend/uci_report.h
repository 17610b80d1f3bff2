// The search's output in UCI mode: "info" lines for the root's lines, and
// the move the search chose, kept for "bestmove" (which only the front end
// prints, when the search may end).
#pragma once
#include <string>

#include "board/types.h"
#include "search/report.h"

extern SearchOutput uci_search_output;

// At the start of a "go": nothing reported yet; the time of the info lines
// counts from now.
void uci_report_start();

// After the search: the latest line with the final node count, unless
// the last info line showed just that.
void uci_report_end();

// The move the search chose (from 0 when none), and whether the side to
// move had no legal move.
Move uci_chosen_move();
int uci_no_legal_move();

// The reply expected after `best`, in UCI notation, or "" when none is known:
// the principal variation's second move, else the table's move.
std::string uci_ponder_move(const Move& best);
