// The xboard/CECP protocol loop: one command per line, case-sensitive; the
// first word decides, any word that is no command is taken as a move.
#include "frontend/protocol.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "board/makemove.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"
#include "frontend/version.h"
#include "search/think.h"
#include "search/timing.h"

ProtocolClock protocol_clock;

namespace {

constexpr int LINE_SIZE = 256;             // 255 characters and the terminator
constexpr int SETBOARD_TEXT_OFFSET = 9;    // "setboard" and one blank
constexpr int NO_SIDE = 2;                 // engine_side in force mode
constexpr long long PING_LIMIT = 2147483647;
constexpr long long CENTISECONDS_LIMIT = 214748364;   // x 10 stays an int
constexpr long long SECONDS_LIMIT = 2000000;          // x 1000 stays an int
constexpr long long COUNT_LIMIT = 1000000000;         // depths, moves per control

int quit_requested = 0;

int is_blank(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) ++p;
    return p;
}

// Past the next blank-delimited word.
const char* skip_token(const char* p) {
    p = skip_blanks(p);
    while (*p && !is_blank(*p)) ++p;
    return p;
}

// After the command word and its blanks.
const char* argument_text(const char* line) { return skip_blanks(skip_token(line)); }

// A decimal integer with an optional sign; saturates at +-limit. 0 when
// there are no digits; p moves past what was read.
int read_integer(const char*& p, long long limit, long long* value) {
    p = skip_blanks(p);
    int sign = 1;
    if (*p == '-' || *p == '+') sign = *p++ == '-' ? -1 : 1;
    if (*p < '0' || *p > '9') return 0;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (n < limit) n = n * 10 + (*p - '0');
    *value = sign * (n < limit ? n : limit);
    return 1;
}

// Seconds with an optional decimal fraction ("5", "0.5", ".25"), in ms.
int read_seconds(const char*& p, int* ms) {
    p = skip_blanks(p);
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
    if (side_to_move != side) hand_move_to_other_side();
}

void do_nothing(const char*) {}

// The engine's move, while the game record has room for it and for the
// search beyond it; a full record ends the game as far as the engine goes.
void engine_move() {
    if (history_count < MAX_GAME_PLIES) think();
}

void cmd_protover(const char*) {
    printf("feature name=0 myname=\"%s %s\"\n", ENGINE_NAME, ENGINE_VERSION);
    printf("feature setboard=1 playother=1 colors=0 reuse=0\n");
    printf("feature analyze=0 ping=1 draw=0 variants=\"normal\"\n");
    printf("feature sigint=0 sigterm=0 ics=0 done=1\n");
}

void cmd_ping(const char* line) {
    const char* p = argument_text(line);
    long long n = 0;
    read_integer(p, PING_LIMIT, &n);
    printf("pong %d\n", static_cast<int>(n));
}

// A refused position starts a new game, which ends a fixed time per move
// as "new" does (its budget is back at the new game's).
void after_set_up() {
    if (setup_refused) fixed_move_time = 0;
}

void cmd_setboard(const char* line) {
    const char* word = skip_blanks(line);
    setup_from_fen(strlen(word) >= SETBOARD_TEXT_OFFSET ? word + SETBOARD_TEXT_OFFSET : "");
    after_set_up();
}

void cmd_edit(const char*) {
    edit_position();
    after_set_up();
}

void cmd_quit(const char*) { quit_requested = 1; }

void take_back(int moves) {
    if (history_count < moves) return;
    for (int i = 0; i < moves; ++i) unmake_move();
    ply = 0;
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
    force_mode = 0;
    engine_side = -side_to_move;
}

void cmd_new(const char*) {
    new_game();
    fixed_move_time = 0;
}

void cmd_force(const char*) {
    force_mode = 1;
    engine_side = NO_SIDE;
}

void cmd_go(const char*) {
    engine_side = side_to_move;
    force_mode = 0;
    engine_move();
}

void cmd_sd(const char* line) {
    const char* p = argument_text(line);
    long long depth;
    if (!read_integer(p, COUNT_LIMIT, &depth)) return;
    max_depth = static_cast<int>(depth);
    move_time = UNLIMITED_MOVE_TIME;
    fixed_move_time = 0;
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
    fixed_move_time = 0;
}

void cmd_st(const char* line) {
    const char* p = argument_text(line);
    int ms;
    if (!read_seconds(p, &ms)) return;
    move_time = ms;
    fixed_move_time = 1;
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
    if (!read_clock(line, &protocol_clock.own_time_ms) || fixed_move_time) return;
    TimeBudget b = time_budget(protocol_clock, history_count, engine_side, moves_to_go);
    move_time = b.move_time;
    moves_to_go = b.moves_to_go;
    protocol_clock.control_end_move = b.control_end_move;
}

// Any other word is a move of the interface.
void play_interface_move(char* word) {
    if (!play_user_move(word)) {
        lower_case(word);
        printf("Error (unknown command): %s\n", word);
        return;
    }
    if (force_mode == 0 && engine_side == side_to_move) engine_move();
}

struct Command {
    const char* word;
    void (*action)(const char* line);
};

// clang-format off
constexpr Command commands[] = {
    {"protover", cmd_protover}, {"accepted", do_nothing}, {"rejected", do_nothing},
    {"xboard", do_nothing},     {"ping", cmd_ping},       {"setboard", cmd_setboard},
    {"edit", cmd_edit},         {"quit", cmd_quit},       {"undo", cmd_undo},
    {"remove", cmd_remove},     {"white", cmd_white},     {"black", cmd_black},
    {"playother", cmd_playother}, {"new", cmd_new},       {"easy", do_nothing},
    {"hard", do_nothing},       {"force", cmd_force},     {"go", cmd_go},
    {"sd", cmd_sd},             {"analyze", do_nothing},  {"level", cmd_level},
    {"st", cmd_st},             {"otim", cmd_otim},       {"time", cmd_time},
    {"post", do_nothing},       {"nopost", do_nothing},   {".", do_nothing},
    {"pause", do_nothing},      {"draw", do_nothing},     {"rating", do_nothing},
    {"resume", do_nothing},     {"?", do_nothing},        {"computer", do_nothing},
    {"random", do_nothing},     {"result", do_nothing},   {"hint", do_nothing},
    {"bk", do_nothing},
};
// clang-format on

}  // namespace

void protocol_enter() {
    force_mode = 0;
    protocol_mode = 1;
    protocol_clock = ProtocolClock{};
    fixed_move_time = 0;
    quit_requested = 0;
}

int protocol_command(char* line) {
    char word[LINE_SIZE];
    if (sscanf(line, "%255s", word) != 1) return 0;   // empty or blank line
    for (const Command& c : commands) {
        if (strcmp(word, c.word) == 0) {
            c.action(line);
            return quit_requested;
        }
    }
    play_interface_move(word);
    return quit_requested;
}

void protocol_loop() {
    protocol_enter();
    char line[LINE_SIZE];
    for (;;) {
        fflush(stdout);
        if (!fgets(line, sizeof line, stdin)) return;
        if (protocol_command(line)) {
            free_tables();
            exit(0);
        }
    }
}
