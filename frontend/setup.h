// Position set-up from FEN text and from the editor's tokens.
#pragma once

void setup_from_fen(const char* text);
void edit_position();

// 1 when the last set-up refused its position (and started a new game).
extern int setup_refused;
