// Square names, the two move notations and the reading of a user's move.
#pragma once
#include "board/types.h"

char* square_name(int square, char* buffer);   // buffer of 3 chars
Square square_from_text(const char* text);    // upper-case "E2" -> 35, else 0
void print_move(int index);                    // move_stack index
int play_user_move(char* text);                // 1 when played
// Index of the move generated at the current ply from `from` to `to` (of a
// promotion, the one that makes `promotion`), or -1.
int find_generated_move(Square from, Square to, int promotion);
