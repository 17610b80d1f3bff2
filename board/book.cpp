/*
 * Reads an opening book into memory and picks moves from it for the position in pos. load_book
 * passes the file through read_file and parse_entries, and the shared list of entries is replaced
 * only when both succeed. A lookup then runs from polyglot_key through a binary search to decode,
 * so the list has to stay sorted by key. choose_book_move matches the decoded moves with the
 * generated ones in move_stack and tests their legality there, so those must be generated for the
 * same position first.
 */
#include "board/book.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sys/stat.h>
#include <vector>

#include "board/board.h"
#include "board/makemove.h"
#include "board/polyglot_keys.h"
#include "board/position_bits.h"

int book_enabled = 0;
int book_best_move = 0;

namespace {

constexpr int ENTRY_BYTES = 16;
constexpr long long LARGEST_BOOK_BYTES = 1LL << 30;
// The promotion field: 1 knight, 2 bishop, 3 rook, 4 queen.
constexpr int PROMOTION_TYPES[5] = {0, KNIGHT, BISHOP, ROOK, QUEEN};

struct Entry {
    uint64_t key;
    uint16_t move;
    uint16_t weight;
};

std::vector<Entry> entries;
std::string loaded_file;

// Each byte pushes the earlier ones up by 8 bits: 01 2C gives 1 * 256 + 44 = 300. More than 8
// bytes would shift the first ones out.
uint64_t read_big_endian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// The whole file, or why not.
BookLoad read_file(const std::string& path, std::vector<unsigned char>& bytes) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return BOOK_NOT_FOUND;
    if (!S_ISREG(st.st_mode)) return BOOK_NOT_A_FILE;
    if (st.st_size > LARGEST_BOOK_BYTES) return BOOK_TOO_LARGE;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return BOOK_UNREADABLE;
    bytes.resize(static_cast<size_t>(st.st_size));
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // a file that grew meanwhile is read to the size it had
    const bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return BOOK_UNREADABLE;
    // Cut to what was really read; otherwise the zeros left by resize after a short read would be
    // parsed as entries.
    bytes.resize(got);
    return BOOK_LOADED;
}

BookLoad parse_entries(const std::vector<unsigned char>& bytes, std::vector<Entry>& into) {
    if (bytes.empty()) return BOOK_EMPTY;
    if (bytes.size() % ENTRY_BYTES != 0) return BOOK_TRUNCATED;
    into.resize(bytes.size() / ENTRY_BYTES);
    for (size_t i = 0; i < into.size(); ++i) {
        const unsigned char* p = &bytes[i * ENTRY_BYTES];
        // Bytes 12 to 15 of an entry are passed over; nothing here uses them.
        into[i] = Entry{read_big_endian(p, 8), static_cast<uint16_t>(read_big_endian(p + 8, 2)),
                        static_cast<uint16_t>(read_big_endian(p + 10, 2))};
        // Equal neighbours are allowed, since one position may have several moves. A falling key
        // would make the binary search in book_moves miss entries.
        if (i > 0 && into[i].key < into[i - 1].key) return BOOK_UNSORTED;
    }
    return BOOK_LOADED;
}

Square square_of_field(int field) { return square_of_bit(field & 63); }

// A king on its home square that "takes" its own rook on the same rank castles.
Square castling_target(Square from, Square to) {
    // From e1 a rook on h1 is from + 3 and the king goes to g1, from + 2; a rook on a1 is from - 4
    // and gives c1. The rook must be the king's own, so a king's capture of an enemy rook passes
    // unchanged.
    const int king = pos.board[from];
    if (type_of(king) != KING || (from != E1 && from != E8) || pos.board[to] != colour_of(king) * ROOK) return to;
    if (to == from + 3) return from + 2;
    if (to == from - 4) return from - 2;
    return to;
}

// Bits 0-5 are the target, 6-11 the origin and 12-14 the promotion, squares counted from a1 = 0
// along the ranks. For e2e4 that is 12 * 64 + 28 = 796. A promotion field of 5 to 7 becomes -1,
// which is no piece type.
BookMove decode(const Entry& e) {
    const Square from = square_of_field(e.move >> 6);
    const Square to = square_of_field(e.move);
    const int promotion = (e.move >> 12) & 7;
    return BookMove{from, castling_target(from, to), promotion <= 4 ? PROMOTION_TYPES[promotion] : -1, e.weight};
}

std::mt19937_64& generator() {
    // Seeded once, at the first draw. The clock varies the seed even where random_device gives the
    // same value in every run.
    static std::mt19937_64 g(std::random_device{}() ^
                             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

}   // namespace

BookLoad load_book(const std::string& path) {
    // Unloading first is what makes each failure return below leave no book.
    unload_book();
    if (path.empty()) return BOOK_LOADED;
    std::vector<unsigned char> bytes;
    BookLoad result = read_file(path, bytes);
    std::vector<Entry> read;
    if (result == BOOK_LOADED) result = parse_entries(bytes, read);
    if (result != BOOK_LOADED) return result;
    // The list was built in a local vector, so one given up halfway as unsorted never becomes the
    // book.
    entries.swap(read);
    loaded_file = path;
    return BOOK_LOADED;
}

void unload_book() {
    // Swapping with a temporary gives the memory back; clear() alone would keep the capacity.
    std::vector<Entry>().swap(entries);
    loaded_file.clear();
}

const char* book_load_text(BookLoad result) {
    switch (result) {
        case BOOK_LOADED: return "loaded";
        case BOOK_NOT_FOUND: return "no such file";
        case BOOK_NOT_A_FILE: return "not a file";
        case BOOK_UNREADABLE: return "the file cannot be read";
        case BOOK_EMPTY: return "the file is empty";
        case BOOK_TOO_LARGE: return "the file is larger than 1 GiB";
        case BOOK_TRUNCATED: return "the file is truncated (its size is no multiple of 16 bytes)";
        case BOOK_UNSORTED: return "the file is no polyglot book (its keys are not sorted)";
    }
    return "";
}

const std::string& book_file() { return loaded_file; }

int book_entry_count() { return static_cast<int>(entries.size()); }

uint64_t polyglot_key() {
    uint64_t key = 0;
    for (Square s = A1; s <= H8; ++s) {
        const int code = pos.board[s];
        if (code != EMPTY && code != OFFBOARD) key ^= POLYGLOT_KEYS.piece[polyglot_kind(code)][bit_of_square(s)];
    }
    const int rights = castling_rights();
    // Bit n of the rights selects castle[n], so both must list the wings in the same order.
    for (int wing = 0; wing < 4; ++wing)
        if (rights & (1 << wing)) key ^= POLYGLOT_KEYS.castle[wing];
    // the en-passant part only when a pawn of the side to move could take
    const Square ep = usable_en_passant_square();
    if (ep != 0) key ^= POLYGLOT_KEYS.en_passant[file_of(ep) - 1];
    if (pos.side_to_move == WHITE) key ^= POLYGLOT_KEYS.turn;
    return key;
}

int book_moves(BookMove* moves) {
    if (entries.empty()) return 0;
    const uint64_t key = polyglot_key();
    // Finds the first entry of this key, or the next larger one if there is none; the loop then
    // ends at once and 0 is returned.
    auto it =
        std::lower_bound(entries.begin(), entries.end(), key, [](const Entry& e, uint64_t k) { return e.key < k; });
    int n = 0;
    // Entries with move 0 are skipped and take no room, so the limit counts only moves written.
    // The caller's array needs BOOK_MOVES_LIMIT places.
    for (; it != entries.end() && it->key == key && n < BOOK_MOVES_LIMIT; ++it)
        if (it->move != 0) moves[n++] = decode(*it);
    return n;
}

int choose_book_move(int begin, int end) {
    BookMove moves[BOOK_MOVES_LIMIT];
    const int n = book_moves(moves);
    int slots[BOOK_MOVES_LIMIT];
    long long total = 0;
    int best = -1;
    for (int i = 0; i < n; ++i) {
        slots[i] = moves[i].weight > 0 ? legal_slot_of(begin, end, moves[i].from, moves[i].to, moves[i].promotion) : -1;
        if (slots[i] < 0) continue;
        total += moves[i].weight;
        // The strict comparison keeps the earlier entry among equal weights.
        if (best < 0 || moves[i].weight > moves[best].weight) best = i;
    }
    if (best < 0) return -1;
    if (book_best_move) return slots[best];
    // total is at least 1 here, as best names a move of positive weight. With weights 3 and 1 the
    // draw is 0 to 3: 0, 1 and 2 take the first move, while 3 is reduced to 0 and takes the
    // second.
    long long pick = std::uniform_int_distribution<long long>(0, total - 1)(generator());
    for (int i = 0; i < n; ++i) {
        if (slots[i] < 0) continue;
        if (pick < moves[i].weight) return slots[i];
        pick -= moves[i].weight;
    }
    return slots[best];
}
