// Standard input and output on Windows. Standard input is a console when
// a person types at one, a pipe under a graphical interface, or a file.
// The key poll looks at it without taking anything: a console's waiting
// key events, a pipe's waiting bytes. The reader's thread blocks in
// ReadFile; such a read cannot be interrupted, so the thread is left to the
// process's exit, which ends it.
#ifdef _WIN32
#include <cstdio>
#include <windows.h>

#include "frontend/input.h"
#include "frontend/platform_io.h"

namespace {

// What standard input is does not change while the program runs, and
// asking takes a round trip to the console's host: it is asked once.
enum InputKind { INPUT_CONSOLE, INPUT_PIPE, INPUT_FILE, INPUT_OTHER };

struct StandardInput {
    HANDLE handle;
    InputKind kind;
};

const StandardInput& standard_input() {
    static const StandardInput in = [] {
        const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode;
        switch (GetFileType(handle)) {
            case FILE_TYPE_PIPE: return StandardInput{handle, INPUT_PIPE};
            case FILE_TYPE_DISK: return StandardInput{handle, INPUT_FILE};
            case FILE_TYPE_CHAR:
                return StandardInput{handle, GetConsoleMode(handle, &mode) ? INPUT_CONSOLE : INPUT_OTHER};
            default: return StandardInput{handle, INPUT_OTHER};
        }
    }();
    return in;
}

// A console: 1 when a key that types a character was pressed. Events that
// type nothing (a key let go, Shift alone, the mouse, focus, resizing)
// are taken out as they are met, so that they never pile up in front of a
// key; the key and what follows it stay for the console's line read. The
// handle is signalled while events wait: the wait on it is the cheap test.
int console_key_waiting(HANDLE console) {
    constexpr DWORD BATCH = 16;
    INPUT_RECORD events[BATCH];
    while (WaitForSingleObject(console, 0) == WAIT_OBJECT_0) {
        DWORD count = 0;
        if (!PeekConsoleInputW(console, events, BATCH, &count) || count == 0) return 0;
        DWORD idle = 0;
        while (idle < count) {
            const KEY_EVENT_RECORD& key = events[idle].Event.KeyEvent;
            if (events[idle].EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar != 0) return 1;
            ++idle;
        }
        DWORD taken = 0;
        if (!ReadConsoleInputW(console, events, idle, &taken) || taken == 0) return 0;
    }
    return 0;
}

// A pipe: 1 when bytes wait in it; 0 when none do, or when its writer has
// closed it, which is the end of the input.
int pipe_has_bytes(HANDLE pipe) {
    DWORD waiting = 0;
    if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return waiting > 0;
    if (GetLastError() == ERROR_BROKEN_PIPE) console_input_ended = 1;
    return 0;
}

// Set when standard output is a console (or another character device),
// given a buffer by prepare_standard_output: the key poll then sends out
// what the search has printed, as a Linux terminal shows it line by line.
bool flush_at_key_polls = false;

}   // namespace

// The C library gives standard output a buffer when it is a pipe or a file,
// and none when it is a character device (a console, the null device), to
// which the C99 printf then writes each character by itself. It gets a
// buffer here whatever it is, before anything is printed; one given while
// it is a pipe stays when it is pointed elsewhere later (bench points it
// at the null device while it searches).
void prepare_standard_output() {
    constexpr size_t OUTPUT_BUFFER = 4096;
    if (std::setvbuf(stdout, nullptr, _IOFBF, OUTPUT_BUFFER) != 0) return;
    flush_at_key_polls = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR;
}

// A console or a pipe is looked at without reading; a file is read through
// the stream, which takes the character back. First what the search has
// printed to a console goes out.
int key_pressed() {
    if (flush_at_key_polls) std::fflush(stdout);
    const StandardInput& in = standard_input();
    switch (in.kind) {
        case INPUT_CONSOLE: return console_key_waiting(in.handle);
        case INPUT_PIPE: return pipe_has_bytes(in.handle);
        case INPUT_FILE: {
            const int c = getc(stdin);
            if (c == EOF) {
                if (feof(stdin)) console_input_ended = 1;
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

// A read that fails (the writer closed the pipe) or that gives nothing is
// the end of input, as the C library takes it.
size_t read_stdin(char* buffer, size_t size) {
    DWORD count = 0;
    if (!ReadFile(standard_input().handle, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
    return count;
}

int interrupt_stdin_reads() { return 0; }

#endif   // _WIN32
