// The unit tests' position fixtures: set-up from a FEN, the moves of the
// current ply and one looked up by its squares, a snapshot of every global
// of the position.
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
    hash_move = MovePair{0, 0};
    std::memset(pv_table, 0, sizeof pv_table);
    std::memset(killer1, 0, sizeof killer1);
    std::memset(killer2, 0, sizeof killer2);
    std::memset(mate_killer, 0, sizeof mate_killer);
    std::memset(history_table, 0, sizeof history_table);
}

// Every global of the position that make/unmake must restore.
struct Snapshot {
    int32_t cells[BOARD_CELLS];
    int side, white_king, black_king;
    int white_material, black_material, white_pawns, black_pawns, white_pieces, black_pieces;
    int ep, fifty;
    uint8_t white_castled, black_castled;
    int move_counts[BOARD_CELLS];
    HashKey key;
    int history, ply;
    MenMasks masks;
};

inline Snapshot take_snapshot() {
    Snapshot s;
    std::memcpy(s.cells, board, sizeof board);
    s.side = side_to_move;
    s.white_king = white_king_square;
    s.black_king = black_king_square;
    s.white_material = white_material;
    s.black_material = black_material;
    s.white_pawns = white_pawn_count;
    s.black_pawns = black_pawn_count;
    s.white_pieces = white_piece_count;
    s.black_pieces = black_piece_count;
    s.ep = ep_square;
    s.fifty = fifty_move_counter;
    s.white_castled = white_castled;
    s.black_castled = black_castled;
    std::memcpy(s.move_counts, square_move_count, sizeof square_move_count);
    s.key = position_key;
    s.history = history_count;
    s.ply = ply;
    s.masks = men_masks;
    return s;
}

// Empty string when equal, else the names of the fields that differ.
inline std::string snapshot_difference(const Snapshot& a, const Snapshot& b) {
    std::string d;
    auto check = [&d](bool same, const char* name) {
        if (!same) d += std::string(name) + " ";
    };
    check(std::memcmp(a.cells, b.cells, sizeof a.cells) == 0, "board");
    check(a.side == b.side, "side");
    check(a.white_king == b.white_king && a.black_king == b.black_king, "kings");
    check(a.white_material == b.white_material && a.black_material == b.black_material, "material");
    check(a.white_pawns == b.white_pawns && a.black_pawns == b.black_pawns, "pawns");
    check(a.white_pieces == b.white_pieces && a.black_pieces == b.black_pieces, "pieces");
    check(a.ep == b.ep, "ep");
    check(a.fifty == b.fifty, "fifty");
    check(a.white_castled == b.white_castled && a.black_castled == b.black_castled, "castled");
    check(std::memcmp(a.move_counts, b.move_counts, sizeof a.move_counts) == 0, "move counts");
    check(a.key == b.key, "key");
    check(a.history == b.history && a.ply == b.ply, "history/ply");
    check(a.masks.white_men == b.masks.white_men && a.masks.black_men == b.masks.black_men, "men masks");
    return d;
}

// The derived counters and the men masks agree with the men on the board.
inline std::string counts_difference() {
    int material[2] = {0, 0}, pawns[2] = {0, 0}, pieces[2] = {0, 0}, kings[2] = {0, 0};
    Square king_at[2] = {0, 0};
    uint64_t men_bits[2] = {0, 0};
    for (int s = 0; s < BOARD_CELLS; ++s) {
        const int c = board[s];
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
    if (king_at[0] != white_king_square || king_at[1] != black_king_square) d += "king squares ";
    if (material[0] != white_material || material[1] != black_material) d += "material ";
    if (pawns[0] != white_pawn_count || pawns[1] != black_pawn_count) d += "pawn counts ";
    if (pieces[0] != white_piece_count || pieces[1] != black_piece_count) d += "piece counts ";
    if (men_bits[0] != men_masks.white_men || men_bits[1] != men_masks.black_men) d += "men masks ";
    return d;
}

inline HashKey key_from_scratch() {
    const HashKey kept = position_key;
    compute_key();
    const HashKey fresh = position_key;
    position_key = kept;
    return fresh;
}

// A new game set up from a FEN that must be accepted, with empty ordering tables.
inline void set_position(const std::string& fen) {
    new_game();
    clear_ordering_tables();
    setup_from_fen(fen.c_str());
    ASSERT_EQ(setup_refused, 0) << fen;
}

inline std::vector<Move> moves_of_ply() {
    return std::vector<Move>(move_stack + ply_start[ply], move_stack + ply_start[ply + 1]);
}

// Index in move_stack of the move from -> to (with that promotion piece)
// among the moves generated at the current ply, -1 when there is none.
inline int find_move(Square from, Square to, int promotion = 0) {
    for (int i = ply_start[ply]; i < ply_start[ply + 1]; ++i)
        if (move_stack[i].from == from && move_stack[i].to == to && move_stack[i].promotion == promotion) return i;
    return -1;
}

inline std::string coordinates(const Move& m) {
    char text[6];
    return coordinate_text(m, text);
}
