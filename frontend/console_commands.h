// The console's commands for a player's board: a hint, the game's moves,
// the game saved and loaded as PGN, a position from a FEN record; and what
// the console notes for them as the game goes on.
#pragma once

// The engine's move at the console: think, then note the move it played
// and the reply its line expects.
void console_think();
// A move the user typed has been played.
void note_user_move();

// "PISTA", "HINT": the reply the engine's last line expects, or the move of
// a short search.
void show_hint();
// "JUGADAS", "MOVES", "HISTORY": the game's moves in SAN, numbered.
void show_moves();
// "EDIT" at the console: a line that says how to use the editor, then the
// editor.
void console_edit();

// A line that begins with the word of a command that takes an argument
// ("guardar FILE", "save FILE", "cargar FILE", "load FILE", "fen FEN",
// "setboard FEN"; the word in any case): runs it, or says what is
// missing, and answers 1; 0 for any other line. `line` is the whole line
// as typed.
int run_argument_command(const char* line);
