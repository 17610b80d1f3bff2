// The position as text: a diagram for the console and its FEN record.
#pragma once

constexpr int FEN_BUFFER_SIZE = 100;   // the longest record and its terminator

// Eight ranks from rank 8 down, the files under them; White's men in upper
// case and Black's in lower case with the console's letters (P C A T D R).
void print_diagram();
// The six fields of the position's FEN record, the move number counted
// from the game record.
char* position_fen(char* buffer);   // buffer of FEN_BUFFER_SIZE
