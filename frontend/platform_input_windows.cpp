// Standard input's handle on Windows. It is a console when a person types
// at one, a pipe under a graphical interface, or a file. The polls look at
// it without taking anything: a console's waiting key events, a pipe's
// waiting bytes. The reader's thread blocks in ReadFile; such a read cannot
// be interrupted, so the thread is left to the process's exit, which ends
// it.
#ifdef _WIN32
#include <cstdio>
#include <windows.h>

#include "frontend/input.h"
#include "frontend/platform_input.h"

namespace {

HANDLE standard_input() { return GetStdHandle(STD_INPUT_HANDLE); }

// A console: 1 when a key that types a character was pressed. Events that
// type nothing (a key let go, Shift alone, the mouse, focus, resizing)
// are taken out as they are met, so that they never pile up in front of a
// key; the key and what follows it stay for the console's line read.
int console_key_waiting(HANDLE console) {
    constexpr DWORD BATCH = 16;
    INPUT_RECORD events[BATCH];
    for (;;) {
        DWORD count = 0;
        if (!PeekConsoleInputW(console, events, BATCH, &count) || count == 0) return 0;
        DWORD idle = 0;
        while (idle < count) {
            const INPUT_RECORD& e = events[idle];
            if (e.EventType == KEY_EVENT && e.Event.KeyEvent.bKeyDown && e.Event.KeyEvent.uChar.UnicodeChar != 0)
                return 1;
            ++idle;
        }
        DWORD taken = 0;
        if (!ReadConsoleInputW(console, events, idle, &taken) || taken == 0) return 0;
    }
}

// A pipe: the bytes waiting in it; -1 when its writer has closed it (end
// of input) or it cannot be looked at.
long pipe_bytes_waiting(HANDLE pipe) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return -1;
    return static_cast<long>(waiting);
}

bool is_console(HANDLE handle) {
    DWORD mode;
    return GetConsoleMode(handle, &mode) != 0;
}

}   // namespace

// As select does: readable when there is something to read or the end of
// input; a file is always readable.
int input_pending() {
    const HANDLE in = standard_input();
    switch (GetFileType(in)) {
        case FILE_TYPE_PIPE: return pipe_bytes_waiting(in) != 0;
        case FILE_TYPE_CHAR: {
            DWORD events = 0;
            if (!is_console(in)) return 1;   // the null device: at its end
            return GetNumberOfConsoleInputEvents(in, &events) && events > 0;
        }
        default: return 1;
    }
}

// A console or a pipe is looked at without reading; a file is read through
// the stream, which takes the character back.
int key_pressed() {
    const HANDLE in = standard_input();
    switch (GetFileType(in)) {
        case FILE_TYPE_PIPE: return pipe_bytes_waiting(in) > 0;
        case FILE_TYPE_CHAR: return is_console(in) && console_key_waiting(in);
        case FILE_TYPE_DISK: {
            const int c = getc(stdin);
            if (c == EOF) {
                clearerr(stdin);
                return 0;
            }
            ungetc(c, stdin);
            return 1;
        }
        default: return 0;
    }
}

int open_stdin_reads() { return 1; }

// A zero-byte read from a pipe is a zero-byte write at its other end, not
// the end of input: the read waits again.
size_t read_stdin(char* buffer, size_t size) {
    const HANDLE in = standard_input();
    const bool pipe = GetFileType(in) == FILE_TYPE_PIPE;
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(in, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
        if (count > 0 || !pipe) return count;
    }
}

int interrupt_stdin_reads() { return 0; }

#endif   // _WIN32
