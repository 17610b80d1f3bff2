#include "frontend/clock.h"
#include <cstdio>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

int clock_ms() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    // seconds x 1000 overflows 32 bits: keep the low 32 bits of the count
    const uint64_t ms = static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
    return static_cast<int>(static_cast<uint32_t>(ms));
}

int input_pending() {
    constexpr int DESCRIPTOR_COUNT = 16;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    timeval no_wait = {0, 0};
    if (select(DESCRIPTOR_COUNT, &readable, nullptr, nullptr, &no_wait) <= 0) return 0;
    return FD_ISSET(STDIN_FILENO, &readable) ? 1 : 0;
}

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
        clearerr(stdin);   // an empty poll leaves the stream as it was
        return 0;
    }
    ungetc(c, stdin);
    return 1;
}
