// Building the evaluation's scratch state from the board.
#include "eval/scratch.h"

PER_THREAD int material_score;
PER_THREAD Square white_men[MEN_SLOTS], black_men[MEN_SLOTS];
PER_THREAD int white_men_count, black_men_count;
PER_THREAD Square white_men_by_type[7][MEN_SLOTS], black_men_by_type[7][MEN_SLOTS];
PER_THREAD int white_type_count[7], black_type_count[7];
PER_THREAD int white_rear_pawn[10], black_rear_pawn[10];
PER_THREAD MenRecord white_record, black_record;
PER_THREAD int white_development, black_development;
PER_THREAD int white_passer_count, black_passer_count;
PER_THREAD int white_passer_distance, black_passer_distance;

void build_scratch() {
    for (int i = 0; i < MEN_SLOTS; ++i) white_men[i] = black_men[i] = 0;
    white_men_count = black_men_count = 0;
    for (int t = 0; t < 7; ++t) white_type_count[t] = black_type_count[t] = 0;
    for (int f = 0; f < 10; ++f) {
        white_rear_pawn[f] = NO_WHITE_PAWN;
        black_rear_pawn[f] = NO_BLACK_PAWN;
    }
    for (Square row = A1; row <= A8; row += 10)
        for (Square s = row; s < row + 8; ++s) {
            const int man = board[s];
            if (man == EMPTY) continue;
            // a set-up board may hold more men than a game can; the extra
            // ones are left out rather than written past the lists
            if (man > 0) {
                if (white_men_count >= MEN_SLOTS) continue;
                white_men[white_men_count++] = s;
                white_men_by_type[man][white_type_count[man]++] = s;
                if (man == PAWN && rank_of(s) < white_rear_pawn[file_of(s)])
                    white_rear_pawn[file_of(s)] = rank_of(s);
            } else {
                if (black_men_count >= MEN_SLOTS) continue;
                black_men[black_men_count++] = s;
                black_men_by_type[-man][black_type_count[-man]++] = s;
                if (man == -PAWN && rank_of(s) > black_rear_pawn[file_of(s)])
                    black_rear_pawn[file_of(s)] = rank_of(s);
            }
        }
    white_record = MenRecord{};
    black_record = MenRecord{};
    white_development = black_development = 0;
}
