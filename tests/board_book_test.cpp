// The opening book: the polyglot key of positions reached by moves and set
// up from FEN, the reading of good and bad files, the choice of a legal
// move among the book's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/book.h"
#include "board/movegen.h"
#include "board_fixture.h"

namespace {

// The keys that the description of the format gives, with the moves from
// the start position that lead to each position.
struct KeyCase {
    const char* moves;
    const char* fen;
    uint64_t key;
};
const KeyCase KEY_CASES[] = {
    {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x463b96181691fc9c},
    {"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823c9b50fd114196},
    {"e2e4 d7d5", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", 0x0756b94461c50fb0},
    {"e2e4 d7d5 e4e5", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 0x662fafb965db29d4},
    {"e2e4 d7d5 e4e5 f7f5", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22a48b5a8e47ff78},
    {"e2e4 d7d5 e4e5 f7f5 e1e2", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq - 0 3", 0x652a607ca3f242c1},
    {"e2e4 d7d5 e4e5 f7f5 e1e2 e8f7", "rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00fdd303c946bdd9},
    {"a2a4 b7b5 h2h4 b5b4 c2c4", "rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3", 0x3c8123ea7b067637},
    {"a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3", "rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq - 0 4",
     0x5c3f9b829b279560},
};

void play(const std::string& moves) {
    size_t at = 0;
    while (at < moves.size()) {
        size_t end = moves.find(' ', at);
        if (end == std::string::npos) end = moves.size();
        std::string word = moves.substr(at, end - at);
        ASSERT_EQ(play_user_move(&word[0]), 1) << word;
        at = end + 1;
    }
}

// A book file of the given entries (key, move field, weight), written as
// the format has them, highest byte first.
struct RawEntry {
    uint64_t key;
    int move;
    int weight;
};

std::string write_book(const std::vector<RawEntry>& raw, const char* name) {
    const std::string path = testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (const RawEntry& e : raw) {
        unsigned char bytes[16] = {};
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(e.key >> (56 - 8 * i));
        bytes[8] = static_cast<unsigned char>(e.move >> 8);
        bytes[9] = static_cast<unsigned char>(e.move);
        bytes[10] = static_cast<unsigned char>(e.weight >> 8);
        bytes[11] = static_cast<unsigned char>(e.weight);
        std::fwrite(bytes, 1, sizeof bytes, f);
    }
    std::fclose(f);
    return path;
}

// The move field: from and to squares as "e2", "e4", the promotion 0..4.
int move_field(const char* from, const char* to, int promotion = 0) {
    auto square = [](const char* s) { return (s[1] - '1') * 8 + (s[0] - 'a'); };
    return promotion << 12 | square(from) << 6 | square(to);
}

constexpr uint64_t START_KEY = 0x463b96181691fc9c;

// The move the book chooses in the position on the board, as text ("" for none).
std::string chosen() {
    generate_moves();
    const int slot = choose_book_move(tree.ply_start[0], tree.ply_start[1]);
    return slot < 0 ? "" : coordinates(tree.move_stack[slot]);
}

}   // namespace

TEST(BookKey, PositionsReachedByMovesAndSetUpFromFen) {
    for (const KeyCase& c : KEY_CASES) {
        new_game();
        play(c.moves);
        EXPECT_EQ(polyglot_key(), c.key) << c.moves;
        set_position(c.fen);
        EXPECT_EQ(polyglot_key(), c.key) << c.fen;
    }
    // an en-passant square that no pawn of the side to move can use is no part of it
    set_position("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    EXPECT_EQ(polyglot_key(), 0x0756b94461c50fb0u);
}

TEST(BookFile, BadFilesLeaveNoBook) {
    const std::string good = write_book({{START_KEY, move_field("e2", "e4"), 3}}, "good.bin");
    const std::string unsorted = write_book({{START_KEY, 0, 1}, {START_KEY - 1, 0, 1}}, "unsorted.bin");
    const std::string empty = write_book({}, "empty.bin");
    const std::string cut = testing::TempDir() + "cut.bin";
    std::FILE* f = std::fopen(cut.c_str(), "wb");
    std::fwrite("0123456789abcdef0", 1, 17, f);
    std::fclose(f);
    const struct {
        std::string path;
        BookLoad result;
    } cases[] = {
        {testing::TempDir() + "no-such-book.bin", BOOK_NOT_FOUND},
        {testing::TempDir(), BOOK_NOT_A_FILE},
        {empty, BOOK_EMPTY},
        {cut, BOOK_TRUNCATED},
        {unsorted, BOOK_UNSORTED},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(load_book(good), BOOK_LOADED);
        EXPECT_EQ(load_book(c.path), c.result) << c.path;
        EXPECT_EQ(book_file(), "");
        EXPECT_EQ(book_entry_count(), 0);
        EXPECT_STRNE(book_load_text(c.result), "");
    }
    ASSERT_EQ(load_book(good), BOOK_LOADED);
    EXPECT_EQ(book_file(), good);
    EXPECT_EQ(book_entry_count(), 1);
    EXPECT_EQ(load_book(""), BOOK_LOADED);
    EXPECT_EQ(book_file(), "");
}

TEST(BookChoice, OnlyLegalMovesOfPositiveWeight) {
    const std::string path = write_book(
        {
            {START_KEY, 0, 50},                           // no move at all
            {START_KEY, move_field("e2", "e5"), 40},      // no such move
            {START_KEY, move_field("e1", "h1"), 30},      // castling through men
            {START_KEY, move_field("e2", "e4", 4), 20},   // a promotion that is none
            {START_KEY, move_field("d2", "d4", 7), 10},   // no promotion piece of that code
            {START_KEY, move_field("g1", "f3"), 0},       // weight 0: never played
            {START_KEY, move_field("c2", "c4"), 2},
            {START_KEY, move_field("b1", "c3"), 1},
        },
        "choice.bin");
    ASSERT_EQ(load_book(path), BOOK_LOADED);
    new_game();
    BookMove moves[BOOK_MOVES_LIMIT];
    EXPECT_EQ(book_moves(moves), 7);   // the entry without a move is no move
    book_best_move = 1;
    EXPECT_EQ(chosen(), "c2c4");
    book_best_move = 0;
    // odds of 2 to 1: of 3000 choices b1c3 about 1000, five standard deviations (26 each) either way
    constexpr int DRAWS = 3000;
    int c3 = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const std::string m = chosen();
        ASSERT_TRUE(m == "c2c4" || m == "b1c3") << m;
        c3 += m == "b1c3";
    }
    EXPECT_GT(c3, 870);
    EXPECT_LT(c3, 1130);
    // out of the book: a position of another key
    play("e2e4");
    EXPECT_EQ(chosen(), "");
    unload_book();
    new_game();
    EXPECT_EQ(chosen(), "");
}

TEST(BookChoice, CastlingIsWrittenKingTakesRook) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        const char* played;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "h1", "e1g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "a1", "e1c1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "h8", "e8g8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "a8", "e8c8"},
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        const std::string path = write_book({{polyglot_key(), move_field(c.from, c.to), 5}}, "castling.bin");
        ASSERT_EQ(load_book(path), BOOK_LOADED);
        EXPECT_EQ(chosen(), c.played) << c.fen << " " << c.from << c.to;
    }
    unload_book();
}
