/*
 * Turns typed text into a move from the generated list and plays it, and prints listed moves in
 * either notation. The text gives two squares and a promotion piece, these give a slot in
 * tree.move_stack, and playing that slot changes pos, which is restored when the mover's king is
 * left attacked.
 */
#include "frontend/movetext.h"

#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "board/text.h"

namespace {

constexpr int PROMOTION_LETTER = 4;   // the fifth character of a move text

}   // namespace

int promotion_of_letter(char letter, int english_too) {
    const char u = upper_char(letter);
    // Pawn and king lie outside the range, so R, the console's king, can match only as the English
    // rook.
    for (int piece = KNIGHT; piece <= QUEEN; ++piece)
        if (u == CONSOLE_PIECE_LETTERS[piece] || (english_too && u == upper_char(PROTOCOL_PIECE_LETTERS[piece])))
            return piece;
    return 0;
}

int find_generated_move(Square from, Square to, int promotion) {
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
        const Move& m = tree.move_stack[i];
        if (m.from != from || m.to != to) continue;
        // A plain move matches whatever promotion is asked for: e2e4 is looked up with QUEEN and
        // still found.
        if (m.promotion == 0 || m.promotion == promotion) return i;
    }
    return -1;
}

char* coordinate_text(const Move& m, char* buffer) {
    square_name(m.from, buffer);
    square_name(m.to, buffer + 2);
    buffer[4] = m.promotion != 0 ? PROTOCOL_PIECE_LETTERS[m.promotion] : '\0';
    buffer[5] = '\0';
    return buffer;
}

void print_protocol_move(int index) {
    char text[6];
    std::printf("move %s  \n", coordinate_text(tree.move_stack[index], text));
    std::fflush(stdout);
}

void print_move(int index) {
    const Move& m = tree.move_stack[index];
    char from[3], to[3];
    square_name(m.from, from);
    square_name(m.to, to);
    // Read from the board, so the move must not have been played yet.
    int mover = type_of(pos.board[m.from]);
    if (mover > KING) mover = EMPTY;
    std::printf("%c%s%c%s", CONSOLE_PIECE_LETTERS[mover], from, m.captured != 0 ? 'x' : '-', to);
    if (m.promotion != 0) std::putchar(CONSOLE_PIECE_LETTERS[m.promotion]);
}

int play_user_move(char* text) {
    upper_case(text);
    if (std::strlen(text) < 4) return 0;
    if (pos.history_count >= MAX_GAME_PLIES) return 0;   // the game record is full
    const Square from = square_from_text(text);
    const Square to = square_from_text(text + 2);
    if (from == 0 || to == 0) return 0;

    // An interface writes n, b, r or q, so these count as well in protocol
    // mode; any other letter, or none, is a queen.
    const int promotion = promotion_of_letter(text[PROMOTION_LETTER], protocol_mode);
    // The search below looks only at moves already listed for this ply.
    generate_moves();
    const int index = find_generated_move(from, to, promotion != 0 ? promotion : QUEEN);
    if (index < 0) return 0;
    return play_generated_move(index);
}

int play_generated_move(int index) {
    play_move(index);
    if (!mover_king_safe()) {
        // The turn has already passed, so BLACK to move means White moved. The king's square is
        // printed before the take-back, while a king that stepped into check still stands there.
        const int white_moved = pos.side_to_move == BLACK;
        char king[3];
        square_name(white_moved ? pos.white_king_square : pos.black_king_square, king);
        std::printf(white_moved ? "\nRey blanco en %s en jaque\n" : "\nRey negro en %s en jaque\n", king);
        take_back_move();
        return 0;
    }
    return 1;
}
