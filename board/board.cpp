/*
 * Sets up a new game. The starting layout is written as a readable diagram and turned at compile
 * time into mailbox order, 12 rows of 10 cells with a border of OFFBOARD around the squares.
 * new_game fills the distances and keys, places the men through set_initial_position, then readies
 * the tables and settings.
 */
#include "board/board.h"

#include <cstdlib>

#include "board/keys.h"
#include "board/position.h"
#include "board/settings.h"
#include "board/tables.h"

namespace {

struct Cells {
    int32_t cell[BOARD_CELLS];
};

constexpr int ROWS = 12;
constexpr int COLUMNS = 10;

// Turns a table written as a diagram (top row first, so rank 8 above rank 1)
// into mailbox order (cell 0 first).
constexpr Cells from_diagram(const Cells& diagram) {
    Cells mailbox{};
    // Row r lands on row 11 - r and columns stay: the white king at diagram cell 95 goes to (11 -
    // 9) * 10 + 5 = 25.
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            mailbox.cell[(ROWS - 1 - row) * COLUMNS + column] = diagram.cell[row * COLUMNS + column];
    return mailbox;
}

constexpr int X = OFFBOARD;
// clang-format off
constexpr Cells INITIAL_DIAGRAM = {{
    X,  X,  X,  X,  X,  X,  X,  X,  X,  X,
    X,  X,  X,  X,  X,  X,  X,  X,  X,  X,
    X, -4, -2, -3, -5, -6, -3, -2, -4,  X,   // rank 8
    X, -1, -1, -1, -1, -1, -1, -1, -1,  X,
    X,  0,  0,  0,  0,  0,  0,  0,  0,  X,
    X,  0,  0,  0,  0,  0,  0,  0,  0,  X,
    X,  0,  0,  0,  0,  0,  0,  0,  0,  X,
    X,  0,  0,  0,  0,  0,  0,  0,  0,  X,
    X,  1,  1,  1,  1,  1,  1,  1,  1,  X,
    X,  4,  2,  3,  5,  6,  3,  2,  4,  X,   // rank 1
    X,  X,  X,  X,  X,  X,  X,  X,  X,  X,
    X,  X,  X,  X,  X,  X,  X,  X,  X,  X,
}};
// clang-format on
constexpr Cells INITIAL_CELLS = from_diagram(INITIAL_DIAGRAM);

void fill_square_distance() {
    for (int a = A1; a <= H8; ++a)
        for (int b = A1; b <= H8; ++b) {
            int files = std::abs(file_of(a) - file_of(b));
            int ranks = std::abs(rank_of(a) - rank_of(b));
            // The larger difference counts: a1 and e4 (21 and 55) use entry 2155, and 4 files and
            // 3 ranks apart give 4.
            square_distance[100 * a + b] = files > ranks ? files : ranks;
        }
}

}   // namespace

const int32_t (&initial_board)[BOARD_CELLS] = INITIAL_CELLS.cell;

int square_distance[10000];

void set_initial_position() {
    // The loop below places only the men, so the empty squares depend on this clearing.
    clear_board();
    for (int s = A1; s <= H8; ++s)
        if (initial_board[s] != EMPTY) put_man_at(s, initial_board[s]);
    count_men();
    pos.white_castled = pos.black_castled = 0;
    for (int s = A1; s <= H8; ++s) pos.square_move_count[s] = 0;
    pos.side_to_move = WHITE;
    pos.ep_square = 0;
    start_game_record();
}

void new_game() {
    fill_square_distance();
    init_keys();
    set_initial_position();
    // Allocation happens only while a table is missing; later games keep the memory and just clear
    // it.
    if (!tt_table || !eval_cache) allocate_tables();
    clear_tables();
    reset_settings();
}
