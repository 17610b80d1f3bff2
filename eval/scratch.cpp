// Building the evaluation's scratch state from the board.
#include "eval/scratch.h"

#include <algorithm>

#include "board/men_scan.h"

PER_THREAD int material_score;
PER_THREAD Square white_men[MEN_SLOTS], black_men[MEN_SLOTS];
PER_THREAD int white_men_count, black_men_count;
PER_THREAD uint64_t occupied_squares;
PER_THREAD Square white_men_by_type[7][MEN_SLOTS], black_men_by_type[7][MEN_SLOTS];
PER_THREAD int white_type_count[7], black_type_count[7];
PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];
PER_THREAD MenRecord white_record, black_record;
PER_THREAD int white_development, black_development;
PER_THREAD int white_passer_count, black_passer_count;
PER_THREAD int white_passer_distance, black_passer_distance;

namespace {

// The men of colour C: men lists, type lists and rear pawns. The board is
// read as a mask of C's men (board/men_scan.h), so the walk visits the men
// and not the empty squares.
template <int C>
void scan_men(uint64_t mask, Square* men, Square (*by_type)[MEN_SLOTS], int* type_count, int* rear, int& men_count) {
    int count = 0;
    while (mask != 0 && count < MEN_SLOTS) {
        const int i = __builtin_ctzll(mask);
        mask &= mask - 1;
        const Square s = square_of_bit(i);
        const int type = board[s] * C;
        men[count++] = s;
        by_type[type][type_count[type]++] = s;
    }
    // White's rear pawn is its lowest, Black's its highest.
    for (int i = 0; i < type_count[PAWN]; ++i) {
        const Square s = by_type[PAWN][i];
        const int f = file_of(s), r = rank_of(s);
        rear[f] = C == WHITE ? std::min(rear[f], r) : std::max(rear[f], r);
    }
    for (int i = count; i < MEN_SLOTS; ++i) men[i] = 0;
    men_count = count;
}

}   // namespace

void build_scratch() {
    for (int t = 0; t < 7; ++t) white_type_count[t] = black_type_count[t] = 0;
    for (int f = 0; f < 10; ++f) {
        white_rear_pawn[f] = NO_WHITE_PAWN;
        black_rear_pawn[f] = NO_BLACK_PAWN;
    }
    // a set-up board may hold more men than a game can; the extra
    // ones are left out rather than written past the lists
    const uint64_t white = men_mask<WHITE>(), black = men_mask<BLACK>();
    occupied_squares = white | black;
    scan_men<WHITE>(white, white_men, white_men_by_type, white_type_count, white_rear_pawn, white_men_count);
    scan_men<BLACK>(black, black_men, black_men_by_type, black_type_count, black_rear_pawn, black_men_count);
    white_record = MenRecord{};
    black_record = MenRecord{};
    white_development = black_development = 0;
}
