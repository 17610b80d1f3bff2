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
#include "search/think.h"
#include "search/threads.h"
#include "search/timing.h"
#include "search/tt.h"

namespace {

constexpr int HASHFULL_SAMPLE = 1000;   // entries looked at for the per-mille figure
constexpr int MS_PER_SECOND = 1000;
constexpr int FIFTY_MOVE_PLIES = 100;
// The line is played out from ply 1 on, above the root's list of moves,
// and never deeper than the per-ply tables reach.
constexpr int LINE_FIRST_PLY = 1;
constexpr int LINE_MOVES_LIMIT = MAX_PLY - 2;

// The latest line the search reported at the root.
struct RootReport {
    int valid;
    int printed;                        // an info line has shown it
    unsigned long long printed_nodes;   // with the node count of that moment
    int depth;
    int score;
    int lower_bound;   // the score is only a bound from below
    Move first;        // the line's first two moves (from 0 for none)
    Move second;
    std::string pv;
};

RootReport last;
int go_start_ms;
Move chosen;
int no_legal_move;

int same_move(const Move& a, const Move& b) { return a.from == b.from && a.to == b.to && a.promotion == b.promotion; }

// The side to move has a legal move (generated at the current ply).
int has_legal_move() {
    generate_moves();
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i)
        if (move_is_legal(i)) return 1;
    return 0;
}

// Neither side can mate: bare kings, or a lone knight or bishop.
int too_little_material() {
    return pos.white_pawn_count + pos.black_pawn_count == 0 && pos.white_piece_count + pos.black_piece_count <= 1 &&
           pos.white_material + pos.black_material <= piece_value[BISHOP];
}

// The game ends in the position on the board: mate, stalemate, the third
// time the position stands, the fifty-move rule, or no mate left possible.
int game_ends_here() {
    return repetition_count() >= 2 || pos.fifty_move_counter >= FIFTY_MOVE_PLIES || too_little_material() ||
           !has_legal_move();
}

// The moves of pv_table row 0 (with their promotions) that are legal one
// after the other from the position on the board, up to the first that is
// not, or to where the game would end; into `line`, their count returned.
// They are played out on the board above the root's list of moves, which
// the search still needs, and taken back.
int legal_line(Move* line) {
    const int root_ply = tree.ply;
    tree.ply = LINE_FIRST_PLY;
    int n = 0;
    while (n < LINE_MOVES_LIMIT && tree.pv_table[0][n].from != 0 && pos.history_count < MAX_GAME_PLIES) {
        const int promotion = tree.pv_promotions[0][n];
        generate_moves();
        const int index = find_generated_move(tree.pv_table[0][n].from, tree.pv_table[0][n].to, promotion);
        if (index < 0 || tree.move_stack[index].promotion != promotion || !move_is_legal(index)) break;
        line[n++] = tree.move_stack[index];
        make_move(index);
        if (game_ends_here()) break;
    }
    for (int i = 0; i < n; ++i) unmake_move();
    tree.ply = root_ply;
    return n;
}

// A report of pv_table row 0, as far as it is legal.
RootReport line_report(int depth, int score, int lower_bound) {
    Move line[LINE_MOVES_LIMIT];
    const int n = legal_line(line);
    RootReport r{1, 0, 0, depth, score, lower_bound, Move{}, Move{}, ""};
    for (int i = 0; i < n; ++i) {
        if (i > 0) r.pv += ' ';
        r.pv += uci_move_text(line[i].from, line[i].to, line[i].promotion);
    }
    if (n > 0) r.first = line[0];
    if (n > 1) r.second = line[1];
    return r;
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
    std::printf("info depth %d seldepth %d score %s%s nodes %llu nps %llu hashfull %d%s time %lld pv %s\n", r.depth,
                search_state.seldepth, score_text(r.score).c_str(), r.lower_bound ? " lowerbound" : "", total, nps,
                hashfull(), table_hits, ms, r.pv.c_str());
    std::fflush(stdout);
    r.printed = 1;
    r.printed_nodes = total;
}

void report_line(int depth, int score) {
    if (search_state.search_aborted) return;   // the score of a cut-short search means nothing
    const RootReport r = line_report(depth, score, 0);
    const int changed = last.valid && !same_move(last.first, r.first);
    last = r;
    if (changed) print_info(last);
}

// The latest line again, unless an info line has shown it with these very nodes.
void print_latest() {
    if (last.valid && !(last.printed && last.printed_nodes == node_count())) print_info(last);
}

void report_iteration(int, int) { print_latest(); }

// The move chosen. A move whose search a stop cut short after it had beaten
// the best move so far is chosen with a score that is a bound from below,
// and its line was not reported: it becomes the line to report, so that
// the last line printed leads with the move played.
void keep_move(int index) {
    chosen = tree.move_stack[index];
    if (!last.valid || same_move(last.first, chosen)) return;
    const int row_leads = tree.pv_table[0][0].from == chosen.from && tree.pv_table[0][0].to == chosen.to &&
                          tree.pv_promotions[0][0] == chosen.promotion;
    if (row_leads) {
        last = line_report(search_state.iteration_depth, think_score, 1);
        return;
    }
    last = RootReport{1,
                      0,
                      0,
                      search_state.iteration_depth,
                      think_score,
                      1,
                      chosen,
                      Move{},
                      uci_move_text(chosen.from, chosen.to, chosen.promotion)};
}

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
    // the line's second move is legal after the first
    if (last.valid && same_move(last.first, best) && last.second.from != 0)
        return uci_move_text(last.second.from, last.second.to, last.second.promotion);
    // else the table's move, checked on the board after the best move
    const int index = legal_move_index(MovePair{best.from, best.to}, best.promotion);
    if (index < 0) return "";
    make_move(index);
    MovePair reply{0, 0};
    int score;
    tt_probe(0, score, reply);
    std::string text;
    const int answer = reply.from != 0 ? legal_move_index(reply, QUEEN) : -1;
    if (answer >= 0) text = uci_move_text(reply.from, reply.to, tree.move_stack[answer].promotion);
    unmake_move();
    return text;
}
