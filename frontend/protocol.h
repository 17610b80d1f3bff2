// The xboard/CECP protocol command loop.
#pragma once

// 1 after "st": every move gets exactly move_time, the deadline is hard and
// keeps fixed_time_margin(move_time) in hand; "level", "sd" and "new" end it.
extern int fixed_move_time;

inline int fixed_time_margin(int budget) {
    return budget / 10 < 50 ? budget / 10 : 50;
}

// The interface's clock as the loop keeps it between commands.
struct ProtocolClock {
    int moves_per_control;   // first number of "level", 0 for no such control
    int increment_ms;        // third number of "level"
    int control_end_move;    // full move at which the current control ends
    int own_time_ms;         // from "time"
    int opponent_time_ms;    // from "otim"
};

extern ProtocolClock protocol_clock;

struct TimeBudget {
    int move_time;
    int moves_to_go;
    int control_end_move;
};

// The budget of the engine's next move after "time": the clock rule, then
// capped so that the search cannot overrun the engine's own clock.
TimeBudget time_budget(const ProtocolClock& clock, int history_count,
                       int engine_side, int moves_to_go);

// Entry into protocol mode: force off, protocol_mode on, the clock cleared.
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
int protocol_search_input();
