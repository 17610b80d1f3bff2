#include "frontend/move_entry.h"

#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/text.h"
#include "frontend/movetext.h"

namespace {

constexpr int TEXT_SIZE = 128;
constexpr int NO_PROMOTION = 0;

constexpr unsigned man_bit(int type) { return 1u << type; }
constexpr unsigned ANY_MAN =
    man_bit(PAWN) | man_bit(KNIGHT) | man_bit(BISHOP) | man_bit(ROOK) | man_bit(QUEEN) | man_bit(KING);

// What the text asks for; a part left at 0 is open.
struct MovePattern {
    unsigned movers;   // the piece types the moving man may be
    int from_file;     // 1..8
    int from_rank;     // 1..8
    Square to;
    int promotion;   // the piece written after the squares
    int castling;    // 1 king side, 2 queen side
};

bool is_letter(char c) { return upper_char(c) >= 'A' && upper_char(c) <= 'Z'; }
int file_of_letter(char c) { return upper_char(c) >= 'A' && upper_char(c) <= 'H' ? upper_char(c) - 'A' + 1 : 0; }
int rank_of_digit(char c) { return c >= '1' && c <= '8' ? c - '0' : 0; }

// A square name with its file letter in either case.
Square square_at(const char* p) {
    const char name[2] = {upper_char(p[0]), p[1]};
    return square_from_text(name);
}

// The letter before the from-square of the long form names the man standing
// there, in the console's letters or in English; R is the console's king and
// the English rook.
unsigned long_form_movers(char c) {
    switch (upper_char(c)) {
        case 'P': return man_bit(PAWN);
        case 'C':
        case 'N': return man_bit(KNIGHT);
        case 'A':
        case 'B': return man_bit(BISHOP);
        case 'T': return man_bit(ROOK);
        case 'D':
        case 'Q': return man_bit(QUEEN);
        case 'R': return man_bit(KING) | man_bit(ROOK);
        case 'K': return man_bit(KING);
        default: return 0;
    }
}

// A SAN piece letter; a lower-case b is the b-file, not a bishop.
int san_piece(char c) {
    switch (c) {
        case 'N':
        case 'n': return KNIGHT;
        case 'B': return BISHOP;
        case 'R':
        case 'r': return ROOK;
        case 'Q':
        case 'q': return QUEEN;
        case 'K':
        case 'k': return KING;
        default: return 0;
    }
}

bool is_mark(char c) { return c == '+' || c == '#' || c == '!' || c == '?'; }
bool is_separator(char c) { return c == '-' || c == 'x' || c == 'X' || c == ':'; }

// The text without blanks around it and without check and comment marks at
// its end; its length.
int clean_copy(const char* text, char* out) {
    while (is_blank(*text)) ++text;
    int n = 0;
    for (; text[n] != '\0' && n < TEXT_SIZE - 1; ++n) out[n] = text[n];
    while (n > 0 && (is_blank(out[n - 1]) || is_mark(out[n - 1]))) --n;
    out[n] = '\0';
    return n;
}

int castling_of(const char* t) {
    char u[8];
    int n = 0;
    for (; t[n] != '\0' && n < 7; ++n) u[n] = upper_char(t[n]);
    u[n] = '\0';
    if (std::strcmp(u, "O-O") == 0 || std::strcmp(u, "0-0") == 0) return 1;
    if (std::strcmp(u, "O-O-O") == 0 || std::strcmp(u, "0-0-0") == 0) return 2;
    return 0;
}

// Coordinates, with or without the long form's piece letter: "e2", "Cg1".
bool read_from_square(const char* t, int n, MovePattern& p) {
    if (n != 2 && n != 3) return false;
    const Square from = square_at(t + n - 2);
    if (from == 0) return false;
    p.movers = n == 2 ? ANY_MAN : long_form_movers(t[0]);
    p.from_file = file_of(from);
    p.from_rank = rank_of(from);
    return p.movers != 0;
}

// SAN before the target square: a piece letter, then a file and a rank that
// tell apart two men of that kind ("N", "Ra", "N1", "e" of exd5, nothing).
bool read_san_prefix(const char* t, int n, MovePattern& p) {
    int i = 0;
    const int piece = n > 0 ? san_piece(t[0]) : 0;
    if (piece != 0) ++i;
    if (i < n && file_of_letter(t[i]) != 0) p.from_file = file_of_letter(t[i++]);
    if (i < n && rank_of_digit(t[i]) != 0) p.from_rank = rank_of_digit(t[i++]);
    if (i != n) return false;
    p.movers = man_bit(piece != 0 ? piece : PAWN);
    // a pawn named without its file moves straight ahead
    if (piece == 0 && p.from_file == 0) p.from_file = file_of(p.to);
    return true;
}

bool read_pattern(const char* text, MovePattern& p) {
    char t[TEXT_SIZE];
    int n = clean_copy(text, t);
    p = MovePattern{0, 0, 0, 0, NO_PROMOTION, castling_of(t)};
    if (p.castling != 0) return true;
    // the promotion letter, after "=" or right after the rank of the target
    if (n >= 3 && is_letter(t[n - 1]) && (t[n - 2] == '=' || rank_of_digit(t[n - 2]) != 0)) {
        p.promotion = promotion_of_letter(t[n - 1], 1);   // the console's letters and the English ones
        if (p.promotion == 0) return false;
        n -= t[n - 2] == '=' ? 2 : 1;
    }
    if (n < 2) return false;
    p.to = square_at(t + n - 2);
    if (p.to == 0) return false;
    n -= 2;
    char separator = '\0';
    if (n > 0 && is_separator(t[n - 1])) separator = t[--n];
    if (read_from_square(t, n, p)) return true;
    // a dash only between two squares, a capture mark only after a man or a file
    if (separator != '\0' && (upper_char(separator) != 'X' || n == 0)) return false;
    return read_san_prefix(t, n, p);
}

bool matches(const Move& m, const MovePattern& p) {
    if (p.castling != 0) return m.castling == p.castling;
    if (m.to != p.to) return false;
    if (p.from_file != 0 && file_of(m.from) != p.from_file) return false;
    if (p.from_rank != 0 && rank_of(m.from) != p.from_rank) return false;
    if ((p.movers & man_bit(type_of(pos.board[m.from]))) == 0) return false;
    if (m.promotion == 0) return p.promotion == NO_PROMOTION;
    return m.promotion == (p.promotion != NO_PROMOTION ? p.promotion : QUEEN);   // a queen unless named
}

}   // namespace

EnteredMove find_entered_move(const char* text) {
    EnteredMove found{ENTERED_NONE, -1};
    if (pos.history_count >= MAX_GAME_PLIES) return found;   // the game record is full
    MovePattern p;
    if (!read_pattern(text, p)) return found;
    generate_moves();
    int first_match = -1, legal_match = -1, legal_matches = 0;
    for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i) {
        if (!matches(tree.move_stack[i], p)) continue;
        if (first_match < 0) first_match = i;
        if (!move_is_legal(i)) continue;
        legal_match = i;
        ++legal_matches;
    }
    if (legal_matches > 1) return EnteredMove{ENTERED_AMBIGUOUS, -1};   // the text does not tell the moves apart
    if (legal_matches == 1) return EnteredMove{ENTERED_LEGAL, legal_match};
    if (first_match >= 0) return EnteredMove{ENTERED_KING_ATTACKED, first_match};
    return found;
}

int entered_castling(const char* text) {
    MovePattern p;
    if (!read_pattern(text, p)) return 0;
    if (p.castling != 0) return p.castling;
    // the king's two steps from its home square name a castling too
    const int side = pos.side_to_move;
    const Square home = side == WHITE ? E1 : E8;
    if (pos.board[home] != side * KING || (p.movers & man_bit(KING)) == 0) return 0;
    if (p.promotion != NO_PROMOTION || rank_of(p.to) != rank_of(home)) return 0;
    if (p.from_file != 0 && p.from_file != file_of(home)) return 0;
    if (p.from_rank != 0 && p.from_rank != rank_of(home)) return 0;
    if (p.to == home + 2) return 1;
    if (p.to == home - 2) return 2;
    return 0;
}

int play_console_move(const char* text) {
    const EnteredMove m = find_entered_move(text);
    // a move that leaves the king attacked is refused with the king message
    return m.index >= 0 ? play_generated_move(m.index) : 0;
}
