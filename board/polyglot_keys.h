// The 781 numbers whose exclusive-or is a position's key in the polyglot
// opening-book format (board/book.h computes the key).
#pragma once
#include <cstdint>

// The kinds of man in the order of the format: black pawn, white pawn,
// black knight, white knight, ... black king, white king.
inline constexpr int polyglot_kind(int code) { return 2 * ((code < 0 ? -code : code) - 1) + (code > 0 ? 1 : 0); }

struct PolyglotKeys {
    uint64_t piece[12][64];   // by kind, then by square: 8 * (rank - 1) + (file - 1)
    uint64_t castle[4];       // white short, white long, black short, black long
    uint64_t en_passant[8];   // by the file of the pawn that may be taken
    uint64_t turn;            // white to move
};

extern const PolyglotKeys POLYGLOT_KEYS;
