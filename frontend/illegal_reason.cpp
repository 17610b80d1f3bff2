/*
 * Explains a refused move in one printed line. Castling text is tested straight against the board,
 * while other text goes through find_entered_move, whose slot king_reason reads from the move
 * stack, so no moves may be generated between the two.
 */
#include "frontend/illegal_reason.h"

#include <cstdio>

#include "board/attacks.h"
#include "board/board.h"
#include "board/text.h"
#include "frontend/move_entry.h"

namespace {

constexpr int KING_SIDE = 1;

// The squares of one castling, on the home rank of the side to move.
struct CastlingSquares {
    Square king, rook;
    Square passed;    // the square the king crosses
    Square landing;   // where the king ends
    Square between[3];
    int between_count;
};

CastlingSquares castling_squares(int side, int wing) {
    // One before the a-file, so base + n is file n: White's king stands on A1 - 1 + 5 = E1.
    const Square base = side == WHITE ? A1 - 1 : A8 - 1;
    if (wing == KING_SIDE) return {base + 5, base + 8, base + 6, base + 7, {base + 6, base + 7, 0}, 2};
    // The b-file square (base + 2) must be empty but may be attacked, since the king never crosses
    // it.
    return {base + 5, base + 1, base + 4, base + 3, {base + 4, base + 3, base + 2}, 3};
}

// The format must hold exactly one %s, which takes the square's name.
void say(const char* format, Square s) {
    char name[3];
    std::printf(format, square_name(s, name));
}

void castling_reason(int wing) {
    const int side = pos.side_to_move;
    const CastlingSquares c = castling_squares(side, wing);
    // Men are signed by colour, so side * KING is negative for Black.
    if (pos.board[c.king] != side * KING || pos.board[c.rook] != side * ROOK || pos.square_move_count[c.king] != 0 ||
        pos.square_move_count[c.rook] != 0) {
        std::printf("Enroque imposible: el rey o la torre ya se han movido\n");
        return;
    }
    for (int i = 0; i < c.between_count; ++i)
        if (pos.board[c.between[i]] != EMPTY) {
            say("Enroque imposible: hay una pieza en %s, entre el rey y la torre\n", c.between[i]);
            return;
        }
    // Only the first attacked square on the king's way is named; if none is, nothing is printed.
    if (square_attacked(c.king, -side)) {
        std::printf("Enroque imposible: el rey esta en jaque\n");
    } else if (square_attacked(c.passed, -side)) {
        say("Enroque imposible: el rey pasaria por %s, que esta atacada\n", c.passed);
    } else if (square_attacked(c.landing, -side)) {
        say("Enroque imposible: el rey quedaria en jaque en %s\n", c.landing);
    }
}

// A move that leaves the mover's king attacked, generated at ply 0.
void king_reason(int index) {
    const Move& m = tree.move_stack[index];
    // The king's own moves come first, so a checked king stepping onto an attacked square gets
    // this message.
    if (type_of(pos.board[m.from]) == KING) {
        say("El rey no puede ir a %s: esta atacada\n", m.to);
    } else if (side_to_move_in_check()) {
        std::printf("El rey esta en jaque y esta jugada no lo evita\n");
    } else if (m.ep_victim != 0) {
        std::printf("La captura al paso dejaria al rey en jaque\n");
    } else {
        // the king was safe and only this man's leaving its square opens the line
        say("La pieza de %s esta clavada: no puede dejar al rey en jaque\n", m.from);
    }
}

}   // namespace

void print_illegal_reason(const char* text) {
    const int wing = entered_castling(text);
    if (wing != 0) {
        castling_reason(wing);
        return;
    }
    // This kind means no legal move fits the text; the index is the first move that does.
    const EnteredMove m = find_entered_move(text);
    if (m.kind == ENTERED_KING_ATTACKED) king_reason(m.index);
}
