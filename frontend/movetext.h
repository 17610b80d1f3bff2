// The two move notations and the reading of a user's move.
#pragma once
#include "board/types.h"

// The console's piece letters, by piece type: P C A T D R; the protocols'
// (and the English ones, upper-cased): p n b r q k.
inline constexpr char CONSOLE_PIECE_LETTERS[] = " PCATDR";
inline constexpr char PROTOCOL_PIECE_LETTERS[] = " pnbrqk";

// The piece a pawn becomes for a letter after its move, in either case:
// the console's C, A, T, D, and with english_too the English N, B, R, Q;
// 0 for any other letter.
int promotion_of_letter(char letter, int english_too);

// "e2e4", "e7e8q": the protocol's notation, as the tools print moves too.
char* coordinate_text(const Move& m, char* buffer);   // buffer of 6 chars
// The move in move_stack slot `index`: in the console's notation (Pe2-e4,
// Cg1-f3, Pe7-e8D), and as the protocol's line "move e2e4" (flushed).
void print_move(int index);
void print_protocol_move(int index);
int play_user_move(char* text);   // 1 when played
// Makes the move generated at ply 0 in slot `index` for the side to move;
// refuses it with the king message (0) when it leaves the mover's king
// attacked, 1 when it stands.
int play_generated_move(int index);
// Index of the move generated at the current ply from `from` to `to` (of a
// promotion, the one that makes `promotion`), or -1.
int find_generated_move(Square from, Square to, int promotion);
