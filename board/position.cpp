/*
 * Sets up the position record and the tree's root, and checks the one against its own cells. The
 * cells are the source: count_men derives material, counts and king squares from them, and
 * start_game_record then computes the key and empties the move list. position_consistent derives
 * the same data afresh and compares it with what is kept.
 */
#include "board/position.h"

#include <cstdio>

#include "board/board.h"
#include "board/keys.h"
#include "board/men_scan.h"
#include "board/tree.h"

PER_THREAD Position pos;
PER_THREAD Tree tree;

void put_man_at(Square s, int code) {
    if (code > 0)
        put_man<WHITE>(s, code);
    else
        put_man<BLACK>(s, code);
}

void remove_man_at(Square s) {
    const int code = pos.board[s];
    // An empty cell must stop here, as the test below would take it for a black man.
    if (code == EMPTY) return;
    if (code > 0)
        remove_man<WHITE>(s);
    else
        remove_man<BLACK>(s);
}

void clear_board() {
    // The border code ends a slider's walk, which runs on only while cells are EMPTY.
    for (int s = 0; s < BOARD_CELLS; ++s) pos.board[s] = on_board(s) ? EMPTY : OFFBOARD;
    pos.men_masks = MenMasks{0, 0};
    pos.white_material = pos.black_material = 0;
    pos.white_pawn_count = pos.black_pawn_count = 0;
    pos.white_piece_count = pos.black_piece_count = 0;
}

namespace {

struct MenCount {
    int material[2], pawns[2], pieces[2], kings[2];
    Square king_square[2];
};

// The men on the cells, by colour (White first).
MenCount men_on_cells() {
    MenCount n{};
    // The range also crosses the two border cells between ranks (A1 + 8 and A1 + 9 after the
    // first), hence the OFFBOARD test.
    for (int s = A1; s <= H8; ++s) {
        const int c = pos.board[s];
        if (c == EMPTY || c == OFFBOARD) continue;
        const int colour = c > 0 ? 0 : 1;
        const int type = type_of(c);
        // Kings stay out of material and piece counts; with two of a colour, the square met last
        // is kept.
        if (type == KING) {
            ++n.kings[colour];
            n.king_square[colour] = s;
            continue;
        }
        n.material[colour] += piece_value[type];
        ++(type == PAWN ? n.pawns : n.pieces)[colour];
    }
    return n;
}

}   // namespace

void count_men() {
    const MenCount n = men_on_cells();
    pos.white_material = n.material[0];
    pos.black_material = n.material[1];
    pos.white_pawn_count = n.pawns[0];
    pos.black_pawn_count = n.pawns[1];
    pos.white_piece_count = n.pieces[0];
    pos.black_piece_count = n.pieces[1];
    // A colour without a king keeps its former king square.
    if (n.kings[0] != 0) pos.white_king_square = n.king_square[0];
    if (n.kings[1] != 0) pos.black_king_square = n.king_square[1];
}

void start_game_record() {
    pos.fifty_move_counter = 0;
    pos.history_count = 0;
    compute_key();
    tree.ply = 0;
    // Generators write from ply_start[ply], so the root's list begins at slot 0.
    tree.ply_start[0] = 0;
    tree.move_stack_top = 0;
    tree.null_moves = 0;
}

// Key, counters and game history come with the copy; only the tree needs resetting.
void take_up_position(const Position& copy) {
    pos = copy;
    tree.ply = 0;
    tree.ply_start[0] = 0;
    tree.move_stack_top = 0;
    tree.null_moves = 0;
}

bool position_consistent() {
    // A later fault replaces an earlier one, so just the last found is printed.
    const char* fault = nullptr;
    for (int s = 0; s < BOARD_CELLS; ++s) {
        const int c = pos.board[s];
        if (!on_board(s) && c != OFFBOARD) fault = "a border cell holds a man";
        if (on_board(s) && c != EMPTY && (type_of(c) < PAWN || type_of(c) > KING)) fault = "a cell holds no piece code";
    }
    const MenMasks masks = men_masks_of(cell_bytes());
    const MenCount n = men_on_cells();
    if (masks.white_men != pos.men_masks.white_men || masks.black_men != pos.men_masks.black_men)
        fault = "the men masks differ from the cells";
    if (n.material[0] != pos.white_material || n.material[1] != pos.black_material) fault = "material";
    if (n.pawns[0] != pos.white_pawn_count || n.pawns[1] != pos.black_pawn_count) fault = "pawn counts";
    if (n.pieces[0] != pos.white_piece_count || n.pieces[1] != pos.black_piece_count) fault = "piece counts";
    // Exactly one king a side is required here, though count_men accepts none.
    if (n.kings[0] != 1 || n.kings[1] != 1 || n.king_square[0] != pos.white_king_square ||
        n.king_square[1] != pos.black_king_square)
        fault = "king squares";
    // a null move changes the key without a move of a man; the line's key
    // is known again once it is taken back
    if (tree.null_moves == 0 && key_of_cells() != pos.position_key) fault = "the key differs from the cells";
    if (fault) std::fprintf(stderr, "inconsistent position: %s\n", fault);
    return fault == nullptr;
}
