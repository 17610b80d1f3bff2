// Standard input for the protocol modes: a thread of its own reads whole
// lines into a queue, so that the engine sees what arrives while it
// searches, and the main thread takes them in order when it is ready.
//
// Only the main thread calls these functions. Lines are in arrival order,
// index 0 the oldest. A front end that looks at the queue during a search
// decides per line: take it and act at once (input_take), end the search
// and leave the line for its loop, or leave it for after the search.
// The console does not use the reader (its key poll reads the terminal).
#pragma once
#include <cstddef>
#include <string>

// Characters of one line that are kept; the rest of a longer line, up to
// its line end, is dropped and the line marked overlong.
constexpr std::size_t INPUT_LINE_LIMIT = 1u << 20;

struct InputLine {
    std::string text;   // without the line end and a carriage return before it
    int overlong;       // 1: the line had more than INPUT_LINE_LIMIT characters
};

// Starts the thread once (later calls do nothing). Standard input must be
// unbuffered at the stream level (see app/main.cpp) so that no characters
// wait in the stream's buffer where the thread cannot see them. The thread
// is stopped and joined at process exit.
void input_reader_start();
int input_reader_running();

// A host that hands the engine its input itself (a browser's worker passes
// on the page's messages) starts the queue without the thread and feeds it:
// `count` characters of input, any number of lines and parts of lines, and
// the end of input. Any one thread may feed; the main thread reads as above.
void input_reader_start_fed();
void input_feed(const char* text, std::size_t count);
void input_feed_end();

// Cheap, for a search's poll: 1 once a line or the end of input arrived
// after the last input_seen(). No lock, no system call. Call input_seen()
// before looking at the queue, so that a line arriving meanwhile raises
// the flag again.
int input_arrived();
void input_seen();

int input_peek(int index, InputLine& line);   // copy of a waiting line; 0 when there is none
void input_take(int index);                   // removes a waiting line
int input_ended();                            // end of input has been read (lines may still wait)

// The oldest line, waiting for one without using the processor; 0 when
// the input has ended and every line has been taken.
int input_wait(InputLine& line);
