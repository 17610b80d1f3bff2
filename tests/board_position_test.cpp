// The position record's own check, position_consistent, which the Debug
// build runs after every make and unmake: it accepts every position that
// set-up and make/unmake leave, and names each kind of disagreement.
#include <gtest/gtest.h>

#include <functional>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/position.h"
#include "tests/board_fixture.h"

namespace {

constexpr const char* MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

TEST(PositionRecord, SetUpAndMovesLeaveItConsistent) {
    for (const char* fen : {MIDDLEGAME, "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "8/P5k1/8/8/8/8/6Kp/8 w - -"}) {
        set_position(fen);
        EXPECT_TRUE(position_consistent()) << fen;
        generate_moves();
        for (int i = tree.ply_start[0]; i < tree.ply_start[1]; ++i) {
            make_move(i);
            EXPECT_TRUE(position_consistent()) << fen << " " << coordinates(tree.move_stack[i]);
            unmake_move();
        }
        EXPECT_TRUE(position_consistent()) << fen;
    }
    set_initial_position();
    EXPECT_TRUE(position_consistent());
}

TEST(PositionRecord, EachDisagreementIsFound) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"a cell written without its mask", [] { pos.board[D4] = PAWN; }},
        {"a mask bit without its man", [] { pos.men_masks.black_men ^= SQUARE_MASKS.bit[E4]; }},
        {"a man on a border cell", [] { pos.board[A1 - 1] = ROOK; }},
        {"material", [] { pos.white_material += 1; }},
        {"pawn count", [] { pos.black_pawn_count -= 1; }},
        {"piece count", [] { pos.white_piece_count += 1; }},
        {"king square", [] { pos.black_king_square = D8; }},
        {"key", [] { pos.position_key.high ^= 1; }},
        {"side to move without the key", [] { pos.side_to_move = -pos.side_to_move; }},
    };
    for (const Case& c : cases) {
        set_position(MIDDLEGAME);
        const Position kept = pos;
        c.spoil();
        EXPECT_FALSE(position_consistent()) << c.what;
        pos = kept;
        EXPECT_TRUE(position_consistent()) << c.what;
    }
}

// Inside a null move the key differs from the cells' by design; the check
// leaves the key alone until the null move is taken back.
TEST(PositionRecord, NullMoveKeyIsLeftAloneUntilTakenBack) {
    set_position(MIDDLEGAME);
    const NullMoveUndo undo = make_null_move();
    EXPECT_TRUE(position_consistent());
    unmake_null_move(undo);
    EXPECT_TRUE(position_consistent());
    EXPECT_EQ(tree.null_moves, 0);
}

// Men put on and taken off by hand keep the cells and the masks together;
// the counters follow once they are counted.
TEST(PositionRecord, PutAndRemoveKeepTheMasks) {
    set_position(MIDDLEGAME);
    remove_man_at(A1);
    remove_man_at(D4);   // an empty cell: nothing changes
    put_man_at(D4, -QUEEN);
    EXPECT_EQ(pos.board[A1], EMPTY);
    EXPECT_EQ(pos.men_masks.white_men & SQUARE_MASKS.bit[A1], 0u);
    EXPECT_NE(pos.men_masks.black_men & SQUARE_MASKS.bit[D4], 0u);
    count_men();
    compute_key();
    EXPECT_TRUE(position_consistent());
}

// Another thread takes up a copy of the record: the same position, at ply 0.
TEST(PositionRecord, TakenUpCopyIsTheSamePositionAtPly0) {
    set_position(MIDDLEGAME);
    generate_moves();
    play_move(find_move(E5, F7));
    const Position copy = pos;
    setup_from_fen("4k3/8/8/8/8/8/8/4K3 w - -");
    tree.ply = 3;
    take_up_position(copy);
    EXPECT_EQ(tree.ply, 0);
    EXPECT_EQ(tree.ply_start[0], 0);
    EXPECT_EQ(snapshot_difference(take_snapshot(), Snapshot{copy, 0}), "");
    EXPECT_TRUE(position_consistent());
}

}   // namespace
