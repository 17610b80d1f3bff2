/*
 * Prints one line per call from the search's shared state: depth, score, time, node figure and the
 * leading moves of row 0 of pv_table. Protocol mode gets plain integers and a flush; the console
 * gets minutes and seconds, the score divided by 100 and a node rate.
 */
#include "frontend/thinking.h"
#include <cstdio>
#include "board/settings.h"
#include "frontend/clock.h"
#include "frontend/movetext.h"
#include "search/ordering.h"
#include "search/search_state.h"

namespace {

constexpr int PROTOCOL_PV_MOVES = 12;
constexpr int CONSOLE_PV_MOVES = 8;

void print_pv(int most) {
    char from[3], to[3];
    // A from square of 0 ends the line early, so entries after it are not read.
    for (int i = 0; i < most && pv_table[0][i].from != 0; ++i)
        std::printf("%s-%s ", square_name(pv_table[0][i].from, from), square_name(pv_table[0][i].to, to));
}

// Added as unsigned because signed overflow would be undefined.
int node_total() { return static_cast<int>(static_cast<unsigned>(nodes) + static_cast<unsigned>(qnodes)); }

}  // namespace

void print_thinking(int depth, int score) {
    if (search_aborted) {
        std::printf("\n");
        return;
    }
    const int64_t s = clock_difference(search_start_ms, clock_ms()) / 1000;
    int64_t minutes = 0, seconds = s, divisor;
    // For example, 125 s gives minutes 2, seconds 5 and divisor 125.
    if (s > 60) {
        minutes = s / 60;
        seconds = s % 60;
        divisor = minutes * 60 + seconds;
    } else {
        divisor = s >= 1 ? s : nodes;
    }
    if (protocol_mode) {
        const int64_t centiseconds = clock_difference(search_start_ms, clock_ms()) / 10;
        std::printf("%d %d %d %d    ", depth, score, static_cast<int>(centiseconds), node_total());
        print_pv(PROTOCOL_PV_MOVES);
        std::printf("\n");
        // Piped output is usually buffered, so the line could otherwise reach the interface late.
        std::fflush(stdout);
        return;
    }
    // Blanks out what stands on the console line, then returns to its start.
    std::printf("                                                    \r");
    if (divisor == 0) divisor = 1;   // no node counted yet
    std::printf("%2d)  %2d:%2d  %5.2f %7d n/s  ", depth, static_cast<int>(minutes), static_cast<int>(seconds),
                static_cast<float>(score) / 100.0, static_cast<int>(node_total() / divisor));
    print_pv(CONSOLE_PV_MOVES);
    std::printf("\n");
}
