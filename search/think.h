// The think driver: iterative deepening at the root, plays the engine's move.
#pragma once
#include "board/types.h"
#include "search/limits.h"

// Searches the side to move's position within the limits and chooses a
// move, which the front end's reply_line hook reports; think_move and
// think_score tell it to the caller. The move is not played.
void search_position(const SearchLimits& limits);
// search_position, then the move chosen is played and the announcements
// hook reports the new position: the engine's turn at the console and
// under the xboard protocol.
void think(const SearchLimits& limits);
// A helper thread's search of the root its thread has taken up: iterations
// until the main thread tells it to stop; it plays and prints nothing.
void helper_think();

// What the last search decided: its best score and the move it chose
// (from 0 when it chose none: no legal move, mated, or discarded).
extern int think_score;
extern Move think_move;
// 1 when the last search took its move from the opening book, at once.
extern int think_from_book;
