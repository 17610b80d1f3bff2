// perft: counts the legal leaf positions of a FEN position to a depth,
// making and unmaking every move down to the leaves.
//   perft "FEN" DEPTH
//   perft --divide "FEN" DEPTH    (count per root move)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"

namespace {

// A line of N moves raises tree.ply from 0 to N, so this bound keeps the ply below MAX_PLY.
constexpr int DEEPEST = MAX_PLY - 1;

// Needs depth >= 1, since the recursion stops only at exactly 1. From the usual starting position,
// perft(2) adds perft(1) = 20 for each of 20 moves, giving 400.
uint64_t perft(int depth) {
    generate_moves();
    // Taken before any move is made, while the side to move is still the one whose king is tested
    // below.
    const int in_check = side_to_move_in_check();
    uint64_t leaves = 0;
    const int end = tree.ply_start[tree.ply + 1];
    for (int i = tree.ply_start[tree.ply]; i < end; ++i) {
        make_move(i);
        // Generated moves may leave the king attacked, so legality is tested once the move is on
        // the board. At depth 1 a legal move counts as a leaf without another generation.
        if (king_safe_after(tree.move_stack[i], in_check)) leaves += depth == 1 ? 1 : perft(depth - 1);
        unmake_move();
    }
    return leaves;
}

void print_coordinates(const Move& m) {
    char text[6];
    std::printf("%s", coordinate_text(m, text));
}

uint64_t divide(int depth) {
    generate_moves();
    uint64_t total = 0;
    const int end = tree.ply_start[tree.ply + 1];
    for (int i = tree.ply_start[tree.ply]; i < end; ++i) {
        make_move(i);
        if (mover_king_safe()) {
            const uint64_t n = depth == 1 ? 1 : perft(depth - 1);
            print_coordinates(tree.move_stack[i]);
            std::printf(" %llu\n", static_cast<unsigned long long>(n));
            total += n;
        }
        // Runs for illegal moves too, which print no line.
        unmake_move();
    }
    return total;
}

int usage() {
    std::printf("usage: perft [--divide] \"FEN\" DEPTH\n");
    return 2;
}

}   // namespace

int main(int argc, char** argv) {
    bool by_root_move = argc > 1 && std::strcmp(argv[1], "--divide") == 0;
    const int first = by_root_move ? 2 : 1;
    // The FEN must be one quoted argument: argc is 3, or 4 with --divide.
    if (argc != first + 2) return usage();
    char* end = nullptr;
    const long depth = std::strtol(argv[first + 1], &end, 10);
    if (*end != '\0' || depth < 0 || depth > DEEPEST) return usage();

    new_game();
    setup_from_fen(argv[first]);
    if (setup_refused) {
        std::printf("perft: illegal position\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Depth 0 counts the position itself, with or without --divide.
    uint64_t leaves = 1;
    if (depth > 0) leaves = by_root_move ? divide(static_cast<int>(depth)) : perft(static_cast<int>(depth));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("time %.3f s, %.0f leaves/s\n", seconds, seconds > 0 ? leaves / seconds : 0.0);
    std::printf("%llu\n", static_cast<unsigned long long>(leaves));
    return 0;
}
