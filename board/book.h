// The opening book: a file in the polyglot format (16-byte entries sorted by
// position key: key, move, weight, learn, all highest byte first), read
// whole into memory; its moves for the position on the board; the choice
// of one of them.
#pragma once
#include <cstdint>
#include <string>

#include "board/types.h"

// Settings, kept across games: whether the engine plays from the book, and
// whether it takes the move of the highest weight (1) or one at random with
// the weights as odds (0).
extern int book_enabled;
extern int book_best_move;

// What load_book found. Every answer but BOOK_LOADED leaves no book.
enum BookLoad {
    BOOK_LOADED,
    BOOK_NOT_FOUND,    // no such file
    BOOK_NOT_A_FILE,   // a directory or the like
    BOOK_UNREADABLE,   // it could not be opened or read
    BOOK_EMPTY,        // not one entry
    BOOK_TOO_LARGE,    // beyond the size the engine reads
    BOOK_TRUNCATED,    // its size is no whole number of entries
    BOOK_UNSORTED,     // its keys are not in ascending order
};

// Reads the book at `path` in place of the one loaded before; on failure
// no book is left. An empty path unloads the book (and answers BOOK_LOADED).
BookLoad load_book(const std::string& path);
void unload_book();
// An English sentence for what load_book answered, such as "no such file".
const char* book_load_text(BookLoad result);

// The file of the book loaded ("" for none) and its entries.
const std::string& book_file();
int book_entry_count();

// The key of the position on the board in the polyglot format: the men,
// the castling rights, the en-passant file when a pawn of the side to move
// stands beside the pawn that has just made its double step, and the side.
uint64_t polyglot_key();

// A book move for the position on the board, squares as the board's;
// castling goes as the king's move (the file writes king takes rook).
struct BookMove {
    Square from, to;
    int promotion;   // piece type, 0 for none
    int weight;
};
constexpr int BOOK_MOVES_LIMIT = 64;   // moves listed for one position, at most
// The book's moves for the position on the board in the order of the
// file, the moves of weight 0 included; how many.
int book_moves(BookMove* moves);

// The move to play from the book among the generated moves in move_stack
// slots [begin, end): a legal one of positive weight, chosen by the
// setting book_best_move; -1 when the book has none (or no book is loaded).
int choose_book_move(int begin, int end);
