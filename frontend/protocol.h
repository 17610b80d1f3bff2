// The xboard/CECP protocol command loop.
#pragma once
#include "search/timing.h"

// The interface's clock as the loop keeps it between commands.
extern ProtocolClock protocol_clock;

// Entry into protocol mode: force off, protocol_mode on, the clock cleared.
void protocol_enter();
// One command line (the loop's buffer, at most 255 characters and the
// terminator); answers 1 on "quit".
int protocol_command(char* line);
void protocol_loop();
