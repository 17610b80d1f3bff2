// Standard algebraic notation of a move, as PGN and the move list write it.
#pragma once

constexpr int SAN_BUFFER_SIZE = 12;   // "Qh4xe1=Q+" and longer forms fit

// The move generated at the current ply in move_stack slot `index`, for the
// side to move, in SAN: "e4", "Nbd7", "R1e2", "exd6", "O-O", "e8=Q+",
// "Qh5#". The other moves of that ply tell whether a file or a rank must
// tell two men apart; the move is made and taken back to read a check or a
// mate.
char* san_text(int index, char* buffer);
