// The unit tests' position fixtures: set-up from a FEN, the moves of the
// current ply and one looked up by its squares, a snapshot of the position
// record.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/keys.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"
#include "search/ordering.h"

inline void clear_ordering_tables() {
    tree.hash_move = MovePair{0, 0};
    std::memset(tree.pv_table, 0, sizeof tree.pv_table);
    std::memset(tree.killer1, 0, sizeof tree.killer1);
    std::memset(tree.killer2, 0, sizeof tree.killer2);
    std::memset(tree.mate_killer, 0, sizeof tree.mate_killer);
    std::memset(tree.history_table, 0, sizeof tree.history_table);
}

// What make/unmake must restore: a copy of the thread's position record,
// and the ply.
struct Snapshot {
    Position position;
    int ply;
};

inline Snapshot take_snapshot() { return Snapshot{pos, tree.ply}; }

// Empty string when equal, else the names of the fields that differ (of
// the game record, only the entries in use).
inline std::string snapshot_difference(const Snapshot& s, const Snapshot& t) {
    const Position& a = s.position;
    const Position& b = t.position;
    std::string d;
    auto check = [&d](bool same, const char* name) {
        if (!same) d += std::string(name) + " ";
    };
    check(std::memcmp(a.board, b.board, sizeof a.board) == 0, "board");
    check(a.side_to_move == b.side_to_move, "side");
    check(a.white_king_square == b.white_king_square && a.black_king_square == b.black_king_square, "kings");
    check(a.white_material == b.white_material && a.black_material == b.black_material, "material");
    check(a.white_pawn_count == b.white_pawn_count && a.black_pawn_count == b.black_pawn_count, "pawns");
    check(a.white_piece_count == b.white_piece_count && a.black_piece_count == b.black_piece_count, "pieces");
    check(a.ep_square == b.ep_square, "ep");
    check(a.fifty_move_counter == b.fifty_move_counter, "fifty");
    check(a.white_castled == b.white_castled && a.black_castled == b.black_castled, "castled");
    check(std::memcmp(a.square_move_count, b.square_move_count, sizeof a.square_move_count) == 0, "move counts");
    check(a.position_key == b.position_key, "key");
    check(a.history_count == b.history_count && s.ply == t.ply, "history/ply");
    check(a.history_count != b.history_count ||
              std::memcmp(a.game_history, b.game_history, sizeof(HistoryRecord) * a.history_count) == 0,
          "game record");
    check(a.men_masks.white_men == b.men_masks.white_men && a.men_masks.black_men == b.men_masks.black_men,
          "men masks");
    return d;
}

// The derived counters and the men masks agree with the men on the board.
inline std::string counts_difference() {
    int material[2] = {0, 0}, pawns[2] = {0, 0}, pieces[2] = {0, 0}, kings[2] = {0, 0};
    Square king_at[2] = {0, 0};
    uint64_t men_bits[2] = {0, 0};
    for (int s = 0; s < BOARD_CELLS; ++s) {
        const int c = pos.board[s];
        if (!on_board(s)) {
            if (c != OFFBOARD) return "border cell " + std::to_string(s);
            continue;
        }
        if (c == EMPTY) continue;
        const int colour = c > 0 ? 0 : 1;
        const int type = c > 0 ? c : -c;
        if (type < PAWN || type > KING) return "bad code on " + std::to_string(s);
        // bit 8 * (rank - 1) + (file - 1)
        const uint64_t bit = uint64_t{1} << (8 * (s / 10 - 2) + s % 10 - 1);
        men_bits[colour] |= bit;
        if (type == KING) {
            ++kings[colour];
            king_at[colour] = s;
            continue;
        }
        material[colour] += piece_value[type];
        ++(type == PAWN ? pawns : pieces)[colour];
    }
    std::string d;
    if (kings[0] != 1 || kings[1] != 1) d += "king count ";
    if (king_at[0] != pos.white_king_square || king_at[1] != pos.black_king_square) d += "king squares ";
    if (material[0] != pos.white_material || material[1] != pos.black_material) d += "material ";
    if (pawns[0] != pos.white_pawn_count || pawns[1] != pos.black_pawn_count) d += "pawn counts ";
    if (pieces[0] != pos.white_piece_count || pieces[1] != pos.black_piece_count) d += "piece counts ";
    if (men_bits[0] != pos.men_masks.white_men || men_bits[1] != pos.men_masks.black_men) d += "men masks ";
    return d;
}

inline HashKey key_from_scratch() { return key_of_cells(); }

// A new game set up from a FEN that must be accepted, with empty ordering tables.
inline void set_position(const std::string& fen) {
    new_game();
    clear_ordering_tables();
    setup_from_fen(fen.c_str());
    ASSERT_EQ(setup_refused, 0) << fen;
}

inline std::vector<Move> moves_of_ply() {
    return std::vector<Move>(tree.move_stack + tree.ply_start[tree.ply],
                             tree.move_stack + tree.ply_start[tree.ply + 1]);
}

// Index in move_stack of the move from -> to (with that promotion piece)
// among the moves generated at the current ply, -1 when there is none.
inline int find_move(Square from, Square to, int promotion = 0) {
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i)
        if (tree.move_stack[i].from == from && tree.move_stack[i].to == to && tree.move_stack[i].promotion == promotion)
            return i;
    return -1;
}

inline std::string coordinates(const Move& m) {
    char text[6];
    return coordinate_text(m, text);
}
