// Square names, the two move notations and the reading of a user's move.
#pragma once
#include "board/types.h"

char* square_name(int square, char* buffer);   // buffer of 3 chars
Square square_from_text(const char* text);    // upper-case "E2" -> 35, else 0
void print_move(int index);                    // move_stack index
int play_user_move(char* text);                // 1 when played
// Makes the move generated at ply 0 in slot `index` for the side to move;
// refuses it with the king message (0) when it leaves the mover's king
// attacked, 1 when it stands.
int play_generated_move(int index);
