// The console's non-blocking key poll and its input test during a search
// (the protocol modes read their input through input_reader.h).
#pragma once

int key_pressed();   // a character is waiting; the next read still has it (frontend/platform_io_*.cpp)
// A key poll has met the end of the input (a pipe closed; a terminal's
// end-of-file key is only a key to it).
extern int console_input_ended;

// A key typed at the console stops the search, which plays its move; the
// keys are read at every 8th ask from a full-width node (the quiescence
// search does not ask); so is the end of input. The search's input test
// until a protocol starts.
int console_stops_search(int with_key_poll);
