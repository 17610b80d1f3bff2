// Text shared by the front ends and the tools: case folding, square
// names both ways and decimal numbers.
#pragma once
#include "board/types.h"

// ASCII letters only: other characters are left as they are.
inline char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
void upper_case(char* text);
void lower_case(char* text);
// A space or a tab: what parts the words of a console line.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline const char* skip_blanks(const char* p) {
    while (is_blank(*p)) ++p;
    return p;
}
// When `text` starts with `word` (written in upper case) in any case, and
// the word ends there (the text ends, or a space or a tab follows): the
// character after it; else nullptr. How the console knows its command words.
const char* after_word(const char* text, const char* word);
char* square_name(int square, char* buffer);   // "e2"; "--" off the board; buffer of 3 chars
Square square_from_text(const char* text);     // upper-case "E2" -> 35, else 0

// A decimal integer with an optional sign right at `p`: 1, the value, and
// `p` past its last digit; 0 when no digit follows the sign, `p` unmoved.
// Digits are added while the magnitude is below `limit` and then only
// read over, so a larger number reads as one at least as large as
// `limit`, never more than ten times larger: the caller holds it to its
// range.
int read_decimal(const char*& p, long long limit, long long& value);
