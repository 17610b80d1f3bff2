#include "frontend/game_record.h"

#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/position.h"
#include "frontend/movetext.h"

namespace {

Position saved_game;   // large: kept out of the stack

// The FEN of the position on the board with its move number set to 1.
void fen_numbered_one(char* buffer) {
    position_fen(buffer);
    char* number = std::strrchr(buffer, ' ');
    if (number != nullptr) std::strcpy(number, " 1");
}

// The slot of the move the record entry names, among the moves of the side
// to move generated at ply 0; -1 when none.
int slot_of(const HistoryRecord& r) {
    generate_moves();
    return find_generated_move(r.from, r.to, r.promotion);
}

}   // namespace

void read_game_record(GameText& text) {
    saved_game = pos;
    const int total = pos.history_count;
    for (int i = 0; i < total; ++i) take_back_move();
    text.first_index = 0;
    text.count = 0;
    text.first_mover = pos.side_to_move;
    fen_numbered_one(text.start_fen);
    for (int i = 0; i < total; ++i) {
        // from the copy: the SAN writer's trial moves write past the record's end
        const HistoryRecord& r = saved_game.game_history[i];
        if (colour_of(pos.board[r.from]) != pos.side_to_move) {
            // "C" came before this move: the game as chess knows it starts here
            hand_move_to_other_side();
            text.first_index = i;
            text.count = 0;
            text.first_mover = pos.side_to_move;
            fen_numbered_one(text.start_fen);
        }
        const int slot = slot_of(r);
        if (slot < 0) break;   // not to be had; the copy below puts the game back
        san_text(slot, text.san[text.count++]);
        play_move(slot);
    }
    if (pos.history_count != total || pos.position_key != saved_game.position_key) take_up_position(saved_game);
}

const char* position_result() {
    if (!has_legal_move()) {
        if (!side_to_move_in_check()) return "1/2-1/2";
        return pos.side_to_move == WHITE ? "0-1" : "1-0";
    }
    if (drawn_by_rule()) return "1/2-1/2";
    return "*";
}
