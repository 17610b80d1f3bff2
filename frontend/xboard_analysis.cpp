#include "frontend/xboard_analysis.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/tables.h"
#include "frontend/book_text.h"
#include "frontend/movetext.h"
#include "frontend/uci_options.h"
#include "frontend/xboard_options.h"
#include "search/limits.h"
#include "search/multipv.h"
#include "search/ordering.h"
#include "search/pv_completion.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/threads.h"
#include "search/timing.h"
#include "search/tt.h"

namespace {

constexpr int XBOARD_MATE_SCORE = 100000;   // + N: mate in N moves
constexpr int HINT_DEPTH = 8;               // the short search of a hint
constexpr int HINT_MS = 500;
constexpr long long MEMORY_MIB_LIMIT = 4096;   // UCI's Hash range

int in_analysis;
int position_unsearched;
HashKey analysed_key;        // the position the analysis's lines belong to
std::string analysed_book;   // bk's answer for that position

// What "." reports of the analysis search under way.
struct Status {
    int searching;   // 0 before the first root move; 2 once the search has ended
    long long final_centiseconds, final_nodes;
    Move move;   // the root move being searched
    int left;    // legal root moves after it in this pass over the list
    int total;   // legal root moves
};
Status status;

// The reply the engine's search expected after its move, for "hint".
struct ExpectedReply {
    int known;
    HashKey key;   // of the position the engine's move left
    MovePair move;
    int promotion;   // the piece a pawn's move makes, -1 when the line did not say
};
ExpectedReply expected;

int xboard_score(int score) {
    if (score <= MATE_BOUND && score >= -MATE_BOUND) return score;
    const int moves = mate_in_moves(score);
    return moves > 0 ? XBOARD_MATE_SCORE + moves : moves - XBOARD_MATE_SCORE;
}

std::string move_text(const Move& m) {
    char text[6];
    return coordinate_text(m, text);
}

// The line completed from the table; a bound is marked as the protocol
// asks: "?" after a score that is at most that, "!" after one at least that.
std::string line_text(const ScoredLine& r) {
    const FullLine full = complete_line(r.line, r.depth);
    std::string text;
    for (int i = 0; i < full.length; ++i) {
        if (i > 0) text += ' ';
        text += move_text(full.moves[i]);
    }
    if (r.bound == BOUND_UPPER) text += '?';
    if (r.bound == BOUND_LOWER) text += '!';
    return text;
}

long long searched_nodes() { return static_cast<long long>(all_threads_node_total()); }
long long centiseconds() { return static_cast<long long>(search_elapsed_ms() / 10); }

// "ply score time nodes pv", the time in centiseconds.
void print_line(const ScoredLine& r) {
    std::printf("%d %d %lld %lld %s\n", r.depth, xboard_score(r.score), centiseconds(), searched_nodes(),
                line_text(r).c_str());
}

void print_new_line(int, int) {
    if (search_state.search_aborted || active_limits.lines > 1) return;
    print_line(latest_root_line());
    std::fflush(stdout);
}

// Several lines go out together once the iteration has found them all.
void print_iteration_lines(int, int) {
    if (active_limits.lines == 1) return;
    for (int k = 0; k < root_line_count; ++k) print_line(root_line(k));
    std::fflush(stdout);
}

// The root list's slot `j` is about to be searched (at the root, ply 0).
void note_root_move(int j) {
    const int first = tree.ply_start[0], end = tree.ply_start[1];
    status.searching = 1;
    status.move = tree.move_stack[first + j];
    status.total = status.left = 0;
    for (int i = first; i < end; ++i) {
        if (!move_is_legal(i)) continue;
        ++status.total;
        status.left += i > first + j;
    }
}

// Thinking lines from the first iteration on; no move, no result.
constexpr SearchOutput ANALYSIS_OUTPUT = {
    1,           print_new_line, note_root_move,       say_nothing_of, say_nothing_of,
    say_nothing, say_nothing_of, print_iteration_lines};
constexpr SearchOutput SILENT_OUTPUT = {1,           say_nothing_of, say_nothing_of, say_nothing_of, say_nothing_of,
                                        say_nothing, say_nothing_of, say_nothing_of};

// The legal move of the position on the board from m.from to m.to that
// makes `promotion` (-1: a queen, if any), or a move whose from is 0.
Move legal_move(MovePair m, int promotion) {
    RootLine line{};
    line.moves[0] = m;
    line.promotions[0] = static_cast<uint8_t>(promotion >= 0 ? promotion : promotion_to_queen(m));
    const FullLine full = complete_line(line, 1);
    return full.length == 1 ? full.moves[0] : Move{};
}

void print_hint_move(const Move& m) {
    if (m.from == 0) return;
    std::printf("Hint: %s\n", move_text(m).c_str());
}

// A short quiet search of the position for a hint; what the next search
// learns from the last one stays as it was.
Move short_search_move() {
    static MovePair kept_line[MAX_PLY][MAX_PLY + 1];
    std::memcpy(kept_line, tree.pv_table, sizeof kept_line);
    const SearchOutput kept_output = search_output;
    search_output = SILENT_OUTPUT;
    search_position(search_limits(HINT_DEPTH, HINT_MS));
    search_output = kept_output;
    std::memcpy(tree.pv_table, kept_line, sizeof kept_line);
    tree.ply = 0;
    return think_move;
}

}   // namespace

void start_analysis() {
    in_analysis = 1;
    position_unsearched = 1;
}

void stop_analysis() { in_analysis = 0; }

int analysing() { return in_analysis; }

void analysis_position_changed() {
    if (in_analysis) position_unsearched = 1;
}

int analysis_due() { return in_analysis && position_unsearched; }

void run_analysis() {
    position_unsearched = 0;
    analysed_key = pos.position_key;
    analysed_book = book_listing();
    SearchLimits limits = search_limits(DEFAULT_MAX_DEPTH, UNLIMITED_MOVE_TIME);
    limits.infinite = 1;
    limits.lines = xboard_lines;
    const SearchOutput kept_output = search_output;
    search_output = ANALYSIS_OUTPUT;
    status = Status{};
    search_position(limits);   // the move is not played
    if (status.searching) {
        status.searching = 2;
        status.final_centiseconds = centiseconds();
        status.final_nodes = searched_nodes();
    }
    search_output = kept_output;
    tree.ply = 0;
    std::fflush(stdout);
}

void print_analysis_status() {
    if (!in_analysis) return;
    if (!status.searching) {
        std::printf("stat01: 0 0 0 0 0\n");
        return;
    }
    const int ended = status.searching == 2;
    std::printf("stat01: %lld %lld %d %d %d %s\n", ended ? status.final_centiseconds : centiseconds(),
                ended ? status.final_nodes : searched_nodes(), search_state.iteration_depth, status.left, status.total,
                move_text(status.move).c_str());
}

void print_hint(int during_search) {
    if (in_analysis) {
        // during the search its root is the position; after it, only
        // while the position is still the one analysed
        if (!during_search && pos.position_key != analysed_key) return;
        if (root_line_count > 0)
            print_hint_move(root_line(0).move);
        else if (latest_root_line().depth > 0)
            print_hint_move(latest_root_line().move);
        return;
    }
    if (during_search) return;
    Move m{};
    if (expected.known && expected.key == pos.position_key) m = legal_move(expected.move, expected.promotion);
    if (m.from == 0) m = short_search_move();
    print_hint_move(m);
}

void print_analysed_book() { std::fputs(analysed_book.c_str(), stdout); }

void note_engine_line() {
    expected.known = think_move.from != 0;
    expected.key = pos.position_key;
    expected.move = root_line_count > 0 ? root_line(0).line.moves[1] : MovePair{0, 0};
    expected.promotion = root_line_count > 0 ? root_line(0).line.promotions[1] : -1;
    if (expected.move.from == 0) {
        expected.move = tt_stored_move();
        expected.promotion = -1;
    }
}

void set_memory(long long mib) {
    const int wanted = tt_entries_for(static_cast<int>(mib < 1 ? 1 : mib > MEMORY_MIB_LIMIT ? MEMORY_MIB_LIMIT : mib));
    if (wanted == tt_entry_count) return;
    if (resize_tt(wanted))
        clear_tables(TableClear::EVERY_PAGE);
    else
        std::printf("Error (not enough memory): memory %lld\n", mib);
}

void set_cores(long long cores) {
    const int most = hardware_threads();
    set_search_threads(static_cast<int>(cores < 1 ? 1 : cores > most ? most : cores));
}
