// Shared helpers of the evaluation tests: positions from FEN text, moves by
// coordinates, the traced evaluation and lookups of single terms in it.
#pragma once
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "board/attacks.h"
#include "board/board.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/evaluate.h"
#include "frontend/setup.h"
#include "tests/board_fixture.h"

constexpr int FULL_WINDOW = 32000;
constexpr int NO_TERM = INT_MIN;

inline Square square_of(const char* name) { return 10 * (name[1] - '1' + 2) + (name[0] - 'a' + 1); }

// Makes the move given as "e2e4" (a pawn reaching the last rank becomes a
// queen); false when it is not a legal move here.
inline bool play(const char* text) {
    const Square from = square_of(text), to = square_of(text + 2);
    generate_moves();
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
        const Move& m = tree.move_stack[i];
        if (m.from != from || m.to != to || (m.promotion != 0 && m.promotion != QUEEN)) continue;
        make_move(i);
        if (mover_king_safe()) return true;
        unmake_move();
        return false;
    }
    return false;
}

inline EvalTrace& traced(int alpha = -FULL_WINDOW, int beta = FULL_WINDOW) {
    static EvalTrace trace;
    evaluate_traced(alpha, beta, trace);
    return trace;
}

inline EvalTrace& trace_fen(const std::string& fen) {
    set_position(fen);
    return traced();
}

// The value of the named term of a side (at a square for a man's term);
// NO_TERM when the evaluation did not add it.
inline int term(const EvalTrace& t, int side, const char* name, Square s = 0) {
    for (int i = 0; i < t.count; ++i) {
        const EvalTraceItem& item = t.items[i];
        if (item.side == side && item.square == s && std::strcmp(item.name, name) == 0) return item.value;
    }
    return NO_TERM;
}

inline int term(const EvalTrace& t, int side, const char* name, const char* square) {
    return term(t, side, name, square_of(square));
}

// The position seen from the other side: ranks turned over, colours
// swapped, the other side to move; en passant dropped.
inline std::string flip_fen(const std::string& fen) {
    std::string placement = fen.substr(0, fen.find(' '));
    std::string rest = fen.substr(placement.size());
    std::string ranks[8];
    int r = 0;
    for (char c : placement) {
        if (c == '/')
            ++r;
        else if (r < 8)
            ranks[r] +=
                std::isalpha(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c))
                    : c;
    }
    std::string out;
    for (int i = 7; i >= 0; --i) out += ranks[i] + (i ? "/" : "");
    char side = 'w';
    std::string castling = "-";
    size_t p = rest.find_first_not_of(' ');
    if (p != std::string::npos) {
        side = rest[p] == 'w' ? 'b' : 'w';
        size_t q = rest.find(' ', p);
        if (q != std::string::npos) {
            size_t e = rest.find(' ', q + 1);
            std::string field = rest.substr(q + 1, e == std::string::npos ? std::string::npos : e - q - 1);
            castling.clear();
            for (char c : std::string("KQkq")) {
                char mirror = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
                if (field.find(mirror) != std::string::npos) castling += c;
            }
            if (castling.empty()) castling = "-";
        }
    }
    return out + " " + side + " " + castling + " -";
}

// The FEN board, side and castling fields of the position on the board
// (castling from the home-square counts).
inline std::string board_fen() {
    static const char LETTERS[] = " PNBRQK";
    std::string out;
    for (int r = 8; r >= 1; --r) {
        int gap = 0;
        for (int f = 1; f <= 8; ++f) {
            const int man = pos.board[10 * (r + 1) + f];
            if (man == EMPTY) {
                ++gap;
                continue;
            }
            if (gap) out += static_cast<char>('0' + gap);
            gap = 0;
            const char letter = LETTERS[man > 0 ? man : -man];
            out += man > 0 ? letter : static_cast<char>(std::tolower(letter));
        }
        if (gap) out += static_cast<char>('0' + gap);
        if (r > 1) out += '/';
    }
    out += pos.side_to_move == WHITE ? " w " : " b ";
    std::string castling;
    auto free = [](Square a, Square b) { return pos.square_move_count[a] == 0 && pos.square_move_count[b] == 0; };
    if (free(E1, H1)) castling += 'K';
    if (free(E1, A1)) castling += 'Q';
    if (free(E8, H8)) castling += 'k';
    if (free(E8, A8)) castling += 'q';
    return out + (castling.empty() ? "-" : castling) + " -";
}
