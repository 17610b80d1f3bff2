#include "board/board.h"

#include <cstdlib>
#include <cstring>

#include "board/keys.h"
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

constexpr int START_MATERIAL = 4130;   // 8 pawns, 2 knights, 2 bishops, 2 rooks, a queen
constexpr int START_PAWNS = 8;
constexpr int START_PIECES = 7;

void fill_square_distance() {
    for (int a = A1; a <= H8; ++a)
        for (int b = A1; b <= H8; ++b) {
            int files = std::abs(file_of(a) - file_of(b));
            int ranks = std::abs(rank_of(a) - rank_of(b));
            square_distance[100 * a + b] = files > ranks ? files : ranks;
        }
}

}   // namespace

PER_THREAD int32_t board[BOARD_CELLS];
const int32_t (&initial_board)[BOARD_CELLS] = INITIAL_CELLS.cell;

int square_distance[10000];

PER_THREAD int side_to_move = WHITE;
PER_THREAD int white_king_square = E1, black_king_square = E8;
PER_THREAD int white_material, black_material;
PER_THREAD int white_pawn_count, black_pawn_count;
PER_THREAD int white_piece_count, black_piece_count;
PER_THREAD int ep_square;
PER_THREAD int fifty_move_counter;
PER_THREAD uint8_t white_castled, black_castled;
PER_THREAD int square_move_count[BOARD_CELLS];
PER_THREAD MenMasks men_masks;

PER_THREAD Move move_stack[MOVE_STACK_SIZE];
PER_THREAD int ply_start[MAX_PLY + 1];
PER_THREAD int move_stack_top;

PER_THREAD HistoryRecord game_history[HISTORY_SIZE];
PER_THREAD int history_count;
PER_THREAD int ply;

void compute_men_masks() {
    MenMasks m{0, 0};
    for (int s = A1; s <= H8; ++s) {
        const int c = board[s];
        if (c != EMPTY && c != OFFBOARD) (c > 0 ? m.white_men : m.black_men) |= SQUARE_MASKS.bit[s];
    }
    men_masks = m;
}

void set_initial_position() {
    std::memcpy(board, initial_board, sizeof board);
    white_king_square = E1;
    black_king_square = E8;
    white_castled = black_castled = 0;
    for (int s = A1; s <= H8; ++s) square_move_count[s] = 0;
    history_count = 0;
    fifty_move_counter = 0;
    side_to_move = WHITE;
    ep_square = 0;
    compute_key();
    compute_men_masks();
    white_material = black_material = START_MATERIAL;
    white_piece_count = black_piece_count = START_PIECES;
    white_pawn_count = black_pawn_count = START_PAWNS;
    ply_start[0] = 0;
    ply = 0;
}

void new_game() {
    fill_square_distance();
    init_keys();
    set_initial_position();
    if (!tt_table || !eval_cache) allocate_tables();
    clear_tables();
    reset_settings();
}
