#include "frontend/uci_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "frontend/movetext.h"
#include "frontend/uci_text.h"
#include "search/ordering.h"
#include "search/search_state.h"
#include "search/tablebase.h"
#include "search/threads.h"
#include "search/timing.h"
#include "search/tt.h"

namespace {

constexpr int HASHFULL_SAMPLE = 1000;   // entries looked at for the per-mille figure
constexpr int MS_PER_SECOND = 1000;

// The latest line the search reported at the root.
struct RootReport {
    int valid;
    int printed;                        // an info line has shown it
    unsigned long long printed_nodes;   // with the node count of that moment
    int depth;
    int score;
    MovePair first;   // the line's first two moves
    MovePair second;
    std::string pv;
};

RootReport last;
int go_start_ms;
Move chosen;
int no_legal_move;

int same_pair(MovePair a, MovePair b) { return a.from == b.from && a.to == b.to; }

// pv_table row 0 in UCI notation. The row keeps squares only: a pawn that
// reaches the last rank is shown becoming a queen. The men are followed on
// a copy of the board to know which of them moves.
std::string line_text() {
    int32_t cells[BOARD_CELLS];
    std::memcpy(cells, board, sizeof cells);
    std::string text;
    for (int i = 0; i <= MAX_PLY && pv_table[0][i].from != 0; ++i) {
        const int from = pv_table[0][i].from, to = pv_table[0][i].to;
        if (!on_board(from) || !on_board(to)) break;
        const int man = cells[from];
        const int side = man > 0 ? WHITE : BLACK;
        const int type = std::abs(man);
        const int promotion = type == PAWN && (square_rank[to] == 1 || square_rank[to] == 8) ? QUEEN : 0;
        if (!text.empty()) text += ' ';
        text += uci_move_text(from, to, promotion);
        if (type == PAWN && cells[to] == EMPTY && (to - from) % 10 != 0) cells[to - 10 * side] = EMPTY;
        if (type == KING && std::abs(to - from) == 2) {   // castling: the rook passes the king
            const int rook_from = to > from ? from + 3 : from - 4;
            cells[(from + to) / 2] = cells[rook_from];
            cells[rook_from] = EMPTY;
        }
        cells[to] = promotion ? side * QUEEN : man;
        cells[from] = EMPTY;
    }
    return text;
}

std::string score_text(int score) {
    char text[32];
    if (score > MATE_BOUND || score < -MATE_BOUND) {
        const int plies = MATE - 1 - std::abs(score);   // to the mate, from the root
        std::snprintf(text, sizeof text, "mate %d", score > 0 ? (plies + 1) / 2 : -((plies + 1) / 2));
    } else {
        std::snprintf(text, sizeof text, "cp %d", score);
    }
    return text;
}

int hashfull() {
    const int sample = tt_entry_count < HASHFULL_SAMPLE ? tt_entry_count : HASHFULL_SAMPLE;
    return sample > 0 ? tt_slots_in_use(sample) * HASHFULL_SAMPLE / sample : 0;
}

// Nodes and quiescence nodes of every search thread.
unsigned long long node_count() { return static_cast<unsigned long long>(all_threads_node_total()); }

void print_info(RootReport& r) {
    const long long ms = clock_difference(go_start_ms, clock_ms());
    const unsigned long long total = node_count();
    const unsigned long long nps = total * MS_PER_SECOND / static_cast<unsigned long long>(ms > 0 ? ms : 1);
    // tbhits only while endgame tables are open
    char table_hits[32] = "";
    if (tablebase_largest() > 0) std::snprintf(table_hits, sizeof table_hits, " tbhits %lld", tablebase_hits.load());
    std::printf("info depth %d seldepth %d score %s nodes %llu nps %llu hashfull %d%s time %lld pv %s\n", r.depth,
                seldepth, score_text(r.score).c_str(), total, nps, hashfull(), table_hits, ms, r.pv.c_str());
    std::fflush(stdout);
    r.printed = 1;
    r.printed_nodes = total;
}

void report_line(int depth, int score) {
    if (search_aborted) return;   // the score of a cut-short search means nothing
    const int changed = last.valid && !same_pair(last.first, pv_table[0][0]);
    last = RootReport{1, 0, 0, depth, score, pv_table[0][0], pv_table[0][1], line_text()};
    if (changed) print_info(last);
}

// The latest line again, unless an info line has shown it with these very nodes.
void print_latest() {
    if (last.valid && !(last.printed && last.printed_nodes == node_count())) print_info(last);
}

void report_iteration(int, int) { print_latest(); }

void keep_move(int index) { chosen = move_stack[index]; }

void note_game_end(int) { no_legal_move = 1; }

void say_nothing() {}
void say_nothing_of(int) {}

// A legal move of the side to move from `from` to `to` (of a promotion, the
// one to `promotion`), generated at the current ply, or -1.
int legal_move_index(MovePair m, int promotion) {
    generate_moves();
    const int index = find_generated_move(m.from, m.to, promotion);
    return index >= 0 && move_is_legal(index) ? index : -1;
}

}   // namespace

// Every iteration's lines, for the info lines; nothing else is printed.
SearchOutput uci_search_output = {1,         report_line, say_nothing_of, note_game_end,
                                  keep_move, say_nothing, say_nothing_of, report_iteration};

void uci_report_start() {
    last = RootReport{};
    go_start_ms = clock_ms();
    chosen = Move{};
    no_legal_move = 0;
}

void uci_report_end() { print_latest(); }

Move uci_chosen_move() { return chosen; }

int uci_no_legal_move() { return no_legal_move; }

std::string uci_ponder_move(const Move& best) {
    if (best.from == 0) return "";
    MovePair reply{0, 0};
    if (last.valid && same_pair(last.first, MovePair{best.from, best.to})) reply = last.second;
    // The best move and its reply are played on the board to check the reply.
    ply = 0;
    const int index = legal_move_index(MovePair{best.from, best.to}, best.promotion);
    if (index < 0) return "";
    make_move(index);
    if (reply.from == 0) {
        int score;
        tt_probe(0, score, reply);
    }
    std::string text;
    const int answer = reply.from != 0 ? legal_move_index(reply, QUEEN) : -1;
    if (answer >= 0) text = uci_move_text(reply.from, reply.to, move_stack[answer].promotion);
    unmake_move();
    ply = 0;
    return text;
}
