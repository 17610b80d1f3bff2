// randpos: positions from random games, for checking the evaluation.
//   randpos SEED GAMES [PLIES] < start-positions
// Reads FEN (or EPD) lines from standard input and, from each, plays GAMES
// random legal games of at most PLIES plies (default 300). Captures and
// promotions are preferred, so material comes off and many games reach the
// endgame. Every position reached is printed as a FEN (board, side,
// castling, en passant) with a probability that falls as the game goes on,
// so that the middlegame does not crowd out the endings. The same seed
// gives the same positions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/random.h"
#include "board/text.h"
#include "frontend/board_text.h"
#include "frontend/setup.h"

namespace {

constexpr int DEFAULT_PLIES = 300;
constexpr int CAPTURE_PREFERENCE = 55;   // percent of moves taken among the captures
constexpr int MOVE_LIMIT = 256;          // legal moves of one position, with room
constexpr int LINE_CHARS = 512;

SplitMix64 rng{0};

// The legal moves of the side to move, as move_stack indices, split into
// captures and promotions (first) and quiet moves.
struct LegalMoves {
    int forcing[MOVE_LIMIT];
    int quiet[MOVE_LIMIT];
    int forcing_count = 0;
    int quiet_count = 0;
};

void list_legal_moves(LegalMoves* out) {
    generate_moves();
    const int end = tree.ply_start[1];
    for (int i = tree.ply_start[0]; i < end; ++i) {
        const Move m = tree.move_stack[i];
        make_move(i);
        const bool legal = mover_king_safe();
        unmake_move();
        if (!legal) continue;
        if (m.captured != 0 || m.promotion != 0) {
            if (out->forcing_count < MOVE_LIMIT) out->forcing[out->forcing_count++] = i;
        } else if (out->quiet_count < MOVE_LIMIT) {
            out->quiet[out->quiet_count++] = i;
        }
    }
}

// The position's FEN without its two counters.
void print_fen() {
    char text[FEN_BUFFER_SIZE];
    position_fen(text);
    int fields = 0;
    for (char* p = text; *p != '\0'; ++p) {
        if (*p == ' ' && ++fields == 4) {
            *p = '\0';
            break;
        }
    }
    std::printf("%s\n", text);
}

// Early plies are printed rarely, later ones (fewer men) more often.
bool sample_this_ply(int game_ply) {
    const int one_in = game_ply < 20 ? 12 : game_ply < 60 ? 6 : 3;
    return rng.below(one_in) == 0;
}

bool kings_only() { return pos.white_material == 0 && pos.black_material == 0; }

void play_random_game(const char* start, int plies) {
    setup_from_fen(start);
    if (setup_refused) return;
    for (int game_ply = 0; game_ply < plies && !kings_only(); ++game_ply) {
        LegalMoves legal;
        list_legal_moves(&legal);
        if (legal.forcing_count + legal.quiet_count == 0) return;
        if (sample_this_ply(game_ply)) print_fen();
        const bool take = legal.forcing_count > 0 && (legal.quiet_count == 0 || rng.below(100) < CAPTURE_PREFERENCE);
        const int choice =
            take ? legal.forcing[rng.below(legal.forcing_count)] : legal.quiet[rng.below(legal.quiet_count)];
        play_move(choice);
    }
}

int usage() {
    std::printf("usage: randpos SEED GAMES [PLIES] < start-positions\n");
    return 2;
}

}   // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return usage();
    char* end = nullptr;
    rng.state = std::strtoull(argv[1], &end, 10);
    if (*end != '\0') return usage();
    const long games = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || games < 0) return usage();
    long plies = DEFAULT_PLIES;
    if (argc == 4) {
        plies = std::strtol(argv[3], &end, 10);
        if (*end != '\0' || plies < 0 || plies > MAX_GAME_PLIES - 1) return usage();
    }
    new_game();
    char line[LINE_CHARS];
    while (std::fgets(line, sizeof line, stdin)) {
        if (line[0] == '\n' || line[0] == '#') continue;
        for (long g = 0; g < games; ++g) play_random_game(line, static_cast<int>(plies));
    }
    return 0;
}
