// The position of UCI mode: a base (the start position or a FEN) and the
// moves played from it, as the last "position" command gave them. A bad
// FEN leaves the position as it was; a bad move ends the list before it.
#pragma once
#include <string>

#include "frontend/uci_text.h"

// The start position with no moves and fresh hash tables and ordering
// state, as in a program just started (ucinewgame, and entering the mode).
void uci_new_game();

// "position startpos|fen F [moves m1 m2 ...]": the words after "position".
void uci_position(const Words& words, size_t first);

// The legal move of the side to move that the UCI text names, as a
// move_stack index at ply 0 (generated there), or -1.
int find_uci_move(const std::string& text);
