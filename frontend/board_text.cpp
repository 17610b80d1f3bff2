/*
 * Turns the current position in `pos` into text, as a diagram on the console or as a FEN record in
 * the caller's buffer. Both walk the board from rank 8 down and share square_at and letter_of,
 * each with its own letter table. For the record, a write pointer passes from field to field, and
 * the closing snprintf adds the terminator.
 */
#include "frontend/board_text.h"

#include <cstdio>

#include "board/board.h"
#include "board/position_bits.h"
#include "board/text.h"
#include "frontend/movetext.h"

namespace {

// Indexed by type_of, so the order must follow the piece type numbers.
constexpr char FEN_LETTERS[] = " PNBRQK";
constexpr char EMPTY_SQUARE = '.';

// Positive codes are White's. The shift to lower case needs capitals in `letters`: 'N' becomes
// 'n'. Callers deal with EMPTY first.
char letter_of(int code, const char* letters) {
    const char c = letters[type_of(code)];
    return code > 0 ? c : static_cast<char>(c - 'A' + 'a');
}

// Ten numbers to a rank: a1 is 21 and h8 is 98.
Square square_at(int file, int rank) { return file + 10 * (rank + 1); }

char* write_board_field(char* p) {
    for (int rank = 8; rank >= 1; --rank) {
        int empties = 0;
        for (int file = 1; file <= 8; ++file) {
            const int code = pos.board[square_at(file, rank)];
            if (code == EMPTY) {
                ++empties;
                continue;
            }
            if (empties > 0) *p++ = static_cast<char>('0' + empties);
            empties = 0;
            *p++ = letter_of(code, FEN_LETTERS);
        }
        // Writes the run of empty squares that reaches the h-file; a lone king on e1 gives "4K3",
        // the 3 coming from here.
        if (empties > 0) *p++ = static_cast<char>('0' + empties);
        if (rank > 1) *p++ = '/';
    }
    return p;
}

char* write_castling_field(char* p) {
    char* start = p;
    const int rights = castling_rights();
    if (rights & CASTLE_WHITE_SHORT) *p++ = 'K';
    if (rights & CASTLE_WHITE_LONG) *p++ = 'Q';
    if (rights & CASTLE_BLACK_SHORT) *p++ = 'k';
    if (rights & CASTLE_BLACK_LONG) *p++ = 'q';
    if (p == start) *p++ = '-';
    return p;
}

}   // namespace

void print_diagram() {
    std::printf("\n");
    for (int rank = 8; rank >= 1; --rank) {
        std::printf(" %d ", rank);
        for (int file = 1; file <= 8; ++file) {
            const int code = pos.board[square_at(file, rank)];
            std::printf(" %c", code == EMPTY ? EMPTY_SQUARE : letter_of(code, CONSOLE_PIECE_LETTERS));
        }
        std::printf("\n");
    }
    std::printf("    a b c d e f g h\n\n");
}

char* position_fen(char* buffer) {
    char* p = write_board_field(buffer);
    *p++ = ' ';
    *p++ = pos.side_to_move == WHITE ? 'w' : 'b';
    *p++ = ' ';
    p = write_castling_field(p);
    *p++ = ' ';
    char ep[3];
    if (pos.ep_square != 0) {
        square_name(pos.ep_square, ep);
        *p++ = ep[0];
        *p++ = ep[1];
    } else {
        *p++ = '-';
    }
    // The size passed is what remains of the buffer. A history_count of 4 or 5 gives move number
    // 3.
    std::snprintf(p, FEN_BUFFER_SIZE - (p - buffer), " %d %d", pos.fifty_move_counter, 1 + pos.history_count / 2);
    return buffer;
}
