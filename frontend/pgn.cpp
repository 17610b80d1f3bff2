/*
 * Writes a game as tags and wrapped movetext, and reads one back from a stream a character at a
 * time. The reader sends tags, comments and variations to helpers that consume them from the same
 * stream, and gathers everything else into tokens, which are dropped, taken as the result or
 * stored as moves. Moves stay plain text in both directions: no board is consulted, so their
 * legality is not checked here.
 */
#include "frontend/pgn.h"

#include <cctype>
#include <cstring>

namespace {

constexpr char INITIAL_FEN[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr int LINE_LIMIT = 79;    // characters of a movetext line
constexpr int TOKEN_SIZE = 64;    // a movetext token as read, longer ones cut
constexpr int NUMBER_SIZE = 16;   // "4096..." and its terminator
constexpr const char* RESULTS[] = {"1-0", "0-1", "1/2-1/2", "*"};

// --- writing ---------------------------------------------------------------

void write_tag(std::FILE* out, const char* name, const char* value) {
    std::fprintf(out, "[%s \"", name);
    for (const char* p = value; *p; ++p) {
        // read_tag takes these backslashes out again.
        if (*p == '"' || *p == '\\') std::fputc('\\', out);
        std::fputc(*p, out);
    }
    std::fputs("\"]\n", out);
}

// Movetext tokens parted by blanks, a line end before a token that would
// pass the line limit.
struct LineWriter {
    std::FILE* out;
    // Characters already on the line; 0 is a fresh line, where no blank goes before the token.
    int column;
};

void put_token(LineWriter& w, const char* token) {
    const int length = static_cast<int>(std::strlen(token));
    // The 1 is the parting blank: at column 75 a three-letter token ends at 79 and fits, at 76 it
    // would reach 80 and moves to a new line. A token longer than the limit gets a line to itself.
    if (w.column > 0 && w.column + 1 + length > LINE_LIMIT) {
        std::fputc('\n', w.out);
        w.column = 0;
    }
    if (w.column > 0) {
        std::fputc(' ', w.out);
        ++w.column;
    }
    std::fputs(token, w.out);
    w.column += length;
}

// --- reading ---------------------------------------------------------------

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// strchr also finds the terminator of its string, so without the '\0' test a zero byte would count
// as an end.
bool ends_token(int c) { return c == EOF || is_blank(c) || (c != '\0' && std::strchr("[]{}();", c) != nullptr); }

void skip_line(std::FILE* in) {
    int c;
    do c = std::getc(in);
    while (c != EOF && c != '\n');
}

void skip_comment(std::FILE* in) {
    int c;
    do c = std::getc(in);
    while (c != EOF && c != '}');
}

// A variation, with the variations and comments inside it; its "(" is read.
void skip_variation(std::FILE* in) {
    int depth = 1;
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        // Skipped whole, so that a parenthesis inside a comment does not change the depth.
        if (c == '{') skip_comment(in);
        if (c == ';') skip_line(in);
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return;
    }
}

// A value cut to the buffer; the rest of a longer one is read and dropped.
void keep(char* buffer, int size, int& length, int c) {
    // The last byte is reserved for the terminator, so a buffer of 64 keeps 63 characters.
    if (length < size - 1) buffer[length++] = static_cast<char>(c);
    buffer[length] = '\0';
}

// A tag pair, its "[" read: [Name "value"], a backslash escaping '"' and '\'.
void read_tag(std::FILE* in, PgnGame& game) {
    char name[TOKEN_SIZE] = "";
    char value[PGN_VALUE_SIZE] = "";
    int name_length = 0, value_length = 0;
    int c = std::getc(in);
    while (c == ' ' || c == '\t') c = std::getc(in);
    for (; c != EOF && c != '\n' && !is_blank(c) && c != '"' && c != ']'; c = std::getc(in))
        keep(name, sizeof name, name_length, c);
    while (c == ' ' || c == '\t') c = std::getc(in);
    if (c == '"') {
        for (c = std::getc(in); c != EOF && c != '\n' && c != '"'; c = std::getc(in)) {
            // The character after a backslash is kept as it stands, so an escaped quote does not
            // end the value.
            if (c == '\\') {
                c = std::getc(in);
                if (c == EOF || c == '\n') break;
            }
            keep(value, sizeof value, value_length, c);
        }
    }
    while (c != EOF && c != '\n' && c != ']') c = std::getc(in);
    struct Kept {
        const char* name;
        char* value;
    };
    // Each target has PGN_VALUE_SIZE bytes, as value has, so the copy below fits. A repeated tag
    // replaces the earlier value, and names match by exact case.
    const Kept kept[] = {{"White", game.white},
                         {"Black", game.black},
                         {"Result", game.result},
                         {"FEN", game.fen},
                         {"Variant", game.variant}};
    for (const Kept& k : kept)
        if (std::strcmp(name, k.name) == 0) std::strcpy(k.value, value);
}

bool is_result(const char* token) {
    for (const char* r : RESULTS)
        if (std::strcmp(token, r) == 0) return true;
    return false;
}

// The move in a token, past a move number glued to it ("12.Nf3", "3...e5");
// empty for a token that is only a number. Castling written with zeros is a
// move, not a number.
const char* move_part(const char* token) {
    if (std::strncmp(token, "0-0", 3) == 0) return token;
    const char* p = token;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    // No digits in front: the token is returned whole, leading dots included.
    if (p == token) return token;
    while (*p == '.') ++p;
    return p;
}

// True for an empty text too. A move such as "Nf3+" is no annotation, since its letters are not in
// the set.
bool is_annotation_only(const char* move) {
    if (std::strcmp(move, "e.p.") == 0) return true;
    for (const char* p = move; *p; ++p)
        if (!std::strchr(".!?+#-=", *p)) return false;
    return true;
}

}   // namespace

int write_pgn(std::FILE* out, const PgnTags& tags, const GameText& game) {
    write_tag(out, "Event", tags.event);
    write_tag(out, "Site", tags.site);
    write_tag(out, "Date", tags.date);
    write_tag(out, "Round", tags.round);
    write_tag(out, "White", tags.white);
    write_tag(out, "Black", tags.black);
    write_tag(out, "Result", tags.result);
    // Compared as text: a FEN that differs only in its counters is written out as well.
    if (std::strcmp(game.start_fen, INITIAL_FEN) != 0) {
        write_tag(out, "SetUp", "1");
        write_tag(out, "FEN", game.start_fen);
    }
    std::fputc('\n', out);
    LineWriter w{out, 0};
    int mover = game.first_mover;
    // Counts from 1 whatever move number the starting FEN holds.
    int number = 1;
    for (int i = 0; i < game.count; ++i) {
        char label[NUMBER_SIZE];
        if (mover == WHITE) {
            std::snprintf(label, sizeof label, "%d.", number);
            put_token(w, label);
        } else if (i == 0) {
            std::snprintf(label, sizeof label, "%d...", number);
            put_token(w, label);
        }
        put_token(w, game.san[i]);
        if (mover == BLACK) ++number;
        // Relies on WHITE and BLACK being negatives of each other.
        mover = -mover;
    }
    put_token(w, tags.result);
    std::fputs("\n\n", out);
    // The stream remembers a failed write, so one test here stands for all the calls above.
    return !std::ferror(out);
}

int read_pgn_game(std::FILE* in, PgnGame& game) {
    // A tag the text lacks thus reads as empty.
    game.white[0] = game.black[0] = game.result[0] = game.fen[0] = game.variant[0] = '\0';
    game.count = 0;
    game.too_long = 0;
    bool seen = false, in_moves = false, line_start = true;
    // a byte-order mark before the text
    int c = std::getc(in);
    if (c == 0xEF && std::getc(in) == 0xBB && std::getc(in) == 0xBF) c = std::getc(in);
    for (; c != EOF; c = std::getc(in)) {
        // Saved first, because the next line already describes the character to come.
        const bool at_line_start = line_start;
        line_start = c == '\n';
        if (is_blank(c)) continue;
        if (c == '%' && at_line_start) {
            skip_line(in);
            // skip_line has consumed the line end, so the next character starts a line; the same
            // holds after a ';' comment below.
            line_start = true;
            continue;
        }
        if (c == '[') {
            if (in_moves) break;   // the next game's tags
            read_tag(in, game);
            seen = true;
            continue;
        }
        if (c == '{' || c == ';' || c == '(' || c == ')' || c == ']') {
            if (c == '{') skip_comment(in);
            if (c == ';') skip_line(in);
            if (c == '(') skip_variation(in);
            line_start = c == ';';
            // Leaves seen alone: a text of nothing but comments holds no game.
            continue;
        }
        char token[TOKEN_SIZE];
        int length = 0;
        token[0] = '\0';
        for (; !ends_token(c); c = std::getc(in)) keep(token, sizeof token, length, c);
        // The character that ended the token goes back for the main loop: in "Nf3{good}" the brace
        // must still open its comment.
        if (c != EOF) std::ungetc(c, in);
        seen = in_moves = true;
        if (token[0] == '$') continue;   // an annotation glyph
        // Tested before move_part, which would strip the digit from "1-0" and leave "-0" to be
        // stored as a move.
        if (is_result(token)) {
            // A Result tag takes precedence over the closing token.
            if (game.result[0] == '\0') std::strcpy(game.result, token);
            break;
        }
        const char* move = move_part(token);
        if (*move == '\0' || is_annotation_only(move)) continue;
        // Reached only with a further move in hand, so a game of exactly MAX_GAME_PLIES moves is
        // not marked too long.
        if (game.count == MAX_GAME_PLIES) {
            game.too_long = 1;
            break;
        }
        std::strncpy(game.moves[game.count], move, PGN_MOVE_SIZE - 1);
        // strncpy adds no terminator when the move fills the space.
        game.moves[game.count][PGN_MOVE_SIZE - 1] = '\0';
        ++game.count;
    }
    return seen;
}
