/*
 * Opens an opening book and shows its state and moves as text, for the console command, the xboard
 * listing and the start-up option. console_book_command trims its argument and takes it as a
 * switch word, a file name or, when nothing is left, a request for the book's state. Both listings
 * get their lines from list_moves and add their own text when it finds none. A successful load
 * also sets book_enabled, which SI and NO change without touching the open book.
 */
#include "frontend/book_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/book.h"
#include "board/text.h"
#include "frontend/movetext.h"

namespace {

// Spanish for what the loader found.
const char* spanish_reason(BookLoad result) {
    switch (result) {
        case BOOK_LOADED: return "abierto";
        case BOOK_NOT_FOUND: return "no existe";
        case BOOK_NOT_A_FILE: return "no es un fichero";
        case BOOK_UNREADABLE: return "no se puede leer";
        case BOOK_EMPTY: return "esta vacio";
        case BOOK_TOO_LARGE: return "pasa de 1 GiB";
        case BOOK_TRUNCATED: return "esta cortado (su tamano no es multiplo de 16 bytes)";
        case BOOK_UNSORTED: return "no es un libro polyglot (sus claves no estan ordenadas)";
    }
    return "";
}

// The book's moves for the position, each on a line after `indent`, with
// its weight and its share of the weights, added to `text`; how many.
int list_moves(const char* indent, std::string& text) {
    BookMove moves[BOOK_MOVES_LIMIT];
    const int n = book_moves(moves);
    // The weights are summed first because each share needs the whole: weights 30 and 10 print as
    // 75.0% and 25.0%. If the total is 0, the shares print as 0.0% instead of dividing by zero.
    long long total = 0;
    for (int i = 0; i < n; ++i) total += moves[i].weight;
    for (int i = 0; i < n; ++i) {
        Move m{};
        m.from = moves[i].from;
        m.to = moves[i].to;
        // A promotion value that is not positive is stored as 0 in the move.
        m.promotion = moves[i].promotion > 0 ? moves[i].promotion : 0;
        const double share = total > 0 ? 100.0 * moves[i].weight / static_cast<double>(total) : 0.0;
        char move[6], line[64];
        std::snprintf(line, sizeof line, "%s%-5s %6d %5.1f%%\n", indent, coordinate_text(m, move), moves[i].weight,
                      share);
        text += line;
    }
    return n;
}

// True when nothing follows the word, so a longer argument that merely begins with SI or NO is
// still taken as a file name.
bool is_word(const char* text, const char* word) {
    const char* after = after_word(text, word);
    return after != nullptr && *after == '\0';
}

// A successful load switches the book on even after an earlier NO; a failed one returns before
// book_enabled is touched.
void console_open(const char* file) {
    const BookLoad result = load_book(file);
    if (result != BOOK_LOADED) {
        std::printf(" Libro %s: %s; sin libro\n", file, spanish_reason(result));
        return;
    }
    book_enabled = 1;
    std::printf(" Libro %s: %d jugadas, en uso\n", file, book_entry_count());
}

}   // namespace

void console_book_command(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    // Works on a copy so that trailing blanks can be cut; blanks inside a file name stay.
    // `argument` points into this string, which must not change after that.
    std::string word = text;
    while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
    const char* argument = word.c_str();
    // Tested before the file name, so a book file called just "si" needs a path such as "./si" to
    // be opened.
    if (is_word(argument, "SI") || is_word(argument, "NO")) {
        book_enabled = is_word(argument, "SI");
        std::printf(" Libro: %s%s\n", book_enabled ? "si" : "no",
                    book_enabled && book_file().empty() ? " (ningun libro abierto)" : "");
        return;
    }
    if (*argument != '\0') {
        console_open(argument);
        return;
    }
    if (book_file().empty()) {
        std::printf(" Libro: ninguno (libro FICHERO abre uno)\n");
        return;
    }
    std::printf(" Libro %s: %d jugadas, %s\n", book_file().c_str(), book_entry_count(),
                book_enabled ? "en uso" : "sin usar");
    std::string listed;
    if (list_moves("   ", listed) == 0) listed = "   (ninguna jugada para esta posicion)\n";
    std::fputs(listed.c_str(), stdout);
}

std::string book_listing() {
    if (book_file().empty()) return "";
    std::string text;
    if (list_moves(" ", text) == 0) text = " no book moves for this position\n";
    // The added line end makes the empty line that closes the listing.
    return text + "\n";
}

void print_book_listing() { std::fputs(book_listing().c_str(), stdout); }

// Complaints go to standard error, which keeps them out of the protocol text on standard output.
void open_book_at_start(const char* file) {
    const BookLoad result = load_book(file);
    if (result != BOOK_LOADED) {
        std::fprintf(stderr, "velmira: book %s: %s; playing without a book\n", file, book_load_text(result));
        return;
    }
    book_enabled = 1;
}
