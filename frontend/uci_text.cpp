/*
 * Turns a line of UCI input into words and numbers, and formats notes and moves for output.
 * Callers walk the word list by index and join ranges of it back into text; echoed input passes
 * through the filter for printable characters before it reaches a note.
 */
#include "frontend/uci_text.h"

#include <cstdarg>
#include <cstdio>

#include "board/text.h"
#include "frontend/movetext.h"

namespace {

constexpr long long NUMBER_CEILING = 1000000000000000LL;   // 10^15
constexpr size_t SHOWN_CHARS = 40;

int is_separator(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}   // namespace

Words split_words(const std::string& line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_separator(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_separator(line[i])) ++i;
        // Trailing separators leave start at the end of the line, so no empty word is stored.
        if (i > start) words.emplace_back(line, start, i - start);
    }
    return words;
}

std::string join_words(const Words& words, size_t first, size_t end) {
    std::string text;
    for (size_t i = first; i < end && i < words.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

int read_number(const std::string& word, long long& value) {
    const char* p = word.c_str();
    long long n;
    // The whole word must be consumed: "12x" returns 0 and leaves value untouched.
    if (!read_decimal(p, NUMBER_CEILING, n) || p != word.c_str() + word.size()) return 0;
    value = n;
    return 1;
}

int same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower_char(a[i]) != lower_char(b[i])) return 0;
    return 1;
}

std::string printable(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        out += c >= 0x20 && c < 0x7f ? ch : '?';
    }
    return out;
}

std::string shown(const std::string& word) {
    if (word.size() <= SHOWN_CHARS) return printable(word);
    return printable(word.substr(0, SHOWN_CHARS)) + "...";
}

// Pass input as a %s argument, not as the format, or a '%' in it would be taken as a conversion.
void info_string(const char* format, ...) {
    std::printf("info string ");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

std::string uci_move_text(Square from, Square to, int promotion) {
    if (from == 0) return "0000";
    Move m{};
    m.from = from;
    m.to = to;
    m.promotion = promotion;
    // Holds five characters such as e7e8q plus the terminating zero.
    char text[6];
    return coordinate_text(m, text);
}
