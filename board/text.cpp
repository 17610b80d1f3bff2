/*
 * Turns console text into the engine's values and back: command words, square names and numbers.
 * The parsers report failure in their return value, as nullptr or 0.
 */
#include "board/text.h"

#include <cstring>

namespace {

constexpr int FILE_LETTER_BASE = 96;   // 'a' - 1: file 1 is 'a'
constexpr int RANK_DIGIT_BASE = 47;    // '1' - 2: row 2 of the mailbox is rank 1

}   // namespace

void upper_case(char* text) {
    for (; *text; ++text) *text = upper_char(*text);
}

void lower_case(char* text) {
    for (; *text; ++text) *text = lower_char(*text);
}

const char* after_word(const char* text, const char* word) {
    // A text shorter than the word fails at its terminator, so nothing beyond it is read.
    for (; *word; ++text, ++word)
        if (upper_char(*text) != *word) return nullptr;
    return *text == '\0' || is_blank(*text) ? text : nullptr;
}

char* square_name(int square, char* buffer) {
    if (!on_board(square)) {
        std::strcpy(buffer, "--");
    } else {
        // Cell 35 gives 96 + 5 = 'e' and 47 + 3 = '2'.
        buffer[0] = static_cast<char>(FILE_LETTER_BASE + square % 10);
        buffer[1] = static_cast<char>(RANK_DIGIT_BASE + square / 10);
        buffer[2] = '\0';
    }
    return buffer;
}

Square square_from_text(const char* text) {
    const char file = text[0];
    if (file < 'A' || file > 'H') return 0;
    // Read only once text[0] is known to be a letter, so an empty text is not overrun.
    const char rank = text[1];
    if (rank < '1' || rank > '8') return 0;
    return (file - 'A' + 1) + 10 * (rank - '1' + 2);
}

int read_decimal(const char*& p, long long limit, long long& value) {
    const char* q = p;
    const long long sign = *q == '-' ? -1 : 1;
    if (*q == '-' || *q == '+') ++q;
    if (*q < '0' || *q > '9') return 0;
    long long n = 0;
    // With limit 100, "12345" builds 1, 12, 123 and passes over the 4 and 5.
    for (; *q >= '0' && *q <= '9'; ++q)
        if (n < limit) n = n * 10 + (*q - '0');
    value = sign * n;
    p = q;
    return 1;
}
