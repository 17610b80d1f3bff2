#include "frontend/uci.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "frontend/bench.h"
#include "frontend/input_reader.h"
#include "frontend/tablebase_text.h"
#include "frontend/uci_options.h"
#include "frontend/uci_position.h"
#include "frontend/uci_report.h"
#include "frontend/uci_text.h"
#include "frontend/version.h"
#include "search/limits.h"
#include "search/report.h"
#include "search/search_state.h"
#include "search/think.h"
#include "search/threads.h"
#include "search/timing.h"

namespace {

constexpr char ENGINE_AUTHOR[] = "the Velmira II developers";
constexpr int EXIT_STATUS = 0;
constexpr long long CLOCK_LIMIT_MS = 1000000000;   // any clock beyond is as good as this
constexpr long long MOVES_TO_GO_LIMIT = 1000000;

// A limit "go" did not give (a clock may be given below zero).
constexpr long long ABSENT = LLONG_MIN;

// What "go" asked for. Clocks by colour: 0 white, 1 black.
struct GoCommand {
    long long clock[2] = {ABSENT, ABSENT};
    long long increment[2] = {0, 0};
    long long moves_to_go = 0;
    long long move_time = ABSENT;
    long long depth = ABSENT;
    long long nodes = ABSENT;
    long long mate = ABSENT;   // read; the driver ends its search at any mate it finds
    int infinite = 0;
    int ponder = 0;
};

// The search under way.
struct Control {
    int stop;        // "stop"
    int quit;        // "quit"
    int pondering;   // "go ponder" and no "ponderhit" yet
    int infinite;    // "go infinite": no bestmove before "stop"
    MoveTime after_ponderhit;
};

Control control;
SearchLimits limits;          // of the search under way, or of the last one
std::deque<InputLine> held;   // lines that came during a search, for after it
int debug_mode = 0;
// End of input has been read: nobody waits for an answer any more, so a
// search under way ends at once, and so does every one after it.
int input_over = 0;

[[noreturn]] void leave() {
    std::fflush(stdout);
    free_tables();
    std::exit(EXIT_STATUS);
}

long long clamp(long long v, long long low, long long high) { return v < low ? low : v > high ? high : v; }

void identify() {
    std::printf("id name %s %s\n", ENGINE_NAME, ENGINE_VERSION);
    std::printf("id author %s\n", ENGINE_AUTHOR);
    print_uci_options();
    std::printf("uciok\n");
    std::fflush(stdout);
}

// --- during a search ------------------------------------------------------

void ponder_hit() {
    if (!control.pondering) return;
    control.pondering = 0;
    restart_search_time(control.after_ponderhit);   // the budget starts now
}

// The first word that is a command, or words.size().
size_t command_at(const Words& words);

// A line that acts while a search runs: 1 when it has been dealt with.
int act_in_search(const InputLine& line) {
    if (line.overlong) return 0;
    const Words words = split_words(line.text);
    const size_t i = command_at(words);
    if (i == words.size()) return 0;
    const std::string& c = words[i];
    if (c == "isready") {
        std::printf("readyok\n");
        std::fflush(stdout);
    } else if (c == "stop") {
        control.stop = 1;
    } else if (c == "ponderhit") {
        ponder_hit();
    } else if (c == "quit") {
        control.quit = 1;
    } else {
        return 0;
    }
    return 1;
}

void take_arrived_lines() {
    InputLine line;
    while (input_peek(0, line)) {
        input_take(0);
        if (!act_in_search(line)) held.push_back(std::move(line));
    }
    if (input_ended()) input_over = 1;
    if (input_over) control.stop = 1;
}

// The search's look at the input.
int poll_in_search(int) {
    if (input_arrived()) {
        input_seen();
        take_arrived_lines();
    }
    if (control.quit) return SEARCH_STOP_AND_DISCARD;
    return control.stop ? SEARCH_STOP_AND_PLAY : SEARCH_GOES_ON;
}

// A search that ended on its own (at its depth or node limit, or at a
// mate) under "infinite" or "ponder" waits for the word that lets it
// answer.
void wait_for_stop() {
    while (!control.stop && !control.quit && (control.infinite || control.pondering)) {
        InputLine line;
        if (!input_wait(line)) return;   // end of input
        if (!act_in_search(line)) held.push_back(std::move(line));
    }
}

// --- go ---------------------------------------------------------------------

int is_go_word(const std::string& w) {
    static const char* const WORDS[] = {"wtime", "btime", "winc", "binc",     "movestogo", "movetime",
                                        "depth", "nodes", "mate", "infinite", "ponder",    "searchmoves"};
    for (const char* g : WORDS)
        if (w == g) return 1;
    return 0;
}

// The legal moves after "searchmoves", until the next go word, into the
// root moves of `l`; the words that are none go to `ignored`.
void read_search_moves(const Words& words, size_t& i, std::string& ignored, SearchLimits& l) {
    l.root_move_count = 0;
    while (i + 1 < words.size() && !is_go_word(words[i + 1])) {
        const std::string& text = words[++i];
        const int index = find_uci_move(text);
        if (index < 0 || l.root_move_count >= ROOT_MOVES_LIMIT) {
            ignored += " " + text;
            continue;
        }
        l.root_moves[l.root_move_count++] = tree.move_stack[index];
    }
    if (l.root_move_count == 0) info_string("go: searchmoves without a legal move; every move is searched");
}

// The limit a go word names, or nullptr for a word that takes no number.
long long* limit_of(GoCommand& g, const std::string& w) {
    if (w == "wtime") return &g.clock[0];
    if (w == "btime") return &g.clock[1];
    if (w == "winc") return &g.increment[0];
    if (w == "binc") return &g.increment[1];
    if (w == "movestogo") return &g.moves_to_go;
    if (w == "movetime") return &g.move_time;
    if (w == "depth") return &g.depth;
    if (w == "nodes") return &g.nodes;
    if (w == "mate") return &g.mate;
    return nullptr;
}

// A clock may have run below zero; no other limit may.
int may_be_negative(const std::string& w) { return w == "wtime" || w == "btime"; }

// The go words; the moves of "searchmoves" go straight into `l`.
GoCommand parse_go(const Words& words, size_t first, SearchLimits& l) {
    GoCommand g;
    std::string ignored;   // words that say nothing: one note for them all
    for (size_t i = first; i < words.size(); ++i) {
        const std::string& w = words[i];
        long long* limit = limit_of(g, w);
        long long n;
        if (w == "infinite") {
            g.infinite = 1;
        } else if (w == "ponder") {
            g.ponder = 1;
        } else if (w == "searchmoves") {
            read_search_moves(words, i, ignored, l);
        } else if (limit && i + 1 < words.size() && read_number(words[i + 1], n) && (n >= 0 || may_be_negative(w))) {
            *limit = n;
            ++i;
        } else {
            ignored += " " + w;
        }
    }
    if (!ignored.empty()) info_string("go: ignored:%s", shown(ignored).c_str());
    return g;
}

// The clock of the side to move as the go words give it. When only the
// other side's clock is given, the two are taken to be alike.
GoClock go_clock(const GoCommand& g) {
    const int side = pos.side_to_move == WHITE ? 0 : 1;
    const int us = g.clock[side] != ABSENT ? side : 1 - side;
    GoClock clock{};
    clock.own_ms = static_cast<int>(clamp(g.clock[us], 0, CLOCK_LIMIT_MS));
    clock.opponent_ms =
        g.clock[1 - us] != ABSENT ? static_cast<int>(clamp(g.clock[1 - us], 0, CLOCK_LIMIT_MS)) : clock.own_ms;
    const long long increment = g.increment[side] != 0 ? g.increment[side] : g.increment[us];
    clock.increment_ms = static_cast<int>(clamp(increment, 0, CLOCK_LIMIT_MS));
    if (g.moves_to_go > 0) clock.moves_to_go = static_cast<int>(clamp(g.moves_to_go, 1, MOVES_TO_GO_LIMIT));
    clock.overhead_ms = move_overhead_ms;
    return clock;
}

MoveTime time_limit(const GoCommand& g) {
    if (g.move_time != ABSENT) {
        // a time per move is a promise to use it, less the margin
        MoveTime fixed = timed_move(static_cast<int>(clamp(g.move_time, 0, UNLIMITED_MOVE_TIME)));
        fixed.fixed = 1;
        fixed.use_all = 1;
        return fixed;
    }
    if (g.clock[0] != ABSENT || g.clock[1] != ABSENT) return go_clock_time(go_clock(g));
    return UNLIMITED_TIME;
}

// The limits of the search a go starts, and the control of its end.
void set_limits(const GoCommand& g, SearchLimits& l) {
    const MoveTime time = g.infinite ? UNLIMITED_TIME : time_limit(g);
    l.depth = g.depth != ABSENT ? static_cast<int>(clamp(g.depth, 0, DEFAULT_MAX_DEPTH)) : DEFAULT_MAX_DEPTH;
    l.nodes = g.nodes != ABSENT ? g.nodes : NO_NODE_LIMIT;
    l.infinite = g.infinite;
    l.ponder = g.ponder;
    l.lines = multipv_option;
    l.time = g.ponder ? UNLIMITED_TIME : time;
    control = Control{};
    control.stop = input_over;
    control.infinite = g.infinite;
    control.pondering = g.ponder;
    control.after_ponderhit = time;
    if (debug_mode)
        info_string("go: budget %d ms%s, clock limit %d ms, depth %d, nodes %lld%s%s", time.budget_ms,
                    time.fixed ? " fixed" : "", time.hard_limit_ms, l.depth, g.nodes == ABSENT ? -1 : g.nodes,
                    g.infinite ? ", infinite" : "", g.ponder ? ", ponder" : "");
}

// The first legal move of the root list, for a search that chose none.
Move first_legal_move() {
    generate_moves();
    for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i) {
        if (move_is_legal(i) && root_move_allowed(limits, tree.move_stack[i])) return tree.move_stack[i];
    }
    return Move{};
}

void print_best_move() {
    Move best = uci_chosen_move();
    if (best.from == 0 && !uci_no_legal_move()) best = first_legal_move();
    if (best.from == 0) {
        std::printf("bestmove 0000\n");
    } else {
        const std::string reply = uci_ponder_move(best);
        std::printf("bestmove %s%s%s\n", uci_move_text(best.from, best.to, best.promotion).c_str(),
                    reply.empty() ? "" : " ponder ", reply.c_str());
    }
    std::fflush(stdout);
}

void cmd_go(const Words& words, size_t first) {
    limits = search_limits(DEFAULT_MAX_DEPTH, UNLIMITED_MOVE_TIME);
    const GoCommand g = parse_go(words, first, limits);
    set_limits(g, limits);
    uci_report_start();
    search_position(limits);   // the interface plays the move, not the engine
    if (think_from_book) info_string("book move");
    if (control.quit) leave();
    wait_for_stop();
    if (control.quit) leave();
    uci_report_end();
    print_best_move();
}

// --- the other commands -----------------------------------------------------

void cmd_uci(const Words&, size_t) { identify(); }

void cmd_isready(const Words&, size_t) {
    std::printf("readyok\n");
    std::fflush(stdout);
}

void cmd_debug(const Words& words, size_t first) {
    if (first < words.size() && (words[first] == "on" || words[first] == "off")) {
        debug_mode = words[first] == "on";
        return;
    }
    info_string("debug takes on or off; ignored");
}

void cmd_ignored(const Words&, size_t) {}

void cmd_ucinewgame(const Words&, size_t) { uci_new_game(); }

void cmd_setoption(const Words& words, size_t first) { uci_setoption(words, first); }

void cmd_position(const Words& words, size_t first) { uci_position(words, first); }

void cmd_quit(const Words&, size_t) { leave(); }

// "bench [DEPTH]": the bench positions, each reported on an info string line.
void cmd_bench(const Words& words, size_t first) {
    run_bench_command(first < words.size() ? words[first].c_str() : "", "info string bench ");
}

struct Command {
    const char* word;
    void (*run)(const Words& words, size_t first);   // first: the word after the command
};

// "stop" and "ponderhit" with no search running have nothing to act on.
constexpr Command COMMANDS[] = {
    {"uci", cmd_uci},
    {"isready", cmd_isready},
    {"debug", cmd_debug},
    {"register", cmd_ignored},
    {"ucinewgame", cmd_ucinewgame},
    {"setoption", cmd_setoption},
    {"position", cmd_position},
    {"go", cmd_go},
    {"stop", cmd_ignored},
    {"ponderhit", cmd_ignored},
    {"quit", cmd_quit},
    {"bench", cmd_bench},
};

const Command* find_command(const std::string& word) {
    for (const Command& c : COMMANDS)
        if (word == c.word) return &c;
    return nullptr;
}

size_t command_at(const Words& words) {
    size_t i = 0;
    while (i < words.size() && !find_command(words[i])) ++i;
    return i;
}

void run_line(const InputLine& line) {
    if (line.overlong) {
        info_string("a line of more than %zu characters was ignored", INPUT_LINE_LIMIT);
        return;
    }
    const Words words = split_words(line.text);
    if (words.empty()) return;
    const size_t i = command_at(words);
    if (i == words.size()) {
        info_string("unknown command ignored: %s", shown(join_words(words, 0, words.size())).c_str());
        return;
    }
    if (i > 0) info_string("ignored: %s", shown(join_words(words, 0, i)).c_str());
    find_command(words[i])->run(words, i + 1);
}

int next_line(InputLine& line) {
    if (held.empty()) return input_wait(line);
    line = std::move(held.front());
    held.pop_front();
    return 1;
}

}   // namespace

void uci_loop() {
    std::printf("\n");   // ends the console's prompt
    identify();
    uci_serve();
}

void uci_serve() {
    uci_new_game();
    search_output = uci_search_output;
    input_stops_search = poll_in_search;
    tablebase_note = uci_tablebase_note;
    input_reader_start();
    for (;;) {
        std::fflush(stdout);
        InputLine line;
        if (!next_line(line)) leave();
        run_line(line);
    }
}
