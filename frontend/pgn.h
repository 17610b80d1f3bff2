// Games in PGN, the text format chess programs exchange games in: writing
// one, and reading the first game of a file.
#pragma once
#include <cstdio>

#include "board/types.h"
#include "frontend/game_record.h"

// The seven tags every PGN game has, in their order.
struct PgnTags {
    const char* event;
    const char* site;
    const char* date;   // "2026.01.31"
    const char* round;
    const char* white;
    const char* black;
    const char* result;   // "1-0", "0-1", "1/2-1/2" or "*"
};

// The tags (with SetUp and FEN when the game does not start from the
// initial position), a blank line, the numbered moves in lines of at most
// 79 characters ending with the result, and a blank line. 1 when written.
int write_pgn(std::FILE* out, const PgnTags& tags, const GameText& game);

constexpr int PGN_VALUE_SIZE = 256;   // a tag value and its terminator, longer ones cut
constexpr int PGN_MOVE_SIZE = 16;     // a move token and its terminator

struct PgnGame {
    char white[PGN_VALUE_SIZE];
    char black[PGN_VALUE_SIZE];
    char result[PGN_VALUE_SIZE];    // the Result tag, or the token that ends the moves
    char fen[PGN_VALUE_SIZE];       // the FEN tag, empty when there is none
    char variant[PGN_VALUE_SIZE];   // the Variant tag, empty when there is none
    int count;                      // moves read
    int too_long;                   // the game has more moves than a game record holds
    char moves[MAX_GAME_PLIES][PGN_MOVE_SIZE];
};

// Reads the first game of the text: its tags and the moves of its main
// line, as written (move numbers, comments, variations, annotation glyphs
// and the result left out). 0 when the text holds no game.
int read_pgn_game(std::FILE* in, PgnGame& game);
