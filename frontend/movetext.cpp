#include "frontend/movetext.h"

#include <cstdio>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"

namespace {

constexpr char CONSOLE_PIECE_LETTERS[] = " PCATDR";    // by piece type
constexpr char PROTOCOL_PIECE_LETTERS[] = " pnbrqk";
constexpr int FILE_LETTER_BASE = 96;   // 'a' - 1: file 1 is 'a'
constexpr int RANK_DIGIT_BASE = 47;    // '1' - 2: row 2 of the mailbox is rank 1
constexpr int PROMOTION_LETTER = 4;    // the fifth character of a move text

inline int type_of(int code) { return code < 0 ? -code : code; }

void upper_case(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

// The piece a pawn becomes for the letter after the squares. The console
// knows its Spanish letters; an interface writes n, b, r or q, so these
// count as well in protocol mode. Anything else is a queen.
int promotion_of_letter(char letter) {
    switch (letter) {
        case 'C': return KNIGHT;
        case 'A': return BISHOP;
        case 'T': return ROOK;
        default: break;
    }
    if (protocol_mode) {
        switch (letter) {
            case 'N': return KNIGHT;
            case 'B': return BISHOP;
            case 'R': return ROOK;
            default: break;
        }
    }
    return QUEEN;
}

}  // namespace

int find_generated_move(Square from, Square to, int promotion) {
    for (int i = ply_start[ply]; i < ply_start[ply + 1]; ++i) {
        const Move& m = move_stack[i];
        if (m.from != from || m.to != to) continue;
        if (m.promotion == 0 || m.promotion == promotion) return i;
    }
    return -1;
}

char* square_name(int square, char* buffer) {
    if (square < A1 || square > H8 || board[square] == OFFBOARD) {
        std::strcpy(buffer, "--");
    } else {
        buffer[0] = static_cast<char>(FILE_LETTER_BASE + square % 10);
        buffer[1] = static_cast<char>(RANK_DIGIT_BASE + square / 10);
        buffer[2] = '\0';
    }
    return buffer;
}

Square square_from_text(const char* text) {
    const char file = text[0];
    if (file < 'A' || file > 'H') return 0;
    const char rank = text[1];
    if (rank < '1' || rank > '8') return 0;
    return (file - 'A' + 1) + 10 * (rank - '1' + 2);
}

void print_move(int index) {
    const Move& m = move_stack[index];
    char from[3], to[3];
    square_name(m.from, from);
    square_name(m.to, to);
    if (protocol_mode) {
        std::printf("move %s%s", from, to);
        if (m.promotion != 0) std::putchar(PROTOCOL_PIECE_LETTERS[m.promotion]);
        std::printf("  \n");
        std::fflush(stdout);
        return;
    }
    int mover = type_of(board[m.from]);
    if (mover > KING) mover = EMPTY;
    std::printf("%c%s%c%s", CONSOLE_PIECE_LETTERS[mover], from, m.captured != 0 ? 'x' : '-', to);
    if (m.promotion != 0) std::putchar(CONSOLE_PIECE_LETTERS[m.promotion]);
}

int play_user_move(char* text) {
    upper_case(text);
    if (std::strlen(text) < 4) return 0;
    if (history_count >= MAX_GAME_PLIES) return 0;   // the game record is full
    const Square from = square_from_text(text);
    const Square to = square_from_text(text + 2);
    if (from == 0 || to == 0) return 0;

    generate_moves();
    const int index = find_generated_move(from, to, promotion_of_letter(text[PROMOTION_LETTER]));
    if (index < 0) return 0;

    ply = 0;
    make_move(index);
    if (!mover_king_safe()) {
        const int white_moved = side_to_move == BLACK;
        char king[3];
        square_name(white_moved ? white_king_square : black_king_square, king);
        std::printf(white_moved ? "\nRey blanco en %s en jaque\n" : "\nRey negro en %s en jaque\n", king);
        unmake_move();
        return 0;
    }
    ply = 0;   // the played move is a game move: the next search starts here
    return 1;
}
