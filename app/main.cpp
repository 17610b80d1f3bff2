#include "board/board.h"
#include "frontend/console.h"

int main() {
    new_game();
    print_side_banner();
    console_loop();
}
