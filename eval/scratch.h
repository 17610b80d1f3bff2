// The evaluation's scratch state: rebuilt by every full evaluation and read
// by the term files (pawns, king, pieces, endgames).
#pragma once
#include "board/board.h"
#include "board/types.h"

constexpr int MEN_SLOTS = 17;

// Which set of term variants the men loop applies.
enum Regime { MIDDLEGAME, ENDGAME };

// Material balance from the side to move's view (halved or quartered by
// some endgame adjustments before the positional sums are added).
extern PER_THREAD int material_score;

// The squares of all men of each colour, king and pawns included, in
// ascending square order; the slots past the count read 0.
extern PER_THREAD Square white_men[MEN_SLOTS], black_men[MEN_SLOTS];
extern PER_THREAD int white_men_count, black_men_count;

// Every man of both colours, bit 8 * (rank - 1) + (file - 1) (board/men_scan.h).
extern PER_THREAD uint64_t occupied_squares;

// The same men grouped by piece type 1..6, each group in ascending square
// order, so that the men loops call one term function per group.
extern PER_THREAD Square white_men_by_type[7][MEN_SLOTS], black_men_by_type[7][MEN_SLOTS];
extern PER_THREAD int white_type_count[7], black_type_count[7];

// Per file 0..9: the lowest rank of a white pawn (8 when none) and the
// highest rank of a black pawn (1 when none). Files 0 and 9 keep these.
constexpr int NO_WHITE_PAWN = 8;
constexpr int NO_BLACK_PAWN = 1;
extern PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];

// What the men loop has met of one colour so far.
struct MenRecord {
    int knights, bishops, rooks, queens;
    Square knight_square[2];   // the first two knights, lower square first
    int bishop_colour;         // square colour of the last bishop met
    int rooks_recorded;        // rooks that received their full terms
    Square rook_square[2];     // the first two of those
    Square queen_square;       // the last queen that received its full terms, 0 when none
};
extern PER_THREAD MenRecord white_record, black_record;

extern PER_THREAD int white_development, black_development;
extern PER_THREAD int white_passer_count, black_passer_count;
extern PER_THREAD int white_passer_distance, black_passer_distance;

// Zeroes the men lists, resets the rear-pawn files, walks the board once
// (filling both forms of the lists),
// clears the records and the development counts.
void build_scratch();

// Colour-parameterised views of the globals above (board/board.h has
// those of the board's counters). "Own" is colour C,
// "enemy" the other colour.
template <int C> inline MenRecord& record_of() { return C == WHITE ? white_record : black_record; }
template <int C> inline const int* rear_pawn_of() { return C == WHITE ? white_rear_pawn : black_rear_pawn; }
template <int C> inline constexpr int no_pawn_mark() { return C == WHITE ? NO_WHITE_PAWN : NO_BLACK_PAWN; }
template <int C> inline int development_of() { return C == WHITE ? white_development : black_development; }

// No pawn of colour C on file f.
template <int C> inline bool file_without_pawn(int f) { return rear_pawn_of<C>()[f] == no_pawn_mark<C>(); }
inline bool file_without_pawns(int f) { return file_without_pawn<WHITE>(f) && file_without_pawn<BLACK>(f); }
