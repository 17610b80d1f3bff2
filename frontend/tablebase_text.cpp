/*
 * Words the outcome of opening the endgame tables and prints the search's notes for each front
 * end. The start-up path and the SyzygyPath option both test the same failure text, so an empty
 * one must keep meaning success.
 */
#include "frontend/tablebase_text.h"

#include <cstdio>

#include "frontend/uci_text.h"

std::string tablebase_failure(const TablebaseOpening& o) {
    switch (o.result) {
        case TABLES_OPEN:
        case TABLES_AS_BEFORE: return "";
        case TABLES_NONE_FOUND: return "no table files there";
        case TABLES_DAMAGED: return o.bad_file;
        case TABLES_NOT_BUILT_IN: return "this engine was built without the probing library";
        case TABLES_BROKEN: return "a damaged table file stopped the probes; start the engine again";
    }
    // A result outside the cases above ends here and counts as success.
    return "";
}

void uci_tablebase_note(TablebaseNote, const char* text) { info_string("%s", text); }

void xboard_tablebase_note(TablebaseNote, const char* text) {
    std::printf("# %s\n", text);
    // Piped output is usually block-buffered, so without the flush the note could reach the
    // interface late.
    std::fflush(stdout);
}

void console_tablebase_note(TablebaseNote kind, const char*) {
    // Indexed by kind, so the order must follow TablebaseNote.
    static const char* const SPANISH[NOTE_COUNT] = {
        " Finales: con derecho a enroque no se consultan las tablas\n",
        " Finales: demasiadas piezas para las tablas; se consultan cuando se cambien piezas\n",
        " Finales: una consulta de las tablas ha fallado; se sigue sin ella\n",
        " Finales: un fichero de las tablas esta danado; no se consultan mas\n",
    };
    std::printf("%s", SPANISH[kind]);
}

void open_tablebases_at_start(const char* path) {
    const TablebaseOpening o = open_tablebases(path);
    const std::string failure = tablebase_failure(o);
    if (!failure.empty())
        std::fprintf(stderr, "velmira: tablebases %s: %s; playing without them\n", path, failure.c_str());
}
