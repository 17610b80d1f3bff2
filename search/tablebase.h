// Syzygy endgame tables, probed through Debian's fathom library: at the
// root the moves that keep the position's best result (the distance-to-zero
// tables, else the win-draw-loss ones), in the search the win-draw-loss
// value of positions just reached by a capture or a pawn move. Built
// without the library, the tables are never open.
#pragma once
#include <atomic>
#include <string>

#include "board/types.h"

// Whether this engine was built with the probing library.
bool tablebases_built_in();

// Settings, kept across games.
constexpr int DEFAULT_SYZYGY_PROBE_DEPTH = 1;
constexpr int DEFAULT_SYZYGY_PROBE_LIMIT = 7;
extern int syzygy_probe_depth;    // a node with as many men as the largest table probes from this depth on
extern int syzygy_50_move_rule;   // 1: a win that the fifty-move rule spoils counts as a draw
extern int syzygy_probe_limit;    // positions of more men than this are not probed (0: none)

// What opening the tables found.
enum TablebaseOpen {
    TABLES_OPEN,           // tables found (or the path is empty: the tables closed)
    TABLES_NONE_FOUND,     // no table file in the path's directories
    TABLES_DAMAGED,        // a table file is no whole table: no tables
    TABLES_NOT_BUILT_IN,   // this engine has no probing library
    TABLES_BROKEN,         // a probe met a damaged file earlier in this run: no more probes
    TABLES_AS_BEFORE,      // the path of the last opening again: nothing changed, nothing to say
};

struct TablebaseOpening {
    TablebaseOpen result;
    int largest;            // men of the largest table open, 0 when none
    std::string bad_file;   // with TABLES_DAMAGED: the file and what is wrong with it
};

// Opens the tables in the directories of `path`, parted by ':', in place of
// those open before; "" closes them. The path of the last call again
// changes nothing (an interface may send it before every game).
TablebaseOpening open_tablebases(const std::string& path);
const std::string& tablebase_path();   // the path of the tables open, "" for none
int tablebase_largest();               // men of the largest table open, 0 for none

// Notes of the tables for the person or the interface, each said once per
// path: the kind, and the note in English. The front end sets the printer;
// nothing is printed while it is null.
enum TablebaseNote {
    NOTE_CASTLING,       // the root has castling rights: no table holds it
    NOTE_TOO_MANY_MEN,   // the root has more men than the tables
    NOTE_PROBE_FAILED,   // the library could not probe a position it should hold
    NOTE_DAMAGED,        // a probe faulted on a damaged file: no more probes
    NOTE_COUNT
};
extern void (*tablebase_note)(TablebaseNote kind, const char* text);

// Probes that answered, at the root and in the search, since the search
// began (the think driver clears it).
extern std::atomic<long long> tablebase_hits;

// The root, before a search (the main thread only): probes the position and
// keeps which moves hold its best result; it also decides whether the
// search probes (not when the root's distance-to-zero ranking holds).
void rank_root_moves();
// 1 when the root was ranked by the tables.
int root_is_ranked();
// With the root ranked: 1 when the move is one of those that hold the best result.
int root_move_kept(const Move& m);

// The men count up to which the search probes, 0 when it does not.
extern int search_probe_men;
// A node just reached by a capture or a pawn move (fifty-move count 0):
// probes it when the rules allow, and answers 1 with the score when the
// table's result ends the node within (alpha, beta).
int tablebase_cut(int alpha, int beta, int depth, int& score);
