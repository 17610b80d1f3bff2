// The xboard/CECP protocol command loop.
#pragma once
#include "search/timing.h"

// The interface's clock as the loop keeps it between commands.
extern ProtocolClock protocol_clock;

// Entry into protocol mode: force off, protocol_mode on, the clock cleared,
// the protocol's printers and input poll in force.
void protocol_enter();
// One command line (the loop's buffer, at most 255 characters and the
// terminator); answers 1 on "quit".
int protocol_command(char* line);
void protocol_loop();

// The search's look at the lines that arrived while it runs (installed by
// protocol_enter): acts at once on those that leave the search alone,
// leaves the rest queued in order, and answers one of the search's
// requests: go on, stop and play ("?"), stop and discard (a command that
// changes the game or the settings, a move, the end of input).
int protocol_stops_search(int with_key_poll);
