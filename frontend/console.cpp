#include "frontend/console.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/bench.h"
#include "frontend/board_text.h"
#include "frontend/book_text.h"
#include "frontend/console_commands.h"
#include "frontend/game_limits.h"
#include "frontend/illegal_reason.h"
#include "frontend/move_entry.h"
#include "frontend/protocol.h"
#include "frontend/setup.h"
#include "frontend/strength_command.h"
#include "frontend/testsuite.h"
#include "frontend/uci.h"
#include "search/think.h"

namespace {

constexpr int DEPTH_LEVEL = 13;   // the level that asks for a ply depth
constexpr int MS_PER_SECOND = 1000;
constexpr int AUTO_PLAY_MOVES = 30;
constexpr int QUIT_STATUS = 0;   // a quit and the end of input end well

int quit_requested = 0;
char whole_line[WHOLE_LINE_SIZE];   // the last line read, as typed

[[noreturn]] void quit_program() {
    free_tables();
    std::exit(QUIT_STATUS);
}

// Leading blanks, an optional sign and decimal digits; 0 without digits.
// The value saturates at the ends of int.
int text_to_int(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    long long value = 0;
    read_decimal(text, static_cast<long long>(INT_MAX) + 1, value);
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
    if (pos.history_count >= 2) {
        take_back_move();
    }
    print_side_banner();
}

void engine_plays_once() {
    force_mode = 0;
    console_think();
}

void engine_plays_both_sides() {
    force_mode = 0;
    for (int i = 0; i < AUTO_PLAY_MOVES; ++i) console_think();
}

// "D": the diagram, the FEN record and the side to move.
void print_position() {
    char fen[FEN_BUFFER_SIZE];
    print_diagram();
    std::printf(" FEN: %s\n\n", position_fen(fen));
    print_side_banner();
}

void console_bench() { run_bench_command("", ""); }

void toggle_two_players() {
    force_mode = !force_mode;
    std::printf(force_mode ? " Jugador-Jugador SI\n" : " Jugador-Jugador NO\n");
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
    {"NEW", start_new_game},
    {"EDIT", console_edit},
    {"D", print_position},
    {"R", take_back},
    {"C", change_side_to_move},
    {"GO", engine_plays_once},
    {"AUTO", engine_plays_both_sides},
    {"DOS", toggle_two_players},
    {"N", set_level},
    {"PISTA", show_hint},
    {"HINT", show_hint},
    {"JUGADAS", show_moves},
    {"MOVES", show_moves},
    {"HISTORY", show_moves},
    {"UNDO", take_back},
    {"BENCH", console_bench},
};
// clang-format on

void user_move(const char* line) {
    if (!play_console_move(line)) {
        print_illegal_reason(line);
        std::printf("Jugada ilegal o Comando no reconocido\n");
        return;
    }
    note_user_move();
    if (force_mode) return;
    print_side_banner();
    console_think();
}

constexpr char BOOK_WORD[] = "LIBRO";
constexpr size_t BOOK_WORD_LENGTH = sizeof BOOK_WORD - 1;

// A command word in any case; any other line is a move, read as typed.
// "libro" alone or followed by a blank and its argument is the book's.
void run_line(const char* line) {
    char word[COMMAND_BUFFER_SIZE];
    std::strcpy(word, line);
    upper_case(word);
    if (std::strncmp(word, BOOK_WORD, BOOK_WORD_LENGTH) == 0 &&
        (word[BOOK_WORD_LENGTH] == '\0' || word[BOOK_WORD_LENGTH] == ' ')) {
        console_book_command(whole_line + BOOK_WORD_LENGTH);   // the file name as typed, whole
        return;
    }
    if (console_strength_command(word)) return;
    for (const Command& c : COMMANDS) {
        if (std::strcmp(word, c.word) == 0) {
            c.run();
            return;
        }
    }
    if (run_argument_command(whole_line)) return;
    user_move(line);
}

// Prints the prompt and reads one line, without its line end (a carriage
// return before it goes too), at most 79 characters of it, and 511 into
// whole_line for the commands that take an argument. The prompt and all
// before it go out before the wait: through a pipe nothing else would send
// them, and an interface may wait for the engine's first line before it
// writes its own.
char* read_line(const char* prompt, char* buffer) {
    std::printf("%s", prompt);
    std::fflush(stdout);
    int length = 0, whole_length = 0;
    int c = std::getchar();
    if (c == EOF) quit_program();   // the end of input quits
    for (; c != EOF && c != '\n'; c = std::getchar()) {
        if (length < COMMAND_BUFFER_SIZE - 1) buffer[length++] = static_cast<char>(c);
        if (whole_length < WHOLE_LINE_SIZE - 1) whole_line[whole_length++] = static_cast<char>(c);
    }
    if (length > 0 && buffer[length - 1] == '\r') --length;
    if (whole_length > 0 && whole_line[whole_length - 1] == '\r') --whole_length;
    buffer[length] = '\0';
    whole_line[whole_length] = '\0';
    return buffer;
}

// Asks until the answer is not negative.
int ask_count(const char* prompt) {
    char line[COMMAND_BUFFER_SIZE];
    for (;;) {
        const int n = text_to_int(read_command(prompt, line));
        if (n >= 0) return n;
    }
}

}   // namespace

char* read_command(const char* prompt, char* buffer) {
    upper_case(read_line(prompt, buffer));
    return buffer;
}

void print_side_banner() { std::printf(pos.side_to_move == WHITE ? " BLANCAS JUEGAN \n\n" : " NEGRAS JUEGAN  \n\n"); }

void set_level() {
    const int level = ask_count(" Nivel: ");
    if (level == DEPTH_LEVEL) {
        game_limits.depth = ask_count(" Ply: ");
        game_limits.time.budget_ms = UNLIMITED_MOVE_TIME;
        std::printf("Profundidad= %d ply\n", game_limits.depth);
        return;
    }
    game_limits.time.budget_ms = seconds_to_budget(level);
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
        " n                = level: seconds a move, 13 = a depth in ply",
        " edit             = set up a position (# c Ke1 .)",
        " xboard           = xboard/CECP protocol mode",
        " uci              = UCI protocol mode",
        " pista, hint      = the move the engine suggests",
        " jugadas, moves   = the game's moves in SAN (also history)",
        " guardar FILE     = save the game as PGN (also save FILE)",
        " cargar FILE      = load a PGN game (also load FILE)",
        " fen FEN          = set up the position of a FEN (also setboard FEN)",
        " undo             = undo a move, as r",
        " bench            = search the bench positions",
        " libro            = opening book: libro FILE, libro si, libro no",
        " elo              = strength: elo 1000..1950, elo max = full",
        "                                                 ",
    };
    // clang-format on
    for (const char* line : HELP_LINES) std::printf("%s\n", line);
}

void change_side_to_move() {
    if (!may_be_to_move(-pos.side_to_move)) {   // the king of the side to move would stand in check
        std::printf("ERROR, POSICION ILEGAL \n");
        return;
    }
    hand_move_to_other_side();
}

void console_loop() {
    char line[COMMAND_BUFFER_SIZE];
    while (!quit_requested) run_line(read_line("Su jugada: ", line));
    quit_program();
}
