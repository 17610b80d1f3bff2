// Start-up and the console command loop.
#pragma once

constexpr int COMMAND_BUFFER_SIZE = 80;   // 79 characters and the terminator
// The line as typed, for the commands that take an argument (a FEN record,
// a file name): 511 characters and the terminator.
constexpr int WHOLE_LINE_SIZE = 512;

[[noreturn]] void console_loop();
char* read_command(const char* prompt, char* buffer);   // buffer of COMMAND_BUFFER_SIZE
void print_side_banner();
void set_level();
void print_help();

// "C": the other side is to move; the key follows, the en-passant square goes.
void change_side_to_move();
