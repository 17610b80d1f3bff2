#include <cstdio>
#include "board/board.h"
#include "frontend/console.h"

int main() {
    // Unbuffered: the protocol modes' input thread reads the descriptor
    // itself, so no line may wait unseen in the stream's buffer.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    new_game();
    print_side_banner();
    console_loop();
}
