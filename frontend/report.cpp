/*
 * Prints what a search reports, in one of two forms: Spanish text for a reader at the console, or
 * the lines an xboard interface expects. The printers are gathered in two SearchOutput tables, and
 * search_output holds a copy of the one in force, the console's until protocol_enter replaces it.
 * They take their figures from shared state: search_state, eval_state, the move tree and the
 * position. An aborted iteration gets no thinking line in either form.
 */
#include "frontend/report.h"

#include <cstdio>

#include "board/board.h"
#include "board/settings.h"
#include "board/text.h"
#include "eval/evaluate.h"
#include "frontend/console.h"
#include "frontend/movetext.h"
#include "search/ordering.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/timing.h"
#include "search/tt.h"

namespace {

constexpr int PROTOCOL_PV_MOVES = 12;
constexpr int CONSOLE_PV_MOVES = 8;
constexpr int MATE_ANNOUNCE_SCORE = 31970;
constexpr int THINKING_FROM_DEPTH = 6;   // shallower iterations print no thinking line
// Blanks over the progress line, and back to its start.
constexpr char CLEAR_LINE[] = "                                                    \r";

// Walks row 0 of the principal variation table until `most` moves are out or a from-square of 0
// ends the line. Each buffer holds a square's two characters and the terminator.
void print_pv(int most) {
    char from[3], to[3];
    for (int i = 0; i < most && tree.pv_table[0][i].from != 0; ++i)
        std::printf("%s-%s ", square_name(tree.pv_table[0][i].from, from), square_name(tree.pv_table[0][i].to, to));
}

// The counters are added as unsigned because overflow of a signed sum would be undefined.
int node_total() {
    return static_cast<int>(static_cast<unsigned>(search_state.nodes) + static_cast<unsigned>(search_state.qnodes));
}

}   // namespace

void print_console_thinking(int depth, int score) {
    // the progress line goes rather than stay above the reply
    std::fputs(CLEAR_LINE, stdout);
    if (search_state.search_aborted) return;
    const int64_t ms = clock_difference(search_start_ms, clock_ms());
    const int64_t s = ms / 1000;
    // 125 s splits into 2 and 5 here; the rate below joins them again as 2 * 60 + 5.
    const int64_t minutes = s > 60 ? s / 60 : 0;
    const int64_t seconds = s > 60 ? s % 60 : s;
    // nodes per second: over whole seconds from one second on, from the
    // milliseconds under it (the total itself when none has passed)
    const int64_t rate = s >= 1   ? node_total() / (minutes * 60 + seconds)
                         : ms > 0 ? int64_t{node_total()} * 1000 / ms
                                  : node_total();
    // The score is in hundredths: 135 prints as 1.35.
    std::printf("%2d)  %2d:%2d  %5.2f %7d n/s  ", depth, static_cast<int>(minutes), static_cast<int>(seconds),
                static_cast<float>(score) / 100.0, static_cast<int>(rate));
    print_pv(CONSOLE_PV_MOVES);
    std::printf("\n");
}

void print_protocol_thinking(int depth, int score) {
    if (search_state.search_aborted) {
        std::fputs("\n", stdout);
        return;
    }
    // Time goes out in hundredths of a second: 2340 ms become 234.
    const int64_t centiseconds = clock_difference(search_start_ms, clock_ms()) / 10;
    std::printf("%d %d %d %d    ", depth, score, static_cast<int>(centiseconds), node_total());
    print_pv(PROTOCOL_PV_MOVES);
    std::printf("\n");
    // The search is still running, and protocol_loop flushes only between commands: without this
    // the line could wait in the buffer.
    std::fflush(stdout);
}

namespace {

// --- the console's other printers -------------------------------------------

void print_progress(int root_index) {
    // root_index counts from 0 within the moves of ply 0, so the first is shown as 1.
    std::printf(" Ply (%2d)  Analizando..(%d) ", search_state.iteration_depth, root_index + 1);
    print_move(tree.ply_start[0] + root_index);
    // The carriage return lets the next progress line overwrite this one.
    std::printf(" \r  ");
}

void report_game_end(int mated) { std::printf(mated ? "\n MATE!!...\n" : "\n TABLAS AHOGADO!!...\n"); }

void print_reply(int index) {
    std::printf("%sMi jugada: ", CLEAR_LINE);
    print_move(index);
    std::printf("                           \n ");
}

void print_statistics() {
    if (think_from_book) {
        std::printf("\n Jugada de libro\n");
        return;
    }
    const int64_t seconds = search_elapsed_ms() / 1000;
    const int total = node_total();
    std::printf("\n H-Almacenadas = %6d, H-probadas = %6d,   H-exito = %6d\n", search_state.tt_stores,
                search_state.tt_probes, search_state.tt_hits);
    std::printf(" nodos = %d, q-nodos = %d   total nodos = %d \n", search_state.nodes, search_state.qnodes, total);
    std::printf(" Evaluaciones cortas = %ld,  Evaluaciones completas = %ld\n", static_cast<long>(eval_state.lazy_evals),
                static_cast<long>(eval_state.full_evals));
    std::printf(" nulos probados = %d, nulos exitos = %d  \n", search_state.null_tries, search_state.null_cutoffs);
    // Integer division keeps the rate line back until 2000 ms have passed.
    if (search_elapsed_ms() / 1000 > 1) {
        // seconds was read before the lines above; printing can take time
        const int64_t divisor = seconds > 0 ? seconds : 1;
        std::printf(" Crono = %ldseg, Pos/Seg = %d\n", static_cast<long>(seconds), static_cast<int>(total / divisor));
    }
}

void announce(int score) {
    if (!test_suite_active) print_side_banner();
    if (score < MATE_ANNOUNCE_SCORE) return;
    // A score of MATE - 6 gives (6 - 2) / 2 = 2, mate in two. At MATE - 2 the result is 0: the
    // mate is on the board, and the side to move is the loser, so BLACK to move means White has
    // won.
    const int n = (MATE - 2 - score) / 2;
    if (n > 0)
        std::printf("\n MATE en %d  \n", n);
    else
        std::printf(pos.side_to_move == BLACK ? "\n blancas ganan JAQUE MATE   \n" : "\n negras ganan JAQUE MATE   \n");
}

// --- the protocol's other printers --------------------------------------------

void report_protocol_game_end(int mated) {
    // A mate prints nothing here; only stalemate gets a result line.
    if (!mated) std::printf("1/2-1/2 {Stalemate}\n");
    std::fflush(stdout);
}

}   // namespace

// The entries are matched to SearchOutput's fields by position, so their order must follow that
// struct in both tables.
const SearchOutput console_search_output = {
    THINKING_FROM_DEPTH, print_console_thinking, print_progress, report_game_end,
    print_reply,         print_statistics,       announce,       say_nothing_of};

const SearchOutput protocol_search_output = {THINKING_FROM_DEPTH,      print_protocol_thinking, say_nothing_of,
                                             report_protocol_game_end, print_protocol_move,     say_nothing,
                                             say_nothing_of,           say_nothing_of};

// Defined after the console table in this file, so that table is initialised before it is copied.
SearchOutput search_output = console_search_output;
