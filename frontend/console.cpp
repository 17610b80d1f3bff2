#include "frontend/console.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/movetext.h"
#include "frontend/protocol.h"
#include "frontend/setup.h"
#include "frontend/testsuite.h"
#include "frontend/uci.h"
#include "search/think.h"

namespace {

constexpr int DEPTH_LEVEL = 13;          // the level that asks for a ply depth
constexpr int MS_PER_SECOND = 1000;
constexpr int AUTO_PLAY_MOVES = 30;
constexpr int QUIT_STATUS = 1;           // every quit ends with status 1

int quit_requested = 0;

[[noreturn]] void quit_program() {
    free_tables();
    std::exit(QUIT_STATUS);
}

// Leading blanks, an optional sign and decimal digits; 0 without digits.
// The value saturates at the ends of int.
int text_to_int(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    const int sign = *text == '-' ? -1 : 1;
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    value *= sign;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Milliseconds of a level in seconds, held at the ends of int.
int seconds_to_budget(int seconds) {
    const long long ms = static_cast<long long>(seconds) * MS_PER_SECOND;
    if (ms > INT_MAX) return INT_MAX;
    if (ms < INT_MIN) return INT_MIN;
    return static_cast<int>(ms);
}

// --- the commands --------------------------------------------------------

void enter_protocol() {
    std::printf("\n");   // ends the prompt, so the interface reads clean lines
    protocol_mode = 1;
    protocol_loop();
}

void request_quit() { quit_requested = 1; }

void take_back() {
    if (history_count >= 2) {
        unmake_move();
        ply = 0;
    }
    print_side_banner();
}

void engine_plays_once() {
    force_mode = 0;
    think();
}

void engine_plays_both_sides() {
    force_mode = 0;
    for (int i = 0; i < AUTO_PLAY_MOVES; ++i) think();
}

void toggle_two_players() {
    force_mode = !force_mode;
    std::printf(force_mode ? " Jugador-Jugador SI" : " Jugador-Jugador NO");
}

struct Command {
    const char* word;
    void (*run)();
};

// clang-format off
constexpr Command COMMANDS[] = {
    {"XBOARD", enter_protocol},
    {"UCI", uci_loop},
    {"Q", request_quit},
    {"QUIT", request_quit},
    {"EXIT", request_quit},
    {"HELP", print_help},
    {"AYUDA", print_help},
    {"TEST", run_test_suite},
    {"NEW", new_game},
    {"EDIT", edit_position},
    {"D", print_side_banner},
    {"R", take_back},
    {"C", change_side_to_move},
    {"GO", engine_plays_once},
    {"AUTO", engine_plays_both_sides},
    {"DOS", toggle_two_players},
    {"N", set_level},
};
// clang-format on

void user_move(char* line) {
    if (!play_user_move(line)) {
        std::printf("Jugada ilegal o Comando no reconocido\n");
        return;
    }
    if (force_mode) return;
    print_side_banner();
    think();
}

void run_line(char* line) {
    for (const Command& c : COMMANDS) {
        if (std::strcmp(line, c.word) == 0) {
            c.run();
            return;
        }
    }
    user_move(line);
}

}  // namespace

char* read_command(const char* prompt, char* buffer) {
    std::printf("%s", prompt);
    int length = 0;
    int c = std::getchar();
    if (c == EOF) quit_program();   // the end of input quits
    for (; c != EOF && c != '\n'; c = std::getchar())
        if (length < COMMAND_BUFFER_SIZE - 1) buffer[length++] = static_cast<char>(c);
    buffer[length] = '\0';
    upper_case(buffer);
    return buffer;
}

void print_side_banner() {
    if (protocol_mode) return;
    std::printf(side_to_move == WHITE ? " BLANCAS JUEGAN \n\n" : " NEGRAS JUEGAN  \n\n");
}

void set_level() {
    char line[COMMAND_BUFFER_SIZE];
    const int level = text_to_int(read_command(" Nivel: ", line));
    if (level == DEPTH_LEVEL) {
        max_depth = text_to_int(read_command(" Ply: ", line));
        move_time = UNLIMITED_MOVE_TIME;
        return;
    }
    move_time = seconds_to_budget(level);
    std::printf("Nivel= %d segundos\n", level);
}

void print_help() {
    // clang-format off
    static const char* const HELP_LINES[] = {
        "                                                 ",
        " q, quit, exit    = exit program",
        " e2e4, e7e8q      = do a move",
        " new              = new game",
        " d                = print board",
        " auto             = auto-play 30 move",
        " test             = test diverse positions 60 s, ",
        " r                = undo a move",
        " c                = change color to play",
        " dos              = force",
        " go               = computer play",
        " n                = level (1=10s, 2=20s.. 13=ply",
        "                                                 ",
    };
    // clang-format on
    for (const char* line : HELP_LINES) std::printf("%s\n", line);
}

void change_side_to_move() { hand_move_to_other_side(); }

void console_loop() {
    char line[COMMAND_BUFFER_SIZE];
    while (!quit_requested) run_line(read_command("Su jugada: ", line));
    quit_program();
}
