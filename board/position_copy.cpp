/*
 * Copies a thread's game state out to a PositionCopy and back in. Both directions run through
 * copy_state, for which ThreadState gives the live globals the same field names as the record has.
 * The copy holds no men masks, so loading recomputes them once the fields are in place and then
 * resets the ply and the move stack.
 */
#include "board/position_copy.h"

#include <algorithm>

#include "board/board.h"
#include "board/keys.h"

namespace {

// One routine for both directions, so that no field is copied one way only.
template <class From, class To> void copy_state(const From& from, To& to) {
    std::copy(from.board, from.board + BOARD_CELLS, to.board);
    std::copy(from.square_move_count, from.square_move_count + BOARD_CELLS, to.square_move_count);
    to.side_to_move = from.side_to_move;
    to.white_king_square = from.white_king_square;
    to.black_king_square = from.black_king_square;
    to.white_material = from.white_material;
    to.black_material = from.black_material;
    to.white_pawn_count = from.white_pawn_count;
    to.black_pawn_count = from.black_pawn_count;
    to.white_piece_count = from.white_piece_count;
    to.black_piece_count = from.black_piece_count;
    to.ep_square = from.ep_square;
    to.fifty_move_counter = from.fifty_move_counter;
    to.white_castled = from.white_castled;
    to.black_castled = from.black_castled;
    to.position_key = from.position_key;
    to.history_count = from.history_count;
    // Only the first history_count records are copied; later entries of the destination keep
    // whatever they held.
    std::copy(from.game_history, from.game_history + from.history_count, to.game_history);
}

// The thread's globals seen as one record.
struct ThreadState {
    // Pointers and references, not values: what copy_state writes through this record lands in the
    // globals themselves.
    int32_t* board = ::board;
    int* square_move_count = ::square_move_count;
    int& side_to_move = ::side_to_move;
    int& white_king_square = ::white_king_square;
    int& black_king_square = ::black_king_square;
    int& white_material = ::white_material;
    int& black_material = ::black_material;
    int& white_pawn_count = ::white_pawn_count;
    int& black_pawn_count = ::black_pawn_count;
    int& white_piece_count = ::white_piece_count;
    int& black_piece_count = ::black_piece_count;
    int& ep_square = ::ep_square;
    int& fifty_move_counter = ::fifty_move_counter;
    uint8_t& white_castled = ::white_castled;
    uint8_t& black_castled = ::black_castled;
    HashKey& position_key = ::position_key;
    int& history_count = ::history_count;
    HistoryRecord* game_history = ::game_history;
};

}   // namespace

void save_position(PositionCopy& copy) {
    const ThreadState live;
    copy_state(live, copy);
}

void load_position(const PositionCopy& copy) {
    ThreadState live;
    copy_state(copy, live);
    // Must come after copy_state: until this call the masks still belong to the position held
    // before.
    compute_men_masks();
    ply = 0;
    ply_start[0] = 0;
    move_stack_top = 0;
}
