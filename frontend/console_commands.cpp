#include "frontend/console_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/position.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board/text.h"
#include "frontend/console.h"
#include "frontend/game_limits.h"
#include "frontend/game_record.h"
#include "frontend/move_entry.h"
#include "frontend/movetext.h"
#include "frontend/pgn.h"
#include "frontend/setup.h"
#include "frontend/version.h"
#include "search/ordering.h"
#include "search/report.h"
#include "search/think.h"
#include "search/tt.h"

namespace {

constexpr int HINT_SEARCH_MS = 1000;        // the longest search for a hint
constexpr int NAME_SIZE = PGN_VALUE_SIZE;   // a loaded player's whole name
constexpr int DATE_SIZE = 16;
constexpr int LABEL_SIZE = 16;
constexpr char PLAYER_NAME[] = "Jugador";
constexpr char UNKNOWN_NAME[] = "?";

// Who made each move of the game record, with the key of the position
// before it: a note whose key is no longer that of its record belongs to
// another game and counts as unknown.
enum MoveSource : uint8_t { SOURCE_UNKNOWN, SOURCE_USER, SOURCE_ENGINE, SOURCE_LOADED };
struct MoveNote {
    int32_t key_low, key_high;
    MoveSource source;
};
MoveNote move_notes[MAX_GAME_PLIES];

// The loaded game: its players, its result, and the position its last move
// led to, so that a save of the game unchanged keeps its result.
struct LoadedGame {
    char white[PGN_VALUE_SIZE];
    char black[PGN_VALUE_SIZE];
    char result[PGN_VALUE_SIZE];
    int count;
    HashKey final_key;
};
LoadedGame loaded;

// The reply the engine's last line expects, in the position it expects it in.
struct ExpectedReply {
    int valid;
    HashKey key;
    MovePair move;
};
ExpectedReply expected;

GameText game_text;
PgnGame pgn_game;
Position saved_game;   // the game a failed set-up puts back

void note_last_move(MoveSource source) {
    const int i = pos.history_count - 1;
    if (i < 0 || i >= MAX_GAME_PLIES) return;
    move_notes[i] = MoveNote{pos.game_history[i].key_low, pos.game_history[i].key_high, source};
}

MoveSource source_of(int i) {
    const MoveNote& n = move_notes[i];
    const bool same = n.key_low == pos.game_history[i].key_low && n.key_high == pos.game_history[i].key_high;
    return same ? n.source : SOURCE_UNKNOWN;
}

// The player of a colour: who made that colour's last move of the game.
void player_name(const GameText& game, int colour, char* name) {
    static constexpr char ENGINE_FULL_NAME_FORMAT[] = "%s %s";
    MoveSource source = SOURCE_UNKNOWN;
    for (int k = 0; k < game.count; ++k)
        if ((k % 2 == 0 ? game.first_mover : -game.first_mover) == colour) source = source_of(game.first_index + k);
    switch (source) {
        case SOURCE_USER: std::snprintf(name, NAME_SIZE, "%s", PLAYER_NAME); break;
        case SOURCE_ENGINE: std::snprintf(name, NAME_SIZE, ENGINE_FULL_NAME_FORMAT, ENGINE_NAME, ENGINE_VERSION); break;
        case SOURCE_LOADED: std::snprintf(name, NAME_SIZE, "%s", colour == WHITE ? loaded.white : loaded.black); break;
        default: std::snprintf(name, NAME_SIZE, "%s", UNKNOWN_NAME); break;
    }
    if (name[0] == '\0') std::snprintf(name, NAME_SIZE, "%s", UNKNOWN_NAME);
}

bool is_pgn_result(const char* r) {
    return std::strcmp(r, "1-0") == 0 || std::strcmp(r, "0-1") == 0 || std::strcmp(r, "1/2-1/2") == 0 ||
           std::strcmp(r, "*") == 0;
}

// The loaded game's result while the game is that game, else the board's.
const char* game_result() {
    const char* board_result = position_result();
    const bool unchanged = pos.history_count == loaded.count && pos.position_key == loaded.final_key;
    if (unchanged && is_pgn_result(loaded.result) && std::strcmp(board_result, "*") == 0) return loaded.result;
    return board_result;
}

void today(char* date) {
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    if (t == nullptr || std::strftime(date, DATE_SIZE, "%Y.%m.%d", t) == 0)
        std::snprintf(date, DATE_SIZE, "????.??.??");
}

// The move number and dots before a move of the record: "12." or "12...".
void move_label(int first_mover, int k, char* label) {
    const int plies_before = k + (first_mover == BLACK ? 1 : 0);
    std::snprintf(label, LABEL_SIZE, "%d%s", 1 + plies_before / 2, plies_before % 2 == 0 ? "." : "...");
}

// --- the hint ----------------------------------------------------------------

void print_hint(int slot) {
    std::printf("Pista: ");
    print_move(slot);
    std::printf("\n");
}

// The slot of the expected reply among the moves generated at ply 0, or -1.
int expected_slot() {
    if (!expected.valid || expected.key != pos.position_key) return -1;
    const int slot = find_generated_move(expected.move.from, expected.move.to, QUEEN);
    return slot >= 0 && move_is_legal(slot) ? slot : -1;
}

void no_thinking_line(int, int) {}
void no_progress_line(int) {}
void no_game_end(int) {}
void no_reply_line(int) {}
void no_statistics() {}
void no_announcements(int) {}
void no_iteration_report(int, int) {}

// A search that prints nothing and plays nothing: the slot of the move it
// chose, among the moves generated at ply 0 afterwards, or -1.
int searched_hint() {
    const SearchOutput console_output = search_output;
    search_output = SearchOutput{console_output.thinking_from_depth,
                                 no_thinking_line,
                                 no_progress_line,
                                 no_game_end,
                                 no_reply_line,
                                 no_statistics,
                                 no_announcements,
                                 no_iteration_report};
    SearchLimits limits = game_limits;
    limits.time.budget_ms = std::min(limits.time.budget_ms, HINT_SEARCH_MS);
    think(limits);
    search_output = console_output;
    if (think_move.from == 0) return -1;
    take_back_move();
    generate_moves();
    return find_generated_move(think_move.from, think_move.to, think_move.promotion);
}

// --- saving, loading, setting up -------------------------------------------

void save_game(const char* file) {
    read_game_record(game_text);
    char white[NAME_SIZE], black[NAME_SIZE], date[DATE_SIZE];
    player_name(game_text, WHITE, white);
    player_name(game_text, BLACK, black);
    today(date);
    const PgnTags tags{"Partida de consola", UNKNOWN_NAME, date, "-", white, black, game_result()};
    std::FILE* out = std::fopen(file, "w");
    bool written = out != nullptr && write_pgn(out, tags, game_text);
    if (out != nullptr && std::fclose(out) != 0) written = false;
    if (written)
        std::printf("Partida guardada en %s\n", file);
    else
        std::printf("No se pudo escribir %s\n", file);
}

// The position a game starts from: the FEN record, or the initial position
// for an empty one. The settings stay as they are. 0 when the FEN is refused.
int place_start(const char* fen) {
    if (fen[0] == '\0') {
        set_initial_position();
        return 1;
    }
    const int depth = game_limits.depth;
    const int result = place_fen_position(fen);
    game_limits.depth = depth;
    return result;
}

bool standard_variant(const char* variant) {
    char v[PGN_VALUE_SIZE];
    int n = 0;
    for (; variant[n] != '\0' && n < PGN_VALUE_SIZE - 1; ++n) v[n] = lower_char(variant[n]);
    v[n] = '\0';
    return v[0] == '\0' || std::strcmp(v, "standard") == 0 || std::strcmp(v, "chess") == 0 ||
           std::strcmp(v, "normal") == 0;
}

// The moves of the game read, from its start; 1 when all are legal, else 0
// with the number and text of the first that is not.
int play_loaded_moves(char* label) {
    const int first_mover = pos.side_to_move;
    for (int k = 0; k < pgn_game.count; ++k) {
        const EnteredMove m = find_entered_move(pgn_game.moves[k]);
        if (m.kind != ENTERED_LEGAL) {
            move_label(first_mover, k, label);
            return 0;
        }
        play_move(m.index);
        note_last_move(SOURCE_LOADED);
    }
    return 1;
}

// A game read from the file: its last position with every move in the game
// record. A file that cannot be read or a game that cannot be played leaves
// the game as it was.
void load_game(const char* file) {
    std::FILE* in = std::fopen(file, "r");
    if (in == nullptr) {
        std::printf("No se pudo leer %s\n", file);
        return;
    }
    const int found = read_pgn_game(in, pgn_game);
    std::fclose(in);
    if (!found) {
        std::printf("No hay ninguna partida en %s\n", file);
        return;
    }
    if (!standard_variant(pgn_game.variant)) {
        std::printf("Variante no admitida en %s: %s\n", file, pgn_game.variant);
        return;
    }
    if (pgn_game.too_long) {
        std::printf("Partida demasiado larga en %s\n", file);
        return;
    }
    saved_game = pos;
    if (!place_start(pgn_game.fen)) {
        take_up_position(saved_game);
        std::printf("Posicion FEN ilegal en %s\n", file);
        return;
    }
    char label[LABEL_SIZE];
    if (!play_loaded_moves(label)) {
        const int k = pos.history_count;
        take_up_position(saved_game);
        std::printf("Jugada ilegal en %s: %s %s\n", file, label, pgn_game.moves[k]);
        return;
    }
    clear_tables();
    std::snprintf(loaded.white, sizeof loaded.white, "%s", pgn_game.white);
    std::snprintf(loaded.black, sizeof loaded.black, "%s", pgn_game.black);
    std::snprintf(loaded.result, sizeof loaded.result, "%s", pgn_game.result);
    loaded.count = pos.history_count;
    loaded.final_key = pos.position_key;
    expected.valid = 0;
    std::printf("Partida cargada de %s\n", file);
    print_side_banner();
}

// "fen FEN": the position of the record, with an empty game record; a
// record that is refused leaves the game as it was.
void set_up_fen(const char* fen) {
    saved_game = pos;
    if (!place_start(fen)) {
        take_up_position(saved_game);
        std::printf("ERROR, POSICION ILEGAL \n");
        return;
    }
    clear_tables();
    expected.valid = 0;
    print_side_banner();
}

struct ArgumentCommand {
    const char* word;
    void (*run)(const char* argument);
    const char* missing;   // what is said when the argument is missing
};

// clang-format off
constexpr ArgumentCommand ARGUMENT_COMMANDS[] = {
    {"GUARDAR",  save_game,  "Falta el fichero: guardar FICHERO\n"},
    {"SAVE",     save_game,  "Falta el fichero: guardar FICHERO\n"},
    {"CARGAR",   load_game,  "Falta el fichero: cargar FICHERO\n"},
    {"LOAD",     load_game,  "Falta el fichero: cargar FICHERO\n"},
    {"FEN",      set_up_fen, "Falta la posicion: fen FEN\n"},
    {"SETBOARD", set_up_fen, "Falta la posicion: fen FEN\n"},
};
// clang-format on

}   // namespace

void console_think() {
    think(game_limits);
    expected.valid = 0;
    if (think_move.from == 0) return;
    note_last_move(SOURCE_ENGINE);
    // the line the engine played: its second move is the reply it expects;
    // a line cut short by the table ends with the move the table keeps
    const MovePair* line = tree.pv_table[0];
    if (line[0].from == think_move.from && line[0].to == think_move.to && line[1].from != 0) {
        expected = ExpectedReply{1, pos.position_key, line[1]};
        return;
    }
    const int probes = search_state.tt_probes, hits = search_state.tt_hits;   // a look, not a search: no count changes
    int score;
    MovePair move;
    tt_probe(0, score, move);
    search_state.tt_probes = probes;
    search_state.tt_hits = hits;
    if (move.from != 0) expected = ExpectedReply{1, pos.position_key, move};
}

void note_user_move() {
    note_last_move(SOURCE_USER);
    expected.valid = 0;
}

void show_hint() {
    generate_moves();
    int slot = expected_slot();
    if (slot < 0) slot = searched_hint();
    if (slot < 0) {
        std::printf("Pista: no hay jugadas\n");
        return;
    }
    print_hint(slot);
}

void show_moves() {
    read_game_record(game_text);
    if (game_text.count == 0) {
        std::printf(" Ninguna jugada\n");
        return;
    }
    constexpr int WHITE_COLUMN = 8;   // the width of white's move, so that black's stand in a column
    for (int k = 0; k < game_text.count; ++k) {
        const int mover = k % 2 == 0 ? game_text.first_mover : -game_text.first_mover;
        const int number = 1 + (k + (game_text.first_mover == BLACK ? 1 : 0)) / 2;
        if (mover == WHITE) {
            if (k + 1 == game_text.count)
                std::printf("%3d. %s\n", number, game_text.san[k]);
            else
                std::printf("%3d. %-*s", number, WHITE_COLUMN, game_text.san[k]);
        } else {
            if (k == 0) std::printf("%3d. %-*s", number, WHITE_COLUMN, "...");
            std::printf("%s\n", game_text.san[k]);
        }
    }
}

void console_edit() {
    std::printf(" Editor: # vacia el tablero, c cambia de color, Ke1 pone una pieza, . termina\n");
    edit_position();
    expected.valid = 0;
}

int run_argument_command(const char* line) {
    while (is_blank(*line)) ++line;
    for (const ArgumentCommand& c : ARGUMENT_COMMANDS) {
        const char* argument = after_word(line, c.word);
        if (argument == nullptr) continue;
        while (is_blank(*argument)) ++argument;
        char text[WHOLE_LINE_SIZE];
        std::snprintf(text, sizeof text, "%s", argument);
        int n = static_cast<int>(std::strlen(text));
        while (n > 0 && is_blank(text[n - 1])) text[--n] = '\0';
        if (n == 0)
            std::printf("%s", c.missing);
        else
            c.run(text);
        return 1;
    }
    return 0;
}
