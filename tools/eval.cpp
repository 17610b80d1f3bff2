// eval: the static evaluation of a FEN position, with the path it took and
// every term it added, or a benchmark of the evaluation.
//   eval "FEN"                        score (side to move's view), full window
//   eval --window ALPHA BETA "FEN"    the same with the caller's window
//   eval --twice "FEN"                evaluates twice (the second call meets the cache)
//   eval --batch < FILE               for each FEN line: the score and the path
//                                     ("refused", after set-up's own message, for a refused one)
//   eval --bench [FILE]               cost of a full evaluation and of a lazy exit,
//                                     over FILE's FENs (one a line) or random games
// The first output line is the score alone; then the path, the material
// balance, White's and Black's sums and each term per colour.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "board/text.h"
#include "eval/evaluate.h"
#include "frontend/setup.h"

namespace {

constexpr int FULL_WINDOW = 32000;

std::string square_text(int s) {
    char name[3];
    return s == 0 ? "" : square_name(s, name);
}

void print_side(const EvalTrace& t, int side) {
    for (int i = 0; i < t.count; ++i) {
        const EvalTraceItem& item = t.items[i];
        if (item.side != side) continue;
        std::printf("%-6s %-20s %-3s %6d\n", side == WHITE ? "white" : "black", item.name,
                    square_text(item.square).c_str(), item.value);
    }
}

void print_trace(const EvalTrace& t) {
    std::printf("%d\n", t.score);
    std::printf("path: %s\n", t.path);
    std::printf("side to move: %s\n", pos.side_to_move == WHITE ? "white" : "black");
    std::printf("material: %d", t.material_start);
    if (t.material_final != t.material_start) std::printf(" (adjusted to %d)", t.material_final);
    std::printf("\n");
    std::printf("piece material: white %d black %d\n", eval_state.white_piece_material,
                eval_state.black_piece_material);
    std::printf("white sum: %d\n", t.white_sum);
    std::printf("black sum: %d\n", t.black_sum);
    print_side(t, WHITE);
    print_side(t, BLACK);
}

// ---- benchmark ----

uint64_t random_state = 0x9E3779B97F4A7C15ull;
uint64_t next_random() {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 7;
    random_state ^= random_state << 17;
    return random_state;
}

// Plays a random legal move; 0 when there is none.
bool random_move() {
    generate_moves();
    int legal[256], n = 0;
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1] && n < 256; ++i) {
        make_move(i);
        if (mover_king_safe()) legal[n++] = i;
        unmake_move();
    }
    if (n == 0) return false;
    play_move(legal[next_random() % n]);   // a move of the game: the ply stays 0
    return true;
}

void forget_cached() {
    if (eval_cache == nullptr) return;
    eval_cache[pos.position_key.low & (EVAL_CACHE_ENTRY_COUNT - 1)].side = 0;
}

double nanoseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

volatile int sink;
constexpr int REPEATS = 64;

struct Timings {
    std::vector<double> single, repeated, lazy;
};

// The cost of reading the clock twice, taken off single timings.
double clock_overhead() {
    std::vector<double> v;
    for (int i = 0; i < 1000; ++i) v.push_back(nanoseconds_since(std::chrono::steady_clock::now()));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double overhead;

// The position on the board: one full evaluation timed alone (the cache
// slot emptied first), then REPEATS of them in a row, then REPEATS lazy
// exits. Positions that take another path are left out.
void time_position(Timings& t) {
    const int64_t before = eval_state.full_evals;
    forget_cached();
    auto start = std::chrono::steady_clock::now();
    sink = evaluate(-FULL_WINDOW, FULL_WINDOW);
    const double once = nanoseconds_since(start) - overhead;
    if (eval_state.full_evals == before) return;
    t.single.push_back(once);
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < REPEATS; ++r) {
        forget_cached();
        sink = evaluate(-FULL_WINDOW, FULL_WINDOW);
    }
    t.repeated.push_back(nanoseconds_since(start) / REPEATS);
    const int material =
        pos.side_to_move == WHITE ? pos.white_material - pos.black_material : pos.black_material - pos.white_material;
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < REPEATS; ++r) sink = evaluate(material + 2000, material + 3000);
    t.lazy.push_back(nanoseconds_since(start) / REPEATS);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void collect_random_games(Timings& t) {
    constexpr int GAMES = 100, PLIES = 70;
    for (int g = 0; g < GAMES; ++g) {
        new_game();
        for (int p = 0; p < PLIES && random_move(); ++p) time_position(t);
    }
}

void collect_file(const char* path, Timings& t) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        std::printf("eval: cannot read %s\n", path);
        std::exit(1);
    }
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '\n' || line[0] == '#') continue;
        setup_from_fen(line);
        if (setup_refused) continue;
        // set-up has just cleared the hash tables, which leaves the
        // processor's caches cold: one evaluation first to bring them back
        forget_cached();
        sink = evaluate(-FULL_WINDOW, FULL_WINDOW);
        time_position(t);
    }
    std::fclose(f);
}

int bench(const char* path) {
    constexpr int RUNS = 5;
    std::vector<double> single, repeated, lazy;
    size_t positions = 0;
    overhead = clock_overhead();
    for (int run = 0; run < RUNS; ++run) {
        Timings t;
        random_state = 0x9E3779B97F4A7C15ull;
        if (path)
            collect_file(path, t);
        else
            collect_random_games(t);
        positions = t.single.size();
        single.push_back(median(t.single));
        repeated.push_back(median(t.repeated));
        lazy.push_back(median(t.lazy));
    }
    std::printf("%.1f\n", median(single));
    std::printf("full evaluation: %.1f ns median over %zu positions, one call each (median of %d runs)\n",
                median(single), positions, RUNS);
    std::printf("full evaluation repeated %d times on one position: %.1f ns median\n", REPEATS, median(repeated));
    std::printf("lazy exit: %.1f ns median\n", median(lazy));
    return 0;
}

// One line per FEN of standard input: score and path, full window, an
// empty cache for each position; "refused" for a position set-up refuses.
int batch() {
    char line[512];
    static EvalTrace trace;
    while (std::fgets(line, sizeof line, stdin)) {
        if (line[0] == '\n' || line[0] == '#') continue;
        setup_from_fen(line);
        if (setup_refused) {
            std::printf("refused\n");
            continue;
        }
        evaluate_traced(-FULL_WINDOW, FULL_WINDOW, trace);
        std::printf("%d %s\n", trace.score, trace.path);
    }
    return 0;
}

int usage() {
    std::printf(
        "usage: eval [--window ALPHA BETA] [--twice] \"FEN\"\n       eval --batch < FILE\n"
        "       eval --bench [FILE]\n");
    return 2;
}

}   // namespace

int main(int argc, char** argv) {
    new_game();
    int alpha = -FULL_WINDOW, beta = FULL_WINDOW;
    bool twice = false;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--bench") == 0) return bench(i + 1 < argc ? argv[i + 1] : nullptr);
    if (i < argc && std::strcmp(argv[i], "--batch") == 0) return batch();
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--window") == 0 && i + 2 < argc) {
            alpha = std::atoi(argv[i + 1]);
            beta = std::atoi(argv[i + 2]);
            i += 2;
        } else if (std::strcmp(argv[i], "--twice") == 0) {
            twice = true;
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    std::string fen;
    for (; i < argc; ++i) fen += std::string(fen.empty() ? "" : " ") + argv[i];
    setup_from_fen(fen.c_str());
    if (setup_refused) return 1;

    static EvalTrace trace;
    evaluate_traced(alpha, beta, trace);
    if (twice) evaluate_traced(alpha, beta, trace);
    print_trace(trace);
    std::printf("lazy evaluations: %lld, full evaluations: %lld\n", static_cast<long long>(eval_state.lazy_evals),
                static_cast<long long>(eval_state.full_evals));
    return 0;
}
