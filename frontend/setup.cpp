#include "frontend/setup.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/game_limits.h"
#include "frontend/input_reader.h"

int setup_refused = 0;

namespace {

constexpr int MAX_MEN_PER_SIDE = 16;
constexpr int TOKEN_CHARS = 79;
constexpr long long BOARD_FIELD_START = A8;
constexpr int NEXT_RANK_DOWN = 18;   // from just past h-file of a rank to the a-file below
constexpr int SQUARES_PER_RANK = 8;
constexpr int RANKS = 8;
constexpr size_t FEN_LEAST_FIELDS = 4;   // board, side, castling, en passant
constexpr size_t FEN_MOST_FIELDS = 6;    // and the two counters
constexpr size_t COUNTER_DIGITS = 9;
// What a board field is made of: the men's letters, the digits of empty
// squares and the mark between two ranks.
constexpr char BOARD_FIELD_CHARS[] = "pnbrqkPNBRQK12345678/";

// Piece type of an English piece letter of either case, 0 for any other character.
int piece_of_letter(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'P': return PAWN;
        case 'N': return KNIGHT;
        case 'B': return BISHOP;
        case 'R': return ROOK;
        case 'Q': return QUEEN;
        case 'K': return KING;
        default: return 0;
    }
}

// The position is one the engine can play from: one king a side, at most
// 16 men a side, no pawn on the first or last rank, and the side not to
// move not in check. The counters and king squares are counted first.
int position_playable() {
    count_men();
    int kings[2] = {0, 0};
    int men[2] = {0, 0};
    for (int s = A1; s <= H8; ++s) {
        const int c = pos.board[s];
        if (c == EMPTY || c == OFFBOARD) continue;
        const int colour = c > 0 ? 0 : 1;
        ++men[colour];
        if (type_of(c) == PAWN && (square_rank[s] == 1 || square_rank[s] == 8)) return 0;
        if (type_of(c) == KING) ++kings[colour];
    }
    if (kings[0] != 1 || kings[1] != 1) return 0;
    if (men[0] > MAX_MEN_PER_SIDE || men[1] > MAX_MEN_PER_SIDE) return 0;
    return !square_attacked(king_square(-pos.side_to_move), pos.side_to_move);
}

// Why the `length` characters at `field` are no board field of eight ranks
// of eight squares, men by their English letters; the first fault in
// reading order, or nullptr.
const char* board_field_fault(const char* field, size_t length) {
    int ranks = 1;
    int squares = 0;   // of the rank being read
    for (size_t i = 0; i < length; ++i) {
        const char c = field[i];
        if (c == '/') {
            if (squares != SQUARES_PER_RANK) return "a rank without 8 squares";
            ++ranks;
            squares = 0;
        } else if (c >= '1' && c <= '8') {
            squares += c - '0';
        } else if (c != '\0' && piece_of_letter(c) != 0) {
            ++squares;
        } else {
            return "a character that is no man, digit or '/' in the board";
        }
        if (squares > SQUARES_PER_RANK) return "a rank of more than 8 squares";
    }
    if (squares != SQUARES_PER_RANK) return "a rank without 8 squares";
    if (ranks != RANKS) return "a board without 8 ranks";
    return nullptr;
}

const char* castling_fault(const std::string& field) {
    if (field == "-") return nullptr;
    std::string seen;
    for (const char c : field) {
        if (c == '\0' || !std::strchr("KQkq", c) || seen.find(c) != std::string::npos)
            return "castling rights other than '-' or letters of KQkq";
        seen += c;
    }
    return nullptr;
}

const char* en_passant_fault(const std::string& field) {
    if (field == "-") return nullptr;
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || (field[1] != '3' && field[1] != '6'))
        return "an en-passant square other than '-' or one on rank 3 or 6";
    return nullptr;
}

int is_counter(const std::string& field) {
    if (field.empty() || field.size() > COUNTER_DIGITS) return 0;
    for (const char c : field)
        if (c < '0' || c > '9') return 0;
    return 1;
}

// The fields of a record, parted by runs of blanks.
std::vector<std::string> fen_fields(const std::string& record) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < record.size()) {
        while (i < record.size() && record[i] == ' ') ++i;
        const size_t start = i;
        while (i < record.size() && record[i] != ' ') ++i;
        if (i > start) fields.emplace_back(record, start, i - start);
    }
    return fields;
}

// Board field of a FEN, up to the first character that is none of its
// own; returns that character. *malformed is set when the field is no
// board field (board_field_fault); a man that would stand outside the 64
// squares is not written.
const char* read_board_field(const char* p, bool* malformed) {
    const size_t length = std::strspn(p, BOARD_FIELD_CHARS);
    *malformed = board_field_fault(p, length) != nullptr;
    long long cursor = BOARD_FIELD_START;
    for (const char* end = p + length; p < end; ++p) {
        const char c = *p;
        const int type = piece_of_letter(c);
        if (type != 0) {
            const int code = std::isupper(static_cast<unsigned char>(c)) ? type : -type;
            if (cursor >= 0 && cursor < BOARD_CELLS && on_board(static_cast<int>(cursor))) {
                remove_man_at(static_cast<Square>(cursor));
                put_man_at(static_cast<Square>(cursor), code);
            }
            ++cursor;
        } else if (c == '/') {
            cursor -= NEXT_RANK_DOWN;
        } else {
            cursor += c - '0';
        }
    }
    return p;
}

// The side to move, "w" or "b" alone in its field; 0, and the side left as
// it was, for a field missing or of anything else.
int read_side_field(const char*& p) {
    if ((*p != 'w' && *p != 'b') || (p[1] != '\0' && !std::isspace(static_cast<unsigned char>(p[1])))) return 0;
    pos.side_to_move = *p++ == 'w' ? WHITE : BLACK;
    return 1;
}

// A castling letter counts only with its king and rook at home.
void allow_castling(int side, Square king_home, Square rook_home) {
    if (pos.board[king_home] != side * KING || pos.board[rook_home] != side * ROOK) return;
    (side == WHITE ? pos.white_castled : pos.black_castled) = 0;
    pos.square_move_count[king_home] = 0;
    pos.square_move_count[rook_home] = 0;
}

const char* read_castling_field(const char* p) {
    for (; *p; ++p) {
        switch (*p) {
            case 'K': allow_castling(WHITE, E1, H1); break;
            case 'Q': allow_castling(WHITE, E1, A1); break;
            case 'k': allow_castling(BLACK, E8, H8); break;
            case 'q': allow_castling(BLACK, E8, A8); break;
            case '-': break;
            default: return p;
        }
    }
    return p;
}

constexpr int EP_UNREADABLE = 1000;   // any value off the board

int read_ep_field(const char* p) {
    int square = 0;
    for (; *p; ++p) {
        if (*p >= 'a' && *p <= 'h')
            square = *p - 'a' + 1;
        else if (*p >= '1' && *p <= '8')
            square = square >= EP_UNREADABLE ? EP_UNREADABLE : square + 10 * (*p - '0' + 1);
        else if (*p != '-')
            break;
    }
    return square;
}

// The en-passant square stands only behind a pawn of the side not to move
// that can just have made its double step.
int plausible_ep_square(int square) {
    if (square == 0 || !on_board(square)) return 0;
    const int s = pos.side_to_move;
    const int target_rank = s == WHITE ? 6 : 3;
    if (square_rank[square] != target_rank) return 0;
    if (pos.board[square - 10 * s] != -s * PAWN) return 0;
    if (pos.board[square] != EMPTY || pos.board[square + 10 * s] != EMPTY) return 0;
    return square;
}

void mark_all_moved() {
    for (int s = A1; s <= H8; ++s) pos.square_move_count[s] = 1;
}

// Minor pieces standing at home count as unmoved.
void mark_minor_pieces_home() {
    struct Home {
        Square square;
        int code;
    };
    // clang-format off
    constexpr Home HOMES[] = {
        {B1, KNIGHT}, {G1, KNIGHT}, {C1, BISHOP}, {F1, BISHOP},
        {B8, -KNIGHT}, {G8, -KNIGHT}, {C8, -BISHOP}, {F8, -BISHOP},
    };
    // clang-format on
    for (const Home& h : HOMES)
        if (pos.board[h.square] == h.code) pos.square_move_count[h.square] = 0;
}

void start_from_set_up_position() {
    game_limits.depth = DEFAULT_MAX_DEPTH;
    start_game_record();
}

// --- editor --------------------------------------------------------------

// One blank-delimited token of at most 79 characters; the rest of a longer
// token is discarded. Returns 0 at the end of input. In the protocol modes
// the tokens come from the input reader's lines (one or more a line).
struct TokenSource {
    InputLine line;
    std::size_t next;
};

int next_char(TokenSource& source) {
    if (!input_reader_running()) return std::getchar();
    if (source.next > source.line.text.size()) {
        if (!input_wait(source.line)) return EOF;
        source.next = 0;
    }
    // the line's end reads as the blank that ends its last token
    return source.next < source.line.text.size() ? static_cast<unsigned char>(source.line.text[source.next++])
                                                 : (++source.next, '\n');
}

int read_token(TokenSource& source, char* token) {
    int c;
    do c = next_char(source);
    while (c != EOF && std::isspace(c));
    if (c == EOF) return 0;
    int length = 0;
    for (; c != EOF && !std::isspace(c); c = next_char(source))
        if (length < TOKEN_CHARS) token[length++] = static_cast<char>(c);
    token[length] = '\0';
    return 1;
}

void place_man(int colour, int type, Square s) {
    remove_man_at(s);
    put_man_at(s, colour * type);
}

// A token names a square by its second and third characters ("Ke1").
Square token_square(const char* token) {
    if (token[0] == '\0' || token[1] == '\0') return 0;
    const char square[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(token[1]))), token[2]};
    return square_from_text(square);
}

// The board, side, castling and en-passant fields of a FEN on the board;
// 1 when they are well formed and the position is playable.
int read_fen(const char* text) {
    clear_board();
    bool malformed = false;
    const char* p = read_board_field(text, &malformed);
    if (*p) ++p;
    if (!read_side_field(p)) malformed = true;
    pos.white_castled = pos.black_castled = 1;
    mark_all_moved();
    if (*p) ++p;
    p = read_castling_field(p);
    if (*p) ++p;
    pos.ep_square = plausible_ep_square(read_ep_field(p));
    return !malformed && position_playable();
}

void finish_fen_set_up() {
    mark_minor_pieces_home();
    start_from_set_up_position();
}

}   // namespace

const char* fen_fault(const std::string& record) {
    const std::vector<std::string> fields = fen_fields(record);
    if (fields.size() < FEN_LEAST_FIELDS || fields.size() > FEN_MOST_FIELDS)
        return "a FEN has 4 fields, or 6 with the counters";
    if (const char* fault = board_field_fault(fields[0].data(), fields[0].size())) return fault;
    if (fields[1] != "w" && fields[1] != "b") return "the side to move is neither w nor b";
    if (const char* fault = castling_fault(fields[2])) return fault;
    if (const char* fault = en_passant_fault(fields[3])) return fault;
    for (size_t i = FEN_LEAST_FIELDS; i < fields.size(); ++i)
        if (!is_counter(fields[i])) return "a move counter that is no number";
    return nullptr;
}

void setup_from_fen(const char* text) {
    setup_refused = !read_fen(text);
    if (setup_refused) {
        std::printf("tellusererror Illegal position\n");
        std::fflush(stdout);
        start_new_game();
    }
    finish_fen_set_up();
    clear_tables();
}

int place_fen_position(const char* text) {
    if (!read_fen(text)) return 0;
    finish_fen_set_up();
    return 1;
}

void edit_position() {
    pos.side_to_move = WHITE;
    int colour = WHITE;
    char token[TOKEN_CHARS + 1];
    TokenSource source{InputLine{}, 1};
    for (;;) {
        std::fflush(stdout);
        if (!read_token(source, token) || token[0] == '.') break;
        if (token[0] == '#') clear_board();
        if (token[0] == 'c' || token[0] == 'C') {
            colour = -colour;
            pos.side_to_move = colour;
        }
        const Square s = token_square(token);
        const int type = piece_of_letter(token[0]);
        if (s != 0 && type != 0) place_man(colour, type, s);
    }
    pos.white_castled = pos.black_castled = 1;
    pos.side_to_move = WHITE;
    setup_refused = !position_playable();
    if (setup_refused) {
        std::printf("ERROR, POSICION ILEGAL \n");
        start_new_game();
        return;
    }
    mark_all_moved();
    pos.ep_square = 0;
    start_from_set_up_position();
    clear_tables();
}
