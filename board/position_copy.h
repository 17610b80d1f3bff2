// A copy of the whole game state of one thread (position, counters, keys and
// the game record), so that another thread can take the same position up.
#pragma once
#include "board/types.h"

struct PositionCopy {
    int32_t board[BOARD_CELLS];
    int square_move_count[BOARD_CELLS];
    int side_to_move;
    int white_king_square, black_king_square;
    int white_material, black_material;
    int white_pawn_count, black_pawn_count;
    int white_piece_count, black_piece_count;
    int ep_square;
    int fifty_move_counter;
    uint8_t white_castled, black_castled;
    HashKey position_key;
    int history_count;
    HistoryRecord game_history[HISTORY_SIZE];
};

void save_position(PositionCopy& copy);
// The thread's game state becomes the copy's, at ply 0 of an empty move stack.
void load_position(const PositionCopy& copy);
