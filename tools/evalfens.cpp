// evalfens: the static evaluation of many positions in one run.
//   evalfens < fens
// For every FEN line on standard input: set the position up (which clears
// the evaluation cache), evaluate it with the full window and print the
// score from the side to move's view, one line per position, in order.
// A refused position prints the set-up's own message, then "refused".
#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "frontend/setup.h"

namespace {

constexpr int FULL_WINDOW = 32000;
constexpr int LINE_CHARS = 512;

}   // namespace

int main() {
    new_game();
    // The evaluation never reads the transposition table. Without it each
    // set-up clears only the evaluation cache, a fifth of the memory.
    free_transposition_table();
    char line[LINE_CHARS];
    while (std::fgets(line, sizeof line, stdin)) {
        setup_from_fen(line);
        if (setup_refused) {
            std::printf("refused\n");
            continue;
        }
        std::printf("%d\n", evaluate(-FULL_WINDOW, FULL_WINDOW));
    }
    return 0;
}
