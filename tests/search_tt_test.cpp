#include <gtest/gtest.h>

#include "board/board.h"
#include "board/keys.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "frontend/uci_options.h"
#include "search/tt.h"
#include "tests/search_helpers.h"

namespace {

// Keys are set by hand: the table reads nothing but position_key and ply.
constexpr HashKey KEY_A = {12345u, 678u};
// (678 * 2^32 + 12345 + 1198372) lands in the same slot as KEY_A.
constexpr HashKey KEY_A_TWIN = {12345u + 1198372u, 678u};

class TranspositionTable : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        search_state.tt_probes = search_state.tt_hits = search_state.tt_stores = 0;
        pos.position_key = KEY_A;
    }
    void TearDown() override {
        resize_tt(TT_ENTRY_COUNT);   // the table of start-up for the other tests
        SearchTest::TearDown();
    }

    struct Answer {
        int bound;
        int score;
        MovePair move;
    };
    static Answer probe(int depth) {
        Answer a;
        a.bound = tt_probe(depth, a.score, a.move);
        return a;
    }
};

TEST_F(TranspositionTable, EmptyTableAnswersNothingAndCountsTheProbe) {
    const Answer a = probe(1);
    EXPECT_EQ(a.bound, BOUND_NONE);
    EXPECT_EQ(a.score, 0);
    EXPECT_EQ(a.move.from, 0);
    EXPECT_EQ(a.move.to, 0);
    EXPECT_EQ(search_state.tt_probes, 1);
    EXPECT_EQ(search_state.tt_hits, 0);
}

TEST_F(TranspositionTable, ShallowEntryStillGivesItsMove) {
    tt_store(40, 0, 100, 3, MovePair{E2, E4});
    const Answer a = probe(4);
    EXPECT_EQ(search_state.tt_hits, 1);
    EXPECT_EQ(a.bound, BOUND_NONE);
    EXPECT_EQ(a.score, 0);
    EXPECT_EQ(a.move.from, E2);
    EXPECT_EQ(a.move.to, E4);
    const Answer deep_enough = probe(3);
    EXPECT_EQ(deep_enough.bound, BOUND_EXACT);
    EXPECT_EQ(deep_enough.score, 40);
}

TEST_F(TranspositionTable, DeeperEntryKeepsItsSlot) {
    tt_store(10, 0, 100, 5, MovePair{G1, F3});
    ASSERT_EQ(search_state.tt_stores, 1);
    tt_store(20, 0, 100, 3, MovePair{B1, C3});
    EXPECT_EQ(search_state.tt_stores, 1);
    EXPECT_EQ(probe(1).score, 10);
    tt_store(30, 0, 100, 5, MovePair{B1, C3});
    EXPECT_EQ(search_state.tt_stores, 2);
    const Answer a = probe(5);
    EXPECT_EQ(a.score, 30);
    EXPECT_EQ(a.move.from, B1);
}

TEST_F(TranspositionTable, OtherPositionInTheSlotIsReplacedAndNotMistaken) {
    tt_store(10, 0, 100, 4, MovePair{G1, F3});
    pos.position_key = KEY_A_TWIN;
    const Answer twin = probe(1);
    EXPECT_EQ(twin.bound, BOUND_NONE);
    EXPECT_EQ(twin.move.from, 0);
    EXPECT_EQ(search_state.tt_hits, 0);
    tt_store(-5, 0, 100, 4, MovePair{D2, D4});   // same depth: the later store wins
    pos.position_key = KEY_A;
    EXPECT_EQ(probe(1).bound, BOUND_NONE);
    pos.position_key = KEY_A_TWIN;
    EXPECT_EQ(probe(1).bound, BOUND_UPPER);
}

TEST_F(TranspositionTable, BoundsAndStoredScores) {
    struct Case {
        int score, alpha, beta, store_ply, probe_ply;
        int bound, read;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 50, 0, 0, BOUND_UPPER, 0},              // score = alpha: upper bound
        {50, 0, 50, 0, 0, BOUND_LOWER, 50},            // score = beta: lower bound
        {25, 0, 50, 0, 0, BOUND_EXACT, 25},
        {31950, 0, 32000, 5, 3, BOUND_EXACT, 31952},   // written as 31955
        {-31950, -32000, 0, 5, 3, BOUND_EXACT, -31952},
        {31900, 0, 32000, 5, 3, BOUND_EXACT, 31900},   // not a mate score
        {-31900, -32000, 0, 5, 3, BOUND_EXACT, -31900},
        {31990, 0, 100, 2, 2, BOUND_LOWER, 31744},
        {-31990, 0, 100, 2, 2, BOUND_UPPER, -31744},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " window " << c.alpha << ".." << c.beta);
        clear_tables();
        tree.ply = c.store_ply;
        tt_store(c.score, c.alpha, c.beta, 1, MovePair{0, 0});
        tree.ply = c.probe_ply;
        const Answer a = probe(1);
        EXPECT_EQ(a.bound, c.bound);
        EXPECT_EQ(a.score, c.read);
    }
}

TEST_F(TranspositionTable, ExactMateIsStoredAsDistanceFromTheStoringNode) {
    tree.ply = 5;
    tt_store(31950, 0, 32000, 2, MovePair{0, 0});
    tt_store(-31950, -32000, 0, 2, MovePair{0, 0});   // the same slot: overwrites
    const uint64_t key = (uint64_t{KEY_A.high} << 32) | KEY_A.low;
    EXPECT_EQ(tt_data_score(tt_table[key % TT_ENTRY_COUNT].data), -31955);
    clear_tables();
    tt_store(31950, 0, 32000, 2, MovePair{0, 0});
    EXPECT_EQ(tt_data_score(tt_table[key % TT_ENTRY_COUNT].data), 31955);
}

TEST_F(TranspositionTable, SlotsInUseCountsTheFilledSlotsOfTheSample) {
    EXPECT_EQ(tt_slots_in_use(1000), 0);
    const HashKey keys[] = {{0u, 0u}, {7u, 0u}, {999u, 0u}, {1000u, 0u}};   // slots 0, 7, 999, 1000
    for (const HashKey& k : keys) {
        pos.position_key = k;
        tt_store(10, 0, 100, 2, MovePair{E2, E4});
    }
    EXPECT_EQ(tt_slots_in_use(1000), 3);
    EXPECT_EQ(tt_slots_in_use(1001), 4);
}

// Threads write a slot a word at a time; a slot whose two words come from
// two stores (one position's key word, another's data) must read as a miss.
TEST_F(TranspositionTable, SlotMixedFromTwoStoresIsAMiss) {
    const uint64_t key = (uint64_t{KEY_A.high} << 32) | KEY_A.low;
    TTEntry& slot = tt_table[key % TT_ENTRY_COUNT];
    tt_store(10, 0, 100, 4, MovePair{G1, F3});
    const TTEntry a = slot;
    pos.position_key = KEY_A_TWIN;
    tt_store(-5, 0, 100, 6, MovePair{D2, D4});
    const TTEntry twin = slot;

    struct Case {
        const char* what;
        HashKey probed;
        TTEntry mixed;
    };
    const Case cases[] = {
        {"key word of A, data of the twin", KEY_A, TTEntry{a.checked_key, twin.data}},
        {"key word of the twin, data of A", KEY_A_TWIN, TTEntry{twin.checked_key, a.data}},
        {"the twin's key word, A's data, probed as A", KEY_A, TTEntry{twin.checked_key, a.data}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot = c.mixed;
        pos.position_key = c.probed;
        search_state.tt_hits = 0;
        const Answer answer = probe(1);
        EXPECT_EQ(answer.bound, BOUND_NONE);
        EXPECT_EQ(answer.move.from, 0);
        EXPECT_EQ(search_state.tt_hits, 0);
    }
    slot = twin;   // a whole entry still reads back
    pos.position_key = KEY_A_TWIN;
    EXPECT_EQ(probe(6).bound, BOUND_UPPER);
}

// A clear is skipped while nothing has been stored, so each store must
// leave the mark behind: an entry of the last search never survives a set-up.
TEST_F(TranspositionTable, StoresMarkTheTablesForTheNextClear) {
    tt_store(55, 0, 100, 3, MovePair{E2, E4});
    clear_tables();
    int score;
    MovePair move;
    EXPECT_EQ(tt_probe(1, score, move), BOUND_NONE);
    EXPECT_EQ(move.from, 0);

    eval_cache_store(77, WHITE);
    ASSERT_EQ(eval_cache_probe(WHITE), 77);
    clear_tables();
    EXPECT_EQ(eval_cache_probe(WHITE), EVAL_CACHE_MISS);
    EXPECT_FALSE(tables_written);
}

// UCI's Hash option: a new size is a new, empty table whose slot index is
// the key modulo the new count; 32 MiB is the table of start-up.
TEST_F(TranspositionTable, ResizedTableIndexesByItsEntryCount) {
    EXPECT_EQ(tt_entries_for(DEFAULT_HASH_MIB), TT_ENTRY_COUNT);
    EXPECT_EQ(tt_entries_for(1), 37449);
    EXPECT_EQ(tt_entries_for(4096), 153391689);
    constexpr int SMALL = 37449;
    tt_store(10, 0, 100, 4, MovePair{G1, F3});
    ASSERT_EQ(resize_tt(SMALL), 1);
    EXPECT_EQ(tt_entry_count, SMALL);
    EXPECT_EQ(probe(1).move.from, 0);   // nothing of the old table
    constexpr HashKey SMALL_TWIN = {KEY_A.low + SMALL, KEY_A.high};
    EXPECT_EQ(tt_slot_index(SMALL_TWIN), tt_slot_index(KEY_A));
    EXPECT_NE(tt_slot_index(KEY_A_TWIN), tt_slot_index(KEY_A));
    tt_store(10, 0, 100, 4, MovePair{G1, F3});
    EXPECT_EQ(probe(4).score, 10);
    EXPECT_EQ(resize_tt(0), 0);   // refused: the table stays, entries and all
    EXPECT_EQ(tt_entry_count, SMALL);
    EXPECT_EQ(probe(4).score, 10);
}

}   // namespace
