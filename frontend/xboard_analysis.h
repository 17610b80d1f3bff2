// xboard's analysis mode and the commands that go with it: "analyze" starts
// an endless search of the current position that prints thinking lines and
// plays nothing; a move, undo, new, setboard or remove changes the position
// and the analysis starts again there; "exit" leaves the mode. "." prints
// the search's status, "hint" a move for the side to move; both, "ping"
// and "bk" are answered while the analysis runs. "memory" and "cores" size
// the hash table and the search threads.
#pragma once

// "analyze" and "exit".
void start_analysis();
void stop_analysis();
int analysing();

// The loop calls it after every command that changes the game or the
// settings: the analysis (if it runs) starts again.
void analysis_position_changed();
// 1 while the analysis has a position that it has not searched yet.
int analysis_due();
// Searches the position until the input stops the search (or the search
// ends by itself), printing the lines as it goes.
void run_analysis();

// "." during the analysis: "stat01: time nodes ply mvleft mvtot mvname".
void print_analysis_status();
// "hint": "Hint: MOVE". In analysis mode the best move so far; in play the
// reply the engine expected to its last move, when the position is the one
// that move left, else the move of a short search. A move that is not
// legal in the current position is never given.
void print_hint(int during_search);
// "bk" while the analysis searches: the book's answer for the position
// analysed (the board is then the search's, not that position).
void print_analysed_book();
// After the engine's move: the reply its search expected, for "hint".
void note_engine_line();

// "memory N": the hash table of as many entries as UCI's Hash N; "cores N":
// the threads of the search.
void set_memory(long long mib);
void set_cores(long long cores);
