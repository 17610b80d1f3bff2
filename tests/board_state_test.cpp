// Game state after new_game, the distance table, the key generator and
// the storage of the two hash tables.
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/keys.h"
#include "board/settings.h"
#include "board/tables.h"
#include "board_fixture.h"
#include "eval/evaluate.h"
#include "frontend/game_limits.h"
#include "search/tt.h"

// Starts from a bare-king position with Black to move and force mode on, so a field that new_game
// forgot to reset would show.
TEST(NewGame, PutsTheStartPositionAndResetsTheCounters) {
    setup_from_fen("4k3/8/8/8/8/8/8/4K3 b - -");
    force_mode = 1;
    new_game();
    EXPECT_EQ(std::memcmp(pos.board, initial_board, sizeof pos.board), 0);
    EXPECT_EQ(pos.board[E1], KING);
    EXPECT_EQ(pos.board[D8], -QUEEN);
    EXPECT_EQ(pos.board[H1], ROOK);
    EXPECT_EQ(pos.board[A7], -PAWN);
    EXPECT_EQ(pos.board[0], OFFBOARD);
    EXPECT_EQ(pos.board[E4], EMPTY);
    EXPECT_EQ(pos.white_king_square, E1);
    EXPECT_EQ(pos.black_king_square, E8);
    // 4130 is eight pawns at 100 each plus 3330 for the other men; the kings add nothing, or the
    // sum would not match the 3330 that the king safety tests use for a full set of pieces.
    EXPECT_EQ(pos.white_material, 4130);
    EXPECT_EQ(pos.black_material, 4130);
    EXPECT_EQ(pos.white_pawn_count, 8);
    // Pieces are counted without pawns and king: two rooks, two knights, two bishops and a queen
    // make 7.
    EXPECT_EQ(pos.black_piece_count, 7);
    EXPECT_EQ(pos.side_to_move, WHITE);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_EQ(pos.history_count, 0);
    EXPECT_EQ(tree.ply, 0);
    EXPECT_EQ(pos.white_castled, 0);
    EXPECT_EQ(pos.black_castled, 0);
    for (Square s : {A1, E1, H1, A8, E8, H8}) EXPECT_EQ(pos.square_move_count[s], 0);
    EXPECT_EQ(engine_side, BLACK);
    EXPECT_EQ(force_mode, 0);
    EXPECT_EQ(test_suite_active, 0);
    EXPECT_EQ(counts_difference(), "");
    EXPECT_EQ(pos.position_key, key_from_scratch());
}

// The console's and the protocol's new game puts back a new game's limits.
TEST(NewGame, ResetsTheGameLimits) {
    // Each value set here differs from the one expected below, so a field that start_new_game
    // leaves alone fails its own check.
    game_limits.time = MoveTime{1234, 1, 1, 3, 99};
    game_limits.depth = 3;
    start_new_game();
    EXPECT_EQ(game_limits.time.budget_ms, 10000);
    EXPECT_EQ(game_limits.time.fixed, 0);
    EXPECT_EQ(game_limits.time.use_all, 0);
    EXPECT_EQ(game_limits.time.moves_to_go, 20);
    EXPECT_EQ(game_limits.time.hard_limit_ms, 0);
    EXPECT_EQ(game_limits.depth, 64);
    EXPECT_EQ(std::memcmp(pos.board, initial_board, sizeof pos.board), 0);
}

// The distance is the larger of the file and rank differences: b2 to c7 is one file and five
// ranks, so 5. Equal squares give 0.
TEST(NewGame, SquareDistance) {
    new_game();
    struct Case {
        Square a, b;
        int expected;
    } cases[] = {{A1, H8, 7}, {E1, F2, 1}, {E4, E4, 0}, {H1, A1, 7}, {B2, C7, 5}, {A8, A1, 7}};
    for (const Case& c : cases) {
        // The arguments are tried both ways round because the table must be symmetric.
        EXPECT_EQ(distance(c.a, c.b), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(distance(c.b, c.a), c.expected);
    }
    // These two read the flat table directly, without distance(), so its index layout is held
    // fixed as well as its values.
    EXPECT_EQ(square_distance[2198], 7);
    EXPECT_EQ(square_distance[2536], 1);
}

// Ranks count from 1. Cells outside the playing squares, such as 20, 29 and 99, hold 0, which no
// real square has.
TEST(NewGame, SquareRank) {
    EXPECT_EQ(square_rank[A1], 1);
    EXPECT_EQ(square_rank[H8], 8);
    EXPECT_EQ(square_rank[E4], 4);
    EXPECT_EQ(square_rank[20], 0);
    EXPECT_EQ(square_rank[29], 0);
    EXPECT_EQ(square_rank[99], 0);
}

// The generator's state is global and carries over from test to test, so it has to be restarted
// before its first draws can be compared with fixed numbers.
TEST(Keys, FirstDrawsOfTheGenerator) {
    restart_random();
    HashKey first = random64();
    HashKey second = random64();
    EXPECT_EQ(first.low, 0x039B11BFu);
    EXPECT_EQ(first.high, 0x4890D6A4u);
    EXPECT_EQ(second.low, 0x37539B8Au);
    EXPECT_EQ(second.high, 0xA7E3A104u);

    // The same two keys open the tables of the first game after start-up,
    // and the next game continues the sequence.
    restart_random();
    // This ties new_game to the order of its draws: the two keys for man -7 must come first.
    // Drawing anything before them would change every key that follows.
    new_game();
    EXPECT_EQ(psq_key(-7, 0), first);
    EXPECT_EQ(psq_key(-7, 1), second);
    new_game();
    // The generator is not restarted between games, so the same man and cell get another key. Keys
    // kept from an earlier game therefore do not fit the new one.
    EXPECT_NE(psq_key(-7, 0), first);
}

TEST(Keys, LaggedRecurrenceOverManyDraws) {
    // x(n) = x(n - 24) + x(n - 55) modulo 2^32, past the point where the seed
    // has been used up.
    restart_random();
    // Unsigned 32-bit addition wraps, which supplies the modulo 2^32. The check starts at n = 55,
    // the first index with a term 55 places back: x[55] = x[31] + x[0].
    std::vector<uint32_t> x;
    for (int i = 0; i < 400; ++i) x.push_back(random32());
    for (int n = 55; n < 400; ++n) EXPECT_EQ(x[n], x[n - 24] + x[n - 55]) << n;
}

TEST(Keys, SideAndEnPassantTermsOfTheKey) {
    set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    const HashKey with_ep = pos.position_key;
    // The square is cleared by hand, which leaves the key stale until compute_key runs. Everything
    // else is unchanged, so the XOR of the two keys leaves exactly the d6 term.
    pos.ep_square = 0;
    compute_key();
    const HashKey without_ep = pos.position_key;
    EXPECT_EQ(with_ep.low ^ without_ep.low, ep_keys[D6].low);
    EXPECT_EQ(with_ep.high ^ without_ep.high, ep_keys[D6].high);

    // The en passant square is still 0 here, so without_ep is the right key to compare with. Each
    // side has its own key, and changing sides takes one out and puts the other in.
    pos.side_to_move = BLACK;
    compute_key();
    EXPECT_EQ(pos.position_key.low ^ without_ep.low, white_to_move_key.low ^ black_to_move_key.low);
    EXPECT_EQ(pos.position_key.high ^ without_ep.high, white_to_move_key.high ^ black_to_move_key.high);
}

TEST(Tables, NewGameAllocatesOnceAndClears) {
    new_game();
    TTEntry* tt = tt_table;
    EvalCacheEntry* cache = eval_cache;
    ASSERT_NE(tt, nullptr);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(tt_entry_count, 1198372);
    EXPECT_EQ(EVAL_CACHE_ENTRY_COUNT, 524288);
    // 19173952 bytes over 1198372 entries is 16 bytes an entry; a field that makes TTEntry larger
    // fails here.
    EXPECT_EQ(sizeof(TTEntry) * TT_ENTRY_COUNT, 19173952u);
    // The first and last entries are marked so that a clear which stops short is noticed. These
    // writes bypass the store functions, which is why the flag has to be set by hand below.
    tt[0].checked_key = 7;
    tt[TT_ENTRY_COUNT - 1].data = tt_entry_data(0, 1, 2, 0, 0);
    cache[EVAL_CACHE_ENTRY_COUNT - 1].side = 1;
    tables_written = true;   // as every store does
    new_game();
    // The same addresses must come back: a later new game wipes the tables in place and does not
    // allocate them again.
    EXPECT_EQ(tt_table, tt);
    EXPECT_EQ(eval_cache, cache);
    EXPECT_EQ(tt[0].checked_key, 0u);
    EXPECT_EQ(tt[TT_ENTRY_COUNT - 1].data, 0u);
    EXPECT_EQ(cache[EVAL_CACHE_ENTRY_COUNT - 1].side, 0);

    // After the tables are freed the pointer is null, and new_game must notice that and obtain
    // them again.
    free_tables();
    EXPECT_EQ(tt_table, nullptr);
    new_game();
    EXPECT_NE(tt_table, nullptr);
    EXPECT_NE(eval_cache, nullptr);
    // freshly obtained tables read as cleared
    EXPECT_EQ(tt_table[TT_ENTRY_COUNT - 1].data, 0u);
    EXPECT_EQ(eval_cache[EVAL_CACHE_ENTRY_COUNT - 1].side, 0);
}
