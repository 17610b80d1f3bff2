// What the think driver reports, as a set of hooks. The front end defines
// search_output with its printers (frontend/report.cpp); a front end with
// other printers assigns its own set before it thinks.
#pragma once

struct SearchOutput {
    // The first iteration whose lines thinking_line reports.
    int thinking_from_depth;
    // A line at the root: the first root move's, then each new best line,
    // from iteration thinking_from_depth on (the line is pv_table[0];
    // search_aborted set: the search was cut short).
    void (*thinking_line)(int depth, int score);
    // Before the search of root move `root_index` (0 for the first).
    void (*progress_line)(int root_index);
    // The side to move has no legal move: mated (1) or stalemated (0).
    void (*game_end)(int mated);
    // The engine's move, move_stack index `index`, before it is made.
    void (*reply_line)(int index);
    // The counters of the search just ended, before the move is made.
    void (*statistics)();
    // After the move is made: what the new position calls for (the side to
    // move, a mate to come); `score` is the move's score.
    void (*announcements)(int score);
    // An iteration has searched every root move; `score` is its best score.
    void (*iteration_done)(int depth, int score);
};

extern SearchOutput search_output;

// The hooks of the entries a front end leaves silent.
inline void say_nothing() {}
inline void say_nothing_of(int) {}
inline void say_nothing_of(int, int) {}
