// Helpers of the search tests: captured standard output and a standard
// input fed from a pipe (positions and moves: tests/board_fixture.h).
#pragma once
#include <cstdio>
#include <string>
#include <unistd.h>

#include "tests/board_fixture.h"

// Collects what is written to standard output while it lives.
class CapturedOutput {
public:
    CapturedOutput() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(STDOUT_FILENO);
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~CapturedOutput() { restore(); }
    std::string text() {
        restore();
        std::string s;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) s += static_cast<char>(c);
        return s;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Standard input reads from a pipe while it lives; `feed` writes to it and
// `close_writer` makes it reach its end.
class PipedInput {
public:
    PipedInput() {
        int ends[2];
        if (pipe(ends) != 0) return;
        reader_ = ends[0];
        writer_ = ends[1];
        saved_ = dup(STDIN_FILENO);
        dup2(reader_, STDIN_FILENO);
        clearerr(stdin);
    }
    ~PipedInput() {
        close_writer();
        while (std::getc(stdin) != EOF) {   // leave nothing of the pipe in the stream
        }
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        close(reader_);
        clearerr(stdin);
    }
    void feed(const char* text) {
        if (write(writer_, text, std::char_traits<char>::length(text)) < 0) return;
    }
    void close_writer() {
        if (writer_ >= 0) close(writer_);
        writer_ = -1;
    }

private:
    int reader_ = -1, writer_ = -1, saved_ = -1;
};
