// The endgame tables as the front ends speak of them: what opening them
// found, and the notes of the search, in each mode's form.
#pragma once
#include <string>

#include "search/tablebase.h"

// What went wrong in English ("" when the tables opened or closed as asked).
std::string tablebase_failure(const TablebaseOpening& o);

// The printers of the notes: UCI's info string, xboard's comment line, the
// console's Spanish.
void uci_tablebase_note(TablebaseNote kind, const char* text);
void xboard_tablebase_note(TablebaseNote kind, const char* text);
void console_tablebase_note(TablebaseNote kind, const char* text);

// --syzygy PATH at start-up: opens the tables, or says why it could not on
// standard error (the engine then plays without them).
void open_tablebases_at_start(const char* path);
