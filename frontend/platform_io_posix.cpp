// Standard input's descriptor on Linux and the other POSIX systems: the
// key poll uses the terminal attributes and the descriptor flags; the
// reader waits in poll() on standard input and on a wake-up pipe, so it
// uses no processor time while nothing comes, and the pipe interrupts it.
#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "frontend/input.h"
#include "frontend/platform_io.h"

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

void prepare_standard_output() {}

namespace {

int wake[2] = {-1, -1};

// 1 while input may still come; 0 at its end or when interrupted.
int wait_readable() {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake[0], POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) >= 0) return watched[1].revents == 0;
        if (errno != EINTR) return 0;
    }
}

}   // namespace

int open_stdin_reads() { return pipe(wake) == 0; }

size_t read_stdin(char* buffer, size_t size) {
    while (wait_readable()) {
        const ssize_t count = read(STDIN_FILENO, buffer, size);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return count > 0 ? static_cast<size_t>(count) : 0;
    }
    return 0;
}

// The pipe is ours and empty: a failed write leaves the thread to the exit.
int interrupt_stdin_reads() {
    const char wake_byte = 1;
    return write(wake[1], &wake_byte, 1) == 1;
}

#endif   // !_WIN32
