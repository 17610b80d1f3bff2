#include "search/pv_completion.h"

#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "search/ordering.h"
#include "search/tt.h"

namespace {

// This ply's move list, which the walk's generators overwrite: at the root
// of a running search it is the root list.
struct SavedList {
    int begin, end, top;
    MovePair hash;
    Move moves[MOVE_STACK_SIZE / MAX_PLY];
};

SavedList saved;

void save_list() {
    saved.begin = tree.ply_start[tree.ply];
    saved.end = tree.ply_start[tree.ply + 1];
    saved.top = tree.move_stack_top;
    saved.hash = tree.hash_move;
    const int n = saved.end - saved.begin;
    std::memcpy(saved.moves, &tree.move_stack[saved.begin], sizeof(Move) * static_cast<size_t>(n));
}

void restore_list() {
    const int n = saved.end - saved.begin;
    std::memcpy(&tree.move_stack[saved.begin], saved.moves, sizeof(Move) * static_cast<size_t>(n));
    tree.ply_start[tree.ply + 1] = saved.end;
    tree.move_stack_top = saved.top;
    tree.hash_move = saved.hash;
}

// The legal move of the side to move from m.from to m.to that makes
// `promotion` of a pawn (0 for none), generated at this ply; -1 when there
// is none.
int legal_move_of(MovePair m, int promotion) {
    if (!on_board(m.from) || !on_board(m.to)) return -1;
    generate_moves();
    return legal_slot_of(tree.ply_start[tree.ply], tree.ply_start[tree.ply + 1], m.from, m.to, promotion);
}

// The game ends in the position on the board: mate, stalemate or a draw by rule.
int game_ends_here() { return drawn_by_rule() || !has_legal_move(); }

}   // namespace

int promotion_to_queen(MovePair m) {
    const int rank = on_board(m.to) ? square_rank[m.to] : 0;
    return on_board(m.from) && type_of(pos.board[m.from]) == PAWN && (rank == 1 || rank == 8) ? QUEEN : 0;
}

FullLine complete_line(const RootLine& line, int depth) {
    FullLine full{};
    // the walk needs a ply of its own for each move, and its own list at each
    const int room = MAX_PLY - 2 - tree.ply;
    const int most = depth < FULL_LINE_LIMIT ? depth : FULL_LINE_LIMIT;
    int searched = 0;   // the moves of the search's own line
    while (searched < FULL_LINE_LIMIT && line.moves[searched].from != 0) ++searched;
    save_list();
    const int start_ply = tree.ply;
    for (int i = 0; i < room && full.length < FULL_LINE_LIMIT && pos.history_count < MAX_GAME_PLIES; ++i) {
        const int from_table = i >= searched;
        if (from_table && full.length >= most) break;
        const MovePair wanted = from_table ? tt_stored_move() : line.moves[i];
        if (wanted.from == 0) break;
        const int index = legal_move_of(wanted, from_table ? promotion_to_queen(wanted) : line.promotions[i]);
        if (index < 0) break;
        full.moves[full.length] = tree.move_stack[index];
        make_move(index);
        if (from_table && repetition_count() > 0) break;   // not taken
        ++full.length;
        if (game_ends_here()) break;
    }
    while (tree.ply > start_ply) unmake_move();
    restore_list();
    return full;
}
