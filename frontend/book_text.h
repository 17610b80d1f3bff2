// The opening book as the front ends show it to a person: the console's
// command and xboard's "bk" listing.
#pragma once
#include <string>

// The console's "libro": with a file name it opens that book and plays
// from it; "si" and "no" switch the book on and off; alone it says which
// book is open, whether it is on, and lists its moves for the position.
void console_book_command(const char* text);

// xboard's "bk": the book's moves for the position with their weights, each
// line after a blank, then an empty line; nothing while no book is open.
void print_book_listing();
// The text print_book_listing prints.
std::string book_listing();

// --book FILE at start-up: opens the book and switches it on, or says why
// it could not on standard error (the engine then plays without one).
void open_book_at_start(const char* file);
