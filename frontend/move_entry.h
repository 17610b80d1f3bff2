// A move as a person types it at the console: coordinates (e2e4, e2-e4,
// e4xd5, e7e8n), the console's own long form (Cg1-f3, Pe7-e8D, Re1-g1),
// castling (O-O, 0-0, O-O-O, 0-0-0) and English SAN (Nf3, exd5, e8=Q, Rae1,
// N1f3); check and comment marks (+ # ! ?) at the end are ignored.
#pragma once

// Plays the one legal move the text names and answers 1; 0 for a text that
// names no move, an illegal one or more than one (a move that leaves the
// mover's king attacked gets the king message first).
int play_console_move(const char* text);

// What a text names among the moves of the side to move, generated at ply 0:
// one legal move, only moves that leave the mover's king attacked (the first
// of them), more than one legal move, or none.
enum EnteredKind { ENTERED_NONE, ENTERED_LEGAL, ENTERED_KING_ATTACKED, ENTERED_AMBIGUOUS };
struct EnteredMove {
    EnteredKind kind;
    int index;   // move_stack slot, -1 for none and for more than one
};
EnteredMove find_entered_move(const char* text);
// The wing a text asks to castle on (1 king side, 2 queen side), whether or
// not castling is possible: O-O and its kin, or the king's two steps
// sideways from its home square (e1g1, Ke1-g1, Kc1); 0 for any other text.
int entered_castling(const char* text);
