// The two non-blocking input polls, and the console's input test during a
// search (the protocol modes read their input through input_reader.h).
#pragma once

int input_pending();   // standard input is readable at once (frontend/platform_io_*.cpp)
int key_pressed();     // a character is waiting; the next read still has it

// A key typed at the console stops the search, which plays its move; the
// keys are read at every 8th ask from a full-width node (the quiescence
// search does not ask). The search's input test until a protocol starts.
int console_stops_search(int with_key_poll);
