#include "frontend/input.h"

#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "search/timing.h"

int console_input_ended = 0;

// Reads one character without waiting: raw, silent terminal (when standard
// input is one) and a non-blocking descriptor for the length of one read.
int key_pressed() {
    termios saved_terminal;
    const int terminal = tcgetattr(STDIN_FILENO, &saved_terminal) == 0;
    if (terminal) {
        termios raw = saved_terminal;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    const int saved_flags = fcntl(STDIN_FILENO, F_GETFL);
    if (saved_flags != -1) fcntl(STDIN_FILENO, F_SETFL, saved_flags | O_NONBLOCK);

    const int c = getc(stdin);

    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    if (saved_flags != -1) fcntl(STDIN_FILENO, F_SETFL, saved_flags);
    if (c == EOF) {
        if (feof(stdin)) console_input_ended = 1;
        clearerr(stdin);   // an empty poll leaves the stream as it was
        return 0;
    }
    ungetc(c, stdin);
    return 1;
}

namespace {

constexpr int KEY_POLL_TURNS = 8;   // the keys are read at every 8th time test
int key_poll_turn;

}   // namespace

int console_stops_search(int with_key_poll) {
    if (!with_key_poll || ++key_poll_turn % KEY_POLL_TURNS != 0) return SEARCH_GOES_ON;
    // at the end of input nobody waits for more: the move, then the loop's end
    return key_pressed() || console_input_ended ? SEARCH_STOP_AND_PLAY : SEARCH_GOES_ON;
}

int (*input_stops_search)(int with_key_poll) = console_stops_search;
