// Why the console refuses a move that it has read: the common reasons
// (castling rights gone, a man between king and rook, castling out of,
// through or into check, a pinned man, a check left standing).
#pragma once

// Prints the reason as one line when the text names a castling that cannot
// be made or a move that leaves the mover's king attacked; nothing for
// other texts. The position is left as it is.
void print_illegal_reason(const char* text);
