// The one global position: board, side to move, counters kept in step
// with the board, the move stack and the game history.
#pragma once
#include "board/types.h"

extern int32_t board[BOARD_CELLS];
extern const int32_t initial_board[BOARD_CELLS];

extern const int piece_value[7];
extern const int piece_class_value[7];
extern const int square_rank[BOARD_CELLS];
extern int square_distance[10000];   // index 100 * a + b

extern int side_to_move;
extern int white_king_square, black_king_square;
extern int white_material, black_material;
extern int white_pawn_count, black_pawn_count;
extern int white_piece_count, black_piece_count;
extern int ep_square;
extern int fifty_move_counter;
extern uint8_t white_castled, black_castled;
extern int square_move_count[BOARD_CELLS];

extern Move move_stack[MOVE_STACK_SIZE];
extern int ply_start[MAX_PLY + 1];
extern int move_stack_top;

extern HistoryRecord game_history[HISTORY_SIZE];
extern int history_count;
extern int ply;

inline int distance(Square a, Square b) { return square_distance[100 * a + b]; }

void new_game();
