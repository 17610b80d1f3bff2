#include "frontend/uci_report.h"

#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "frontend/movetext.h"
#include "frontend/uci_text.h"
#include "search/limits.h"
#include "search/multipv.h"
#include "search/ordering.h"
#include "search/pv_completion.h"
#include "search/search_state.h"
#include "search/strength.h"
#include "search/tablebase.h"
#include "search/think.h"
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
    int bound;    // BOUND_EXACT, or the bound the score is
    Move first;   // the line's first two moves (from 0 for none)
    Move second;
    std::string pv;
};

RootReport last;
// Several lines are printed together, after each iteration and at the end.
int lines_printed;
unsigned long long lines_printed_nodes;
int go_start_ms;
Move chosen;
int no_legal_move;

// A line with its promotions, completed from the table up to `depth` moves.
RootReport line_report(const RootLine& line, int depth, int score, int bound) {
    const FullLine full = complete_line(line, depth);
    RootReport r{1, 0, 0, depth, score, bound, Move{}, Move{}, ""};
    for (int i = 0; i < full.length; ++i) {
        if (i > 0) r.pv += ' ';
        r.pv += uci_move_text(full.moves[i].from, full.moves[i].to, full.moves[i].promotion);
    }
    if (full.length > 0) r.first = full.moves[0];
    if (full.length > 1) r.second = full.moves[1];
    return r;
}

// pv_table row 0 as the report of a line.
RootReport row_report(int depth, int score, int bound) {
    RootLine line;
    save_root_line(line);
    return line_report(line, depth, score, bound);
}

std::string score_text(int score) {
    char text[32];
    if (score > MATE_BOUND || score < -MATE_BOUND) {
        std::snprintf(text, sizeof text, "mate %d", mate_in_moves(score));
    } else {
        std::snprintf(text, sizeof text, "cp %d", score);
    }
    return text;
}

const char* bound_text(int bound) {
    return bound == BOUND_LOWER ? " lowerbound" : bound == BOUND_UPPER ? " upperbound" : "";
}

int hashfull() {
    const int sample = tt_entry_count < HASHFULL_SAMPLE ? tt_entry_count : HASHFULL_SAMPLE;
    return sample > 0 ? tt_slots_in_use(sample) * HASHFULL_SAMPLE / sample : 0;
}

// Nodes and quiescence nodes of every search thread.
unsigned long long node_count() { return static_cast<unsigned long long>(all_threads_node_total()); }

// The info line of line `k` (1 the best).
void print_info(RootReport& r, int k = 1) {
    const long long ms = clock_difference(go_start_ms, clock_ms());
    const unsigned long long total = node_count();
    const unsigned long long nps = total * MS_PER_SECOND / static_cast<unsigned long long>(ms > 0 ? ms : 1);
    // tbhits only while endgame tables are open
    char table_hits[32] = "";
    if (tablebase_largest() > 0) std::snprintf(table_hits, sizeof table_hits, " tbhits %lld", tablebase_hits.load());
    std::printf("info depth %d seldepth %d multipv %d score %s%s nodes %llu nps %llu hashfull %d%s time %lld pv %s\n",
                r.depth, search_state.seldepth, k, score_text(r.score).c_str(), bound_text(r.bound), total, nps,
                hashfull(), table_hits, ms, r.pv.c_str());
    std::fflush(stdout);
    r.printed = 1;
    r.printed_nodes = total;
}

RootReport report_of(const ScoredLine& r) { return line_report(r.line, r.depth, r.score, r.bound); }

int several_lines() { return strength_reported_lines() > 1; }

void report_line(int, int) {
    if (search_state.search_aborted || several_lines()) return;   // the score of a cut-short search means nothing
    const RootReport r = report_of(latest_root_line());
    const int changed = last.valid && !same_move(last.first, r.first);
    last = r;
    if (changed) print_info(last);
}

// Every line of the search, best first; the first is the latest for the ponder move.
void print_lines() {
    const int count = root_line_count < strength_reported_lines() ? root_line_count : strength_reported_lines();
    for (int k = 0; k < count; ++k) {
        RootReport r = report_of(root_line(k));
        print_info(r, k + 1);
        if (k == 0) last = r;
    }
    lines_printed = 1;
    lines_printed_nodes = node_count();
}

// The latest line (or lines) again, unless info lines have shown them with
// these very nodes.
void print_latest() {
    if (several_lines()) {
        if (root_line_count > 0 && !(lines_printed && lines_printed_nodes == node_count())) print_lines();
        return;
    }
    if (last.valid && !(last.printed && last.printed_nodes == node_count())) print_info(last);
}

void report_iteration(int, int) { print_latest(); }

// The move chosen. A move whose search a stop cut short after it had beaten
// the best move so far is chosen with a score that is a bound from below,
// and its line was not reported: it becomes the line to report, so that
// the last line printed leads with the move played.
void keep_move(int index) {
    chosen = tree.move_stack[index];
    if (strength_weakened() && root_line_count > 0 && same_move(root_line(0).move, chosen)) {
        // the line the weakened search chose, which now leads the lines
        last = report_of(root_line(0));
        lines_printed = 0;
        return;
    }
    if (!last.valid || same_move(last.first, chosen)) return;
    const int row_leads = tree.pv_table[0][0].from == chosen.from && tree.pv_table[0][0].to == chosen.to &&
                          tree.pv_promotions[0][0] == chosen.promotion;
    if (row_leads) {
        last = row_report(search_state.iteration_depth, think_score, BOUND_LOWER);
        return;
    }
    last = RootReport{1,
                      0,
                      0,
                      search_state.iteration_depth,
                      think_score,
                      BOUND_LOWER,
                      chosen,
                      Move{},
                      uci_move_text(chosen.from, chosen.to, chosen.promotion)};
}

void note_game_end(int) { no_legal_move = 1; }

constexpr int CURRMOVE_FROM_MS = 1000;

// The root move the search takes up, once the search has run a second: its
// number counts the legal moves of the list up to it.
void report_root_move(int root_index) {
    if (clock_difference(go_start_ms, clock_ms()) < CURRMOVE_FROM_MS) return;
    const int first = tree.ply_start[0];
    if (!move_is_legal(first + root_index)) return;
    int number = 1;
    for (int j = 0; j < root_index; ++j) number += move_is_legal(first + j);
    const Move& m = tree.move_stack[first + root_index];
    std::printf("info currmove %s currmovenumber %d\n", uci_move_text(m.from, m.to, m.promotion).c_str(), number);
    std::fflush(stdout);
}

// A legal move of the side to move from `from` to `to` (of a promotion, the
// one to `promotion`), generated at the current ply, or -1.
int legal_move_index(MovePair m, int promotion) {
    generate_moves();
    const int index = find_generated_move(m.from, m.to, promotion);
    return index >= 0 && move_is_legal(index) ? index : -1;
}

}   // namespace

// Every iteration's lines, for the info lines; nothing else is printed.
SearchOutput uci_search_output = {1,         report_line, report_root_move, note_game_end,
                                  keep_move, say_nothing, say_nothing_of,   report_iteration};

void uci_report_start() {
    last = RootReport{};
    lines_printed = 0;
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
