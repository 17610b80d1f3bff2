// Text of UCI mode: the words of a line, numbers, move text and the
// "info string" notes that tell the interface what was ignored.
#pragma once
#include <string>
#include <vector>

#include "board/platform.h"
#include "board/types.h"

using Words = std::vector<std::string>;

// The words of a line: any run of blanks, tabs and carriage returns parts them.
Words split_words(const std::string& line);

// The words from `first` on, joined by single blanks.
std::string join_words(const Words& words, size_t first, size_t end);

// 1 when the word is a decimal integer with an optional sign; the value
// saturates far beyond any limit the commands accept.
int read_number(const std::string& word, long long& value);

// Names compared without regard to case.
int same_name(const std::string& a, const std::string& b);

// A word as a note may show it: printable characters only, long ones cut.
std::string shown(const std::string& word);
// A text as a note may show it whole (a file, a path): printable characters only.
std::string printable(const std::string& text);

// Prints "info string " and the formatted note, a line end, and flushes.
void info_string(const char* format, ...) PRINTF_FORMAT(1, 2);

// The move in UCI notation: e2e4, e7e8q; "0000" for no move.
std::string uci_move_text(Square from, Square to, int promotion);
