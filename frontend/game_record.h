// The game record read as a game of chess: the position it starts from and
// its moves in SAN, with whether the game has ended. The record begins at
// the last set-up position, or after the last change of the side to move
// ("C") when one came between its moves.
#pragma once
#include "board/types.h"
#include "frontend/board_text.h"
#include "frontend/san.h"

struct GameText {
    char start_fen[FEN_BUFFER_SIZE];   // its move number is 1
    int first_index;                   // of the first move in game_history
    int first_mover;                   // WHITE or BLACK
    int count;                         // moves
    char san[MAX_GAME_PLIES][SAN_BUFFER_SIZE];
};

// Reads the record; the position and the record stay as they were (the
// moves are taken back and made again).
void read_game_record(GameText& text);

// The game's result in PGN's words as the position on the board decides
// it: "1-0" or "0-1" after a mate, "1/2-1/2" after a stalemate, a third
// repetition, fifty moves without a pawn move or capture, or with too few
// men to mate; "*" while the game goes on.
const char* position_result();
