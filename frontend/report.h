// The search's output at the console and under the xboard protocol: two
// sets of printers for search_output (search/report.h). The console's is
// in force from the start; protocol_enter puts in the protocol's.
#pragma once
#include "search/report.h"

// The thinking line, the progress line, the reply, the statistics and the
// announcements in Spanish.
extern const SearchOutput console_search_output;
// The thinking lines in the protocol's four numbers, the "move" line and
// the stalemate result.
extern const SearchOutput protocol_search_output;

void print_console_thinking(int depth, int score);
void print_protocol_thinking(int depth, int score);
