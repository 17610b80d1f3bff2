// The xboard/CECP protocol loop: one command per line, case-sensitive; the
// first word decides, any word that is no command is taken as a move.
#include "frontend/protocol.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/book_text.h"
#include "frontend/game_limits.h"
#include "frontend/input_reader.h"
#include "frontend/movetext.h"
#include "frontend/report.h"
#include "frontend/setup.h"
#include "frontend/tablebase_text.h"
#include "frontend/version.h"
#include "frontend/xboard_analysis.h"
#include "frontend/xboard_options.h"
#include "search/think.h"
#include "search/timing.h"

ProtocolClock protocol_clock;

namespace {

constexpr int LINE_SIZE = 256;            // 255 characters and the terminator
constexpr int SETBOARD_TEXT_OFFSET = 9;   // "setboard" and one blank
constexpr int NO_SIDE = 2;                // engine_side in force mode
constexpr long long PING_LIMIT = 2147483647;
constexpr long long CENTISECONDS_LIMIT = 214748364;   // x 10 stays an int
constexpr long long SECONDS_LIMIT = 2000000;          // x 1000 stays an int
constexpr long long COUNT_LIMIT = 1000000000;         // depths, moves per control

constexpr int QUIT_STATUS = 0;
constexpr int END_OF_INPUT_STATUS = 0;

int quit_requested = 0;
int searching_now = 0;   // the analysis search runs: commands act inside it

int is_space(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_spaces(const char* p) {
    while (is_space(*p)) ++p;
    return p;
}

// Past the next blank-delimited word.
const char* skip_token(const char* p) {
    p = skip_spaces(p);
    while (*p && !is_space(*p)) ++p;
    return p;
}

// After the command word and its blanks.
const char* argument_text(const char* line) { return skip_spaces(skip_token(line)); }

// After blanks, a decimal integer with an optional sign; saturates at
// +-limit. 0 when there are no digits; p moves past what was read.
int read_integer(const char*& p, long long limit, long long* value) {
    p = skip_spaces(p);
    long long n;
    if (!read_decimal(p, limit, n)) return 0;
    *value = n < -limit ? -limit : n > limit ? limit : n;
    return 1;
}

// Seconds with an optional decimal fraction ("5", "0.5", ".25"), in ms.
int read_seconds(const char*& p, int* ms) {
    p = skip_spaces(p);
    long long whole = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
        if (whole < SECONDS_LIMIT) whole = whole * 10 + (*p - '0');
    if (whole > SECONDS_LIMIT) whole = SECONDS_LIMIT;
    int fraction = 0;
    if (*p == '.') {
        int scale = 100;
        for (++p; *p >= '0' && *p <= '9'; ++p, ++digits) {
            fraction += (*p - '0') * scale;
            scale /= 10;
        }
    }
    if (digits == 0) return 0;
    *ms = static_cast<int>(whole * 1000 + fraction);
    return 1;
}

void set_side_to_move(int side) {
    if (pos.side_to_move != side) hand_move_to_other_side();
}

void do_nothing(const char*) {}

// The engine's move, while the game record has room for it and for the
// search beyond it; a full record ends the game as far as the engine goes.
void engine_move() {
    if (pos.history_count >= MAX_GAME_PLIES) return;
    think(game_limits);
    note_engine_line();
}

void cmd_protover(const char*) {
    printf("feature name=0 myname=\"%s %s\"\n", ENGINE_NAME, ENGINE_VERSION);
    printf("feature setboard=1 playother=1 colors=0 reuse=0\n");
    printf("feature analyze=1 ping=1 draw=0 variants=\"normal\"\n");
    printf("feature memory=1 smp=1 nps=0\n");
    if (tablebases_built_in()) printf("feature egt=\"syzygy\"\n");
    print_xboard_options();
    printf("feature sigint=0 sigterm=0 ics=0 done=1\n");
}

// In analysis "bk" is answered during the search, for the position analysed.
void cmd_bk(const char*) {
    if (searching_now)
        print_analysed_book();
    else
        print_book_listing();
}

constexpr char SYZYGY_KIND[] = "syzygy";

// "egtpath syzygy PATH": the Syzygy tables; other kinds are not read.
void cmd_egtpath(const char* line) {
    const char* kind = argument_text(line);
    const size_t length = static_cast<size_t>(skip_token(kind) - kind);
    if (length != sizeof SYZYGY_KIND - 1 || strncmp(kind, SYZYGY_KIND, length) != 0) return;
    std::string path = skip_spaces(kind + length);
    while (!path.empty() && is_space(path.back())) path.pop_back();
    const std::string failure = tablebase_failure(open_tablebases(path));
    if (!failure.empty())
        printf("telluser Syzygy tables %s: %s; playing without them\n", path.c_str(), failure.c_str());
}

void cmd_option(const char* line) { xboard_option(argument_text(line)); }

void cmd_ping(const char* line) {
    const char* p = argument_text(line);
    long long n = 0;
    read_integer(p, PING_LIMIT, &n);
    printf("pong %d\n", static_cast<int>(n));
}

// Back to a budget that is neither a fixed time per move nor from the
// clock: a new game's, a depth limit's, a new control's until "time".
void end_timed_budget() {
    game_limits.time.fixed = 0;
    game_limits.time.hard_limit_ms = 0;
}

// A refused position starts a new game, but the interface's time and depth
// limits stay (a new game's ten seconds a move would come as a surprise).
void after_set_up(const SearchLimits& before) {
    if (setup_refused) game_limits = before;
}

void cmd_setboard(const char* line) {
    const SearchLimits before = game_limits;
    const char* word = skip_spaces(line);
    setup_from_fen(strlen(word) >= SETBOARD_TEXT_OFFSET ? word + SETBOARD_TEXT_OFFSET : "");
    after_set_up(before);
}

void cmd_edit(const char*) {
    const SearchLimits before = game_limits;
    edit_position();
    after_set_up(before);
}

void cmd_quit(const char*) { quit_requested = 1; }

void take_back(int moves) {
    if (pos.history_count < moves) return;
    for (int i = 0; i < moves; ++i) take_back_move();
}

void cmd_undo(const char*) { take_back(1); }
void cmd_remove(const char*) { take_back(2); }

// "white", "black": the side to move, and the engine plays the other. A
// side whose opponent stands in check may not move: the command is refused.
void set_colours(int side) {
    if (!may_be_to_move(side)) {
        printf("tellusererror Illegal position\n");
        return;
    }
    set_side_to_move(side);
    engine_side = -side;
}

void cmd_white(const char*) { set_colours(WHITE); }
void cmd_black(const char*) { set_colours(BLACK); }

void cmd_playother(const char*) {
    stop_analysis();
    force_mode = 0;
    engine_side = -pos.side_to_move;
}

void cmd_new(const char*) { start_new_game(); }

void cmd_force(const char*) {
    force_mode = 1;
    engine_side = NO_SIDE;
}

// "go" and "playother" leave analysis: the engine plays again.
void cmd_go(const char*) {
    stop_analysis();
    engine_side = pos.side_to_move;
    force_mode = 0;
    engine_move();
}

void cmd_sd(const char* line) {
    const char* p = argument_text(line);
    long long depth;
    if (!read_integer(p, COUNT_LIMIT, &depth)) return;
    game_limits.depth = static_cast<int>(depth);
    game_limits.time.budget_ms = UNLIMITED_MOVE_TIME;
    end_timed_budget();
}

// "level MOVES BASE INCREMENT": the base time (any form, any length) is
// not used; the increment may carry a fraction of a second.
void cmd_level(const char* line) {
    const char* p = argument_text(line);
    long long moves;
    int increment;
    if (!read_integer(p, COUNT_LIMIT, &moves) || moves < 0) return;
    p = skip_token(p);
    if (!read_seconds(p, &increment)) return;
    protocol_clock.moves_per_control = static_cast<int>(moves);
    protocol_clock.increment_ms = increment;
    protocol_clock.control_end_move = static_cast<int>(moves);
    end_timed_budget();
}

void cmd_st(const char* line) {
    const char* p = argument_text(line);
    int ms;
    if (!read_seconds(p, &ms)) return;
    game_limits.time.budget_ms = ms;
    game_limits.time.fixed = 1;
    game_limits.time.hard_limit_ms = 0;
}

int read_clock(const char* line, int* ms) {
    const char* p = argument_text(line);
    long long centiseconds;
    if (!read_integer(p, CENTISECONDS_LIMIT, &centiseconds)) return 0;
    *ms = static_cast<int>(centiseconds * 10);
    return 1;
}

void cmd_otim(const char* line) { read_clock(line, &protocol_clock.opponent_time_ms); }

void cmd_time(const char* line) {
    if (!read_clock(line, &protocol_clock.own_time_ms) || game_limits.time.fixed) return;
    const TimeBudget b = time_budget(protocol_clock, pos.history_count, engine_side, game_limits.time.moves_to_go);
    game_limits.time = b.time;
    protocol_clock.control_end_move = b.control_end_move;
}

// Any other word is a move of the interface. In analysis the engine plays none.
void play_interface_move(char* word) {
    if (!play_user_move(word)) {
        lower_case(word);
        printf("Error (unknown command): %s\n", word);
        return;
    }
    if (force_mode == 0 && engine_side == pos.side_to_move && !analysing()) engine_move();
}

void cmd_usermove(const char* line) {
    char word[LINE_SIZE];
    const char* p = argument_text(line);
    size_t length = 0;
    while (p[length] && !is_space(p[length]) && length < sizeof word - 1) ++length;
    memcpy(word, p, length);
    word[length] = '\0';
    play_interface_move(word);
}

void cmd_analyze(const char*) { start_analysis(); }
void cmd_exit(const char*) { stop_analysis(); }
void cmd_status(const char*) { print_analysis_status(); }
// In analysis "hint" is answered during the search; in play after it.
void cmd_hint(const char*) { print_hint(searching_now); }

void cmd_memory(const char* line) {
    const char* p = argument_text(line);
    long long mib;
    if (read_integer(p, COUNT_LIMIT, &mib)) set_memory(mib);
}

void cmd_cores(const char* line) {
    const char* p = argument_text(line);
    long long cores;
    if (read_integer(p, COUNT_LIMIT, &cores)) set_cores(cores);
}

// What a line that arrives during a search does to it.
enum DuringSearch {
    LATER,              // waits in the queue until the search has ended
    AT_ONCE,            // carried out at once; the search goes on
    STOP_AND_PLAY,      // the search ends and its move is played
    STOP_AND_DISCARD,   // the search ends, its move is not played, the line is carried out
};

struct Command {
    const char* word;
    void (*action)(const char* line);
    DuringSearch during_search;
};

// clang-format off
constexpr Command commands[] = {
    {"protover", cmd_protover, LATER},      {"accepted", do_nothing, AT_ONCE},
    {"rejected", do_nothing, AT_ONCE},      {"xboard", do_nothing, AT_ONCE},
    {"ping", cmd_ping, LATER},              {"setboard", cmd_setboard, STOP_AND_DISCARD},
    {"edit", cmd_edit, STOP_AND_DISCARD},   {"quit", cmd_quit, STOP_AND_DISCARD},
    {"undo", cmd_undo, STOP_AND_DISCARD},   {"remove", cmd_remove, STOP_AND_DISCARD},
    {"white", cmd_white, STOP_AND_DISCARD}, {"black", cmd_black, STOP_AND_DISCARD},
    {"playother", cmd_playother, STOP_AND_DISCARD}, {"new", cmd_new, STOP_AND_DISCARD},
    {"easy", do_nothing, AT_ONCE},          {"hard", do_nothing, AT_ONCE},
    {"force", cmd_force, STOP_AND_DISCARD}, {"go", cmd_go, LATER},
    {"sd", cmd_sd, STOP_AND_DISCARD},       {"analyze", cmd_analyze, LATER},
    {"level", cmd_level, STOP_AND_DISCARD}, {"st", cmd_st, STOP_AND_DISCARD},
    {"otim", cmd_otim, LATER},              {"time", cmd_time, LATER},
    {"post", do_nothing, AT_ONCE},          {"nopost", do_nothing, AT_ONCE},
    {".", cmd_status, AT_ONCE},             {"pause", do_nothing, AT_ONCE},
    {"draw", do_nothing, AT_ONCE},          {"rating", do_nothing, AT_ONCE},
    {"resume", do_nothing, AT_ONCE},        {"?", do_nothing, STOP_AND_PLAY},
    {"computer", do_nothing, AT_ONCE},      {"random", do_nothing, AT_ONCE},
    {"result", do_nothing, STOP_AND_DISCARD}, {"name", do_nothing, AT_ONCE},
    {"ics", do_nothing, AT_ONCE},           {"hint", cmd_hint, LATER},
    {"bk", cmd_bk, LATER},                  {"option", cmd_option, LATER},
    {"exit", cmd_exit, AT_ONCE},        {"usermove", cmd_usermove, STOP_AND_DISCARD},
    {"memory", cmd_memory, LATER},          {"cores", cmd_cores, LATER},
    {"egtpath", cmd_egtpath, LATER},
};
// clang-format on

const Command* find_command(const char* word) {
    for (const Command& c : commands)
        if (strcmp(word, c.word) == 0) return &c;
    return nullptr;
}

// Coordinates such as e2e4 or e7e8q, in either case: the interface's move.
int looks_like_move(const char* word) {
    const size_t length = strlen(word);
    if (length != 4 && length != 5) return 0;
    for (int i = 0; i < 4; i += 2) {
        const char file = static_cast<char>(tolower(static_cast<unsigned char>(word[i])));
        if (file < 'a' || file > 'h' || word[i + 1] < '1' || word[i + 1] > '8') return 0;
    }
    return length == 4 || isalpha(static_cast<unsigned char>(word[4]));
}

// The first word of a line, cut to the command buffer; 0 for a blank line.
int command_word(const char* line, char* word) {
    const char* p = skip_spaces(line);
    int length = 0;
    for (; *p && !is_space(*p); ++p)
        if (length < LINE_SIZE - 1) word[length++] = *p;
    word[length] = '\0';
    return length > 0;
}

int fits_line_buffer(const InputLine& line) {
    return !line.overlong && line.text.size() < static_cast<size_t>(LINE_SIZE);
}

DuringSearch effect_in_play(const char* word) {
    const Command* c = find_command(word);
    if (c) return c->during_search;
    return looks_like_move(word) ? STOP_AND_DISCARD : LATER;
}

// The analysis never ends by itself: a line that would wait for its end
// ends it and is carried out, then the analysis starts again; "ping",
// "hint", "bk" and "." are answered at once, "?" plays nothing.
DuringSearch effect_in_analysis(const char* word) {
    static const char* const ANSWERED[] = {"ping", "hint", "bk", ".", "?"};
    for (const char* a : ANSWERED)
        if (strcmp(word, a) == 0) return AT_ONCE;
    if (strcmp(word, "exit") == 0) return STOP_AND_DISCARD;
    const DuringSearch d = effect_in_play(word);
    return d == LATER ? STOP_AND_DISCARD : d;
}

DuringSearch effect_during_search(const InputLine& line) {
    char word[LINE_SIZE];
    if (!command_word(line.text.c_str(), word)) return AT_ONCE;                   // a blank line
    if (!fits_line_buffer(line)) return analysing() ? STOP_AND_DISCARD : LATER;   // refused after the search
    return analysing() ? effect_in_analysis(word) : effect_in_play(word);
}

// One line from the reader: a line longer than the buffer is refused whole
// (its rest would otherwise run as commands of its own).
int run_input_line(const InputLine& line) {
    char buffer[LINE_SIZE];
    if (!fits_line_buffer(line)) {
        command_word(line.text.c_str(), buffer);
        printf("Error (line too long): %s\n", buffer);
        return 0;
    }
    memcpy(buffer, line.text.c_str(), line.text.size() + 1);
    return protocol_command(buffer);
}

}   // namespace

void protocol_enter() {
    force_mode = 0;
    protocol_mode = 1;
    protocol_clock = ProtocolClock{};
    end_timed_budget();
    quit_requested = 0;
    search_output = protocol_search_output;
    input_stops_search = protocol_stops_search;
    tablebase_note = xboard_tablebase_note;
}

int protocol_command(char* line) {
    char word[LINE_SIZE];
    if (!command_word(line, word)) return 0;   // empty or blank line
    const Command* c = find_command(word);
    if (c)
        c->action(line);
    else
        play_interface_move(word);
    // what stops an analysis changes what it is to search
    if (effect_in_analysis(word) == STOP_AND_DISCARD) analysis_position_changed();
    return quit_requested;
}

int protocol_stops_search(int) {
    // Once the input has ended no line can stop a search, and the flag of
    // the end has gone up only once, maybe in an earlier search: a search
    // of the lines still waiting plays what its first iteration finds.
    static int input_gone = 0;
    if (input_gone) return SEARCH_STOP_AND_PLAY;
    if (!input_arrived()) return SEARCH_GOES_ON;
    input_seen();
    const int ended = input_ended();   // read first: every line before the end is then queued
    input_gone = ended;
    InputLine line;
    for (int i = 0; input_peek(i, line);) {
        switch (effect_during_search(line)) {
            case LATER: ++i; break;
            case AT_ONCE:
                input_take(i);
                run_input_line(line);
                fflush(stdout);   // an answer goes out now, not with the next line
                break;
            case STOP_AND_PLAY: input_take(i); return SEARCH_STOP_AND_PLAY;
            case STOP_AND_DISCARD: return SEARCH_STOP_AND_DISCARD;
        }
    }
    return ended ? SEARCH_STOP_AND_DISCARD : SEARCH_GOES_ON;
}

void protocol_loop() {
    protocol_enter();
    input_reader_start();
    InputLine line;
    for (;;) {
        fflush(stdout);
        // an analysis goes on only while an interface can still stop it
        if (analysis_due() && !input_peek(0, line) && !input_ended()) {
            searching_now = 1;
            run_analysis();
            searching_now = 0;
            continue;
        }
        if (!input_wait(line)) {
            // the interface has gone: nothing is left to do
            free_tables();
            exit(END_OF_INPUT_STATUS);
        }
        if (run_input_line(line)) {
            free_tables();
            exit(QUIT_STATUS);
        }
    }
}
