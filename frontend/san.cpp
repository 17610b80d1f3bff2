/*
 * Writes one generated move as algebraic text, left to right into the caller's buffer. san_text
 * picks the castling or the ordinary form, disambiguation adds origin characters where a rival man
 * needs them, and check_mark plays the move to see its effect. The moves of the current ply must
 * already be in move_stack.
 */
#include "frontend/san.h"

#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/text.h"

namespace {

// Knight must be type 2 and king type 6 for these positions to match.
constexpr char SAN_PIECE_LETTERS[] = "  NBRQK";   // by piece type; a pawn has none
constexpr int KING_SIDE = 1;

// The file, the rank or both of the from-square, when another legal move of
// the same kind of man reaches the same square.
char* disambiguation(int index, char* p) {
    // Board codes carry the colour's sign, so equal codes mean the same kind and side. A rival
    // whose move is illegal, such as a pinned one, does not count.
    const Move& m = tree.move_stack[index];
    bool rival = false, same_file = false, same_rank = false;
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
        const Move& o = tree.move_stack[i];
        if (i == index || o.to != m.to || pos.board[o.from] != pos.board[m.from] || !move_is_legal(i)) continue;
        rival = true;
        same_file |= file_of(o.from) == file_of(m.from);
        same_rank |= rank_of(o.from) == rank_of(m.from);
    }
    if (!rival) return p;
    char from[3];
    square_name(m.from, from);
    // The file is preferred: knights on b1 and f3 bound for d2 give "Nbd2".
    if (!same_file) {
        *p++ = from[0];
    } else if (!same_rank) {
        *p++ = from[1];
    } else {
        *p++ = from[0];
        *p++ = from[1];
    }
    return p;
}

char* check_mark(int index, char* p) {
    make_move(index);
    // A position without legal moves but without check is stalemate and gets no mark.
    if (side_to_move_in_check()) *p++ = has_legal_move() ? '+' : '#';
    unmake_move();
    return p;
}

}   // namespace

char* san_text(int index, char* buffer) {
    const Move& m = tree.move_stack[index];
    // Read before check_mark makes the move, while the man still stands on its from-square.
    const int type = type_of(pos.board[m.from]);
    char* p = buffer;
    char to[3];
    square_name(m.to, to);
    if (m.castling != 0) {
        const char* castle = m.castling == KING_SIDE ? "O-O" : "O-O-O";
        std::memcpy(p, castle, std::strlen(castle));
        p += std::strlen(castle);
    } else {
        if (type == PAWN) {
            // Files count from 1, so file 5 gives 'e'.
            if (m.captured != 0) *p++ = static_cast<char>('a' + file_of(m.from) - 1);
        } else {
            *p++ = SAN_PIECE_LETTERS[type];
            p = disambiguation(index, p);
        }
        if (m.captured != 0) *p++ = 'x';
        *p++ = to[0];
        *p++ = to[1];
        if (m.promotion != 0) {
            *p++ = '=';
            *p++ = SAN_PIECE_LETTERS[m.promotion];
        }
    }
    p = check_mark(index, p);
    *p = '\0';
    return buffer;
}
