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
    saved.begin = ply_start[ply];
    saved.end = ply_start[ply + 1];
    saved.top = move_stack_top;
    saved.hash = hash_move;
    const int n = saved.end - saved.begin;
    std::memcpy(saved.moves, &move_stack[saved.begin], sizeof(Move) * static_cast<size_t>(n));
}

void restore_list() {
    const int n = saved.end - saved.begin;
    std::memcpy(&move_stack[saved.begin], saved.moves, sizeof(Move) * static_cast<size_t>(n));
    ply_start[ply + 1] = saved.end;
    move_stack_top = saved.top;
    hash_move = saved.hash;
}

// The legal move of the side to move from m.from to m.to, a promotion to a
// queen, generated at this ply; -1 when there is none.
int legal_move_of(MovePair m) {
    if (!on_board(m.from) || !on_board(m.to)) return -1;
    generate_moves();
    for (int i = ply_start[ply]; i < ply_start[ply + 1]; ++i) {
        const Move& g = move_stack[i];
        if (g.from != m.from || g.to != m.to) continue;
        if (g.promotion != 0 && g.promotion != QUEEN) continue;
        return move_is_legal(i) ? i : -1;
    }
    return -1;
}

}   // namespace

FullLine complete_line(const MovePair* line, int depth) {
    FullLine full{};
    // the walk needs a ply of its own for each move, and its own list at each
    const int room = MAX_PLY - 2 - ply;
    const int most = depth < FULL_LINE_LIMIT ? depth : FULL_LINE_LIMIT;
    int searched = 0;   // the pairs of `line` still being followed
    while (line[searched].from != 0 && searched < FULL_LINE_LIMIT) ++searched;
    save_list();
    const int start_ply = ply;
    for (int i = 0; i < room && full.length < FULL_LINE_LIMIT; ++i) {
        const int from_table = i >= searched;
        if (from_table && full.length >= most) break;
        const MovePair wanted = from_table ? tt_stored_move() : line[i];
        if (wanted.from == 0) break;
        const int index = legal_move_of(wanted);
        if (index < 0) break;
        full.moves[full.length] = move_stack[index];
        make_move(index);
        if (from_table && repetition_count() > 0) {
            unmake_move();
            break;
        }
        ++full.length;
    }
    while (ply > start_ply) unmake_move();
    restore_list();
    return full;
}
