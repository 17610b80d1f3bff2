// The program's entry: the console, after --book and --syzygy have opened
// what they name and --elo has set the strength; --help (-h) and --version (-v) answer on standard output
// and end; any other argument is refused on standard error, with the
// usage, and status 2.
#include <cstdio>
#include <cstring>

#include "board/board.h"
#include "frontend/book_text.h"
#include "frontend/console.h"
#include "frontend/platform_io.h"
#include "frontend/strength_command.h"
#include "frontend/tablebase_text.h"
#include "frontend/version.h"
#include "search/strength.h"

namespace {

// Both end statuses are zero or above, which leaves -1 free in read_arguments to mean that the
// program goes on.
constexpr int STATUS_DONE = 0;
constexpr int STATUS_BAD_ARGUMENT = 2;

// One text serves both outcomes: --help writes it to standard output, refuse to standard error. It
// is printed through "%s" in both places, so a percent sign added here would come out as it
// stands.
constexpr char USAGE[] =
    "Usage: velmira [-h | --help | -v | --version]\n"
    "       velmira [--book FILE] [--syzygy PATH] [--elo N]\n"
    "\n"
    "The engine starts in its console: a Spanish prompt (\"Su jugada: \")\n"
    "where moves and commands are typed, one a line.\n"
    "\n"
    "Modes:\n"
    "  console   the default: a game against the engine at the prompt\n"
    "  xboard    the xboard/CECP protocol for graphical interfaces; the word\n"
    "            \"xboard\" at the prompt (an interface sends it) enters it\n"
    "  uci       the UCI protocol; the word \"uci\" at the prompt (any case)\n"
    "            enters it\n"
    "\n"
    "Console commands (any case):\n"
    "  e2e4 e2-e4 e4xd5 e7e8n   a move by its squares (promotion N B R Q, C A T D)\n"
    "  Nf3 exd5 e8=Q Rae1 O-O   a move in SAN\n"
    "  Cg1-f3 Pe7-e8D           a move as the engine writes its own\n"
    "  go                       the engine plays the side to move\n"
    "  new                      a new game\n"
    "  d                        the board, its FEN record and the side to move\n"
    "  r, undo                  take back the last move\n"
    "  c                        hand the move to the other side\n"
    "  dos                      two players: the engine stops replying (again: on)\n"
    "  auto                     the engine plays 30 moves, for both sides\n"
    "  n                        level: seconds a move, or 13 and then a depth\n"
    "  elo [N | max]            strength: 1000 to 1950 Elo; elo alone shows it, 0 or max is full\n"
    "  edit                     set up a position: # c Ke1 ... .\n"
    "  test                     the built-in test positions, a minute each\n"
    "  pista, hint              the move the engine suggests\n"
    "  jugadas, moves, history  the game's moves in SAN, numbered\n"
    "  guardar FILE, save FILE  save the game as PGN\n"
    "  cargar FILE, load FILE   load the first game of a PGN file, with its moves\n"
    "  fen FEN, setboard FEN    set up the position of a FEN record\n"
    "  libro FILE, libro si/no  open a polyglot opening book; play from it or not\n"
    "  help, ayuda              the list of commands\n"
    "  q, quit, exit            end the program\n"
    "\n"
    "Developer tools (built next to the engine, in build/):\n"
    "  perft \"FEN\" DEPTH            leaf count (--divide: per root move)\n"
    "  eval \"FEN\"                   score, path taken and every term per colour\n"
    "  bench [--depth N]            fixed positions to a depth: the search signature\n"
    "  bench --fen \"FEN\" --depth N  one position, searched as the console's go\n"
    "\n"
    "Options:\n"
    "  -h, --help      this text\n"
    "  -v, --version   the engine's name and version\n"
    "  --book FILE     play from this polyglot opening book (in every mode)\n"
    "  --syzygy PATH   probe the Syzygy endgame tables in these directories\n"
    "                  (parted by ':')\n"
    "  --elo N         play at N Elo (1000 to 1950; 0 or max: full strength) in every\n"
    "                  mode, as the console's elo and the protocols' UCI_Elo set it\n";

bool is_help(const char* argument) { return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0; }
bool is_version(const char* argument) {
    return std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0;
}

// What the arguments ask for at start-up: files to open, a strength.
struct StartFiles {
    // Null until its option is read, which is also how a second use is noticed. Both pointers
    // refer to argv's own strings, so nothing is copied or freed.
    const char* book = nullptr;
    const char* syzygy = nullptr;
    // 0 can't mark the absence, because it is a valid choice that means full strength.
    int elo = -1;   // none given
};

// The format must hold exactly one %s, which argument fills. Returning the status lets a caller
// report and leave in one statement.
int refuse(const char* format, const char* argument) {
    std::fprintf(stderr, format, argument);
    std::fprintf(stderr, "%s", USAGE);
    return STATUS_BAD_ARGUMENT;
}

// The status to end with, or -1 to start the console with `files` open.
int read_arguments(int argc, char** argv, StartFiles& files) {
    // With no arguments argv[1] is a null pointer, and the comparisons below would pass it to
    // strcmp.
    if (argc < 2) return -1;
    if (argc == 2 && is_help(argv[1])) {
        std::printf("%s", USAGE);
        return STATUS_DONE;
    }
    if (argc == 2 && is_version(argv[1])) {
        std::printf("%s %s\n", ENGINE_NAME, ENGINE_VERSION);
        return STATUS_DONE;
    }
    // The single-argument cases have returned above, so argc is at least 3 here and argv[2]
    // exists. With "--help --elo 1500" the message names "--elo".
    if (is_help(argv[1]) || is_version(argv[1]))
        return refuse("velmira: one argument at most, \"%s\" is one too many\n", argv[2]);
    // Each option takes two entries, the second consumed by the ++i in the body. With "--elo 1500
    // --book b.bin", i is 1, moves to 2 for the figure, then 3, and 4 for the file; the loop ends
    // at 5, which is argc.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--elo") == 0) {
            if (i + 1 >= argc) return refuse("velmira: \"%s\" needs a figure, 0 or max after it\n", argv[i]);
            if (files.elo >= 0) return refuse("velmira: \"%s\" is given twice\n", argv[i]);
            files.elo = read_strength_figure(argv[++i]);
            // i already stands on the value here, so the message quotes the rejected figure and
            // not the option.
            if (files.elo < 0) return refuse("velmira: --elo takes a figure, 0 or max, not \"%s\"\n", argv[i]);
            continue;
        }
        const bool book = std::strcmp(argv[i], "--book") == 0;
        if (!book && std::strcmp(argv[i], "--syzygy") != 0) {
            // Reached when help or version follows a valid option, as in "--elo 1500 --help"; a
            // leading one was dealt with before the loop.
            if (is_help(argv[i]) || is_version(argv[i])) return refuse("velmira: \"%s\" comes alone\n", argv[i]);
            return refuse("velmira: unknown argument \"%s\"\n", argv[i]);
        }
        // A reference to the chosen pointer, so the checks and the assignment below serve both
        // options and fill the right field of files.
        const char*& file = book ? files.book : files.syzygy;
        if (i + 1 >= argc) return refuse("velmira: \"%s\" needs a file or a path after it\n", argv[i]);
        if (file) return refuse("velmira: \"%s\" is given twice\n", argv[i]);
        file = argv[++i];
    }
    return -1;
}

}   // namespace

int main(int argc, char** argv) {
    StartFiles files;
    // The arguments are judged before anything is set up, so help, version and a refusal end
    // without building a game.
    const int status = read_arguments(argc, argv, files);
    if (status >= 0) return status;
    // Unbuffered: the protocol modes' input thread reads the descriptor
    // itself, so no line may wait unseen in the stream's buffer.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    prepare_standard_output();
    // The strength and the files from the arguments are applied after this call, because new_game
    // resets the settings.
    new_game();
    strength_new_game();
    if (files.elo >= 0) set_strength(files.elo);
    tablebase_note = console_tablebase_note;
    if (files.book) open_book_at_start(files.book);
    if (files.syzygy) open_tablebases_at_start(files.syzygy);
    print_side_banner();
    // Should the loop return, main ends with status 0, as C++ defines for reaching its closing
    // brace.
    console_loop();
}
