// A move as a person types it at the console: coordinates (e2e4, e2-e4,
// e4xd5, e7e8n), the console's own long form (Cg1-f3, Pe7-e8D, Re1-g1),
// castling (O-O, 0-0, O-O-O, 0-0-0) and English SAN (Nf3, exd5, e8=Q, Rae1,
// N1f3); check and comment marks (+ # ! ?) at the end are ignored.
#pragma once

// Plays the one legal move the text names and answers 1; 0 for a text that
// names no move, an illegal one or more than one (a move that leaves the
// mover's king attacked gets the king message first).
int play_console_move(const char* text);
