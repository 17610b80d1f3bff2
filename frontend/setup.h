// Position set-up from FEN text and from the editor's tokens. Both need
// the key tables and the distance table, so new_game must have run once.
// A position is refused (message, then a new game) unless each side has one
// king and at most 16 men, no pawn stands on rank 1 or 8, the side not to
// move is not in check, the FEN board field has eight ranks of exactly
// eight squares and the side field after it is "w" or "b".
#pragma once
#include <string>

void setup_from_fen(const char* text);
void edit_position();
// The position of a FEN set up as setup_from_fen does it, but quietly and
// with the hash tables kept. 0 when the position is refused: the board then
// holds no playable position, and the caller must set up another one.
int place_fen_position(const char* text);

// 1 when the last set-up refused its position (and started a new game).
extern int setup_refused;

// Why the text is not a FEN record of the four fields or of all six
// (board, side to move w or b, castling rights, en-passant square, the two
// move counters), fields parted by blanks; nullptr when it is one. Whether
// the position is playable is the set-up's test.
const char* fen_fault(const std::string& record);
