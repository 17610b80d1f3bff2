// Standard input and output as the operating system gives them, below the
// stream layer: the key poll of input.h is defined in the two halves, and
// the input reader's thread reads through these. platform_io_posix.cpp serves
// Linux and the other POSIX systems, platform_io_windows.cpp Windows.
#pragma once
#include <cstddef>

// Called once at start-up, before anything is printed. On a POSIX system
// the C library buffers standard output by lines on a terminal, as the
// console's output expects, and nothing is done. Windows buffers by lines
// nowhere, and output to a console is written a character at a time unless
// it is given a buffer; then it goes out before every line read (the
// console's read_line flushes) and at every key poll of a search.
void prepare_standard_output();

// Called once by the reader before its first read; 0 when the means to
// interrupt a read cannot be had.
int open_stdin_reads();
// Waits for input and reads what there is of it, up to `size` bytes: the
// count, or 0 at the end of input, on an error, or once interrupted.
size_t read_stdin(char* buffer, size_t size);
// At process exit: makes a read_stdin that waits, or the next one, return 0.
// 1 when it does, so that the reading thread can be joined; 0 when the
// read cannot be interrupted and the thread is left to the exit.
int interrupt_stdin_reads();
