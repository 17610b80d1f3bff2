// The full pseudo-legal move generator with ordering scores.
#pragma once

void generate_moves();
// With the side to move in check: the list generate_moves writes less the
// moves drop_moves_left_in_check would mark, in the same order and with the
// same scores.
void generate_evasions();

// The hash move alone as this ply's list, with the score generate_moves
// gives it, when generate_moves writes it as a plain move or capture (no
// castling, en passant or promotion) and no pawn of the side to move stands
// on its seventh rank: no other move of the full list then scores as high,
// and the hash move is its first pick. 1 when written, else 0 and nothing
// written.
int generate_hash_move_alone();

// After a generator, with the side to move in check: the moves of this ply
// that certainly leave the king attacked (every move of another man that
// neither takes the only checker nor steps between it and the king) are
// marked as tried, so that no pick returns them.
void drop_moves_left_in_check();
