// make_move / unmake_move over whole move trees, the special moves, the
// null move and the repetition count.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/attacks.h"
#include "board/captures.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"

namespace {

// Plays moves from set positions through make_move and unmake_move and compares the global
// position record with independent recomputations and with snapshots. The tests share the globals
// pos and tree: set_position resets the board, a generator writes the moves of the current ply
// into tree.move_stack, and make_move takes an index into that stack. walk does this recursively
// over whole trees and adds up leaves and faults in one WalkTotals passed by reference. play makes
// one named move and leaves it made, so calls chain into a game that unmake_move takes back from
// the end.
struct WalkTotals {
    long leaves = 0;
    long faults = 0;
};

// Tactical moves as (from, to, captured, promotion), sorted.
std::vector<std::array<int, 4>> tactical_set(const std::vector<Move>& moves, bool from_full_generator) {
    std::vector<std::array<int, 4>> set;
    for (const Move& m : moves) {
        // The full generator also lists quiet moves, en passant and underpromotions, which are
        // dropped here. A pawn capturing on d8 stays as a queen promotion but goes as a knight, by
        // the last clause, although it captures. The capture generator's own list is taken
        // unfiltered, so a surplus entry there shows up as a difference.
        if (from_full_generator && (m.ep_victim != 0 || (m.captured == 0 && m.promotion != QUEEN) ||
                                    (m.promotion != 0 && m.promotion != QUEEN)))
            continue;
        set.push_back({m.from, m.to, m.captured, m.promotion});
    }
    // Sorting makes the comparison independent of the order of generation. Duplicates stay in the
    // vector, so a move listed twice by one generator still counts as a difference.
    std::sort(set.begin(), set.end());
    return set;
}

// Walks every pseudo-legal move to the depth. After each make the key must
// equal the key from scratch and, but for a castling, the key key_after
// foresaw before the move; the counters and the men masks must match the
// board. After each unmake the position record, the masks included, must be as
// before. The capture generator must list exactly the full generator's
// captures and queen promotions.
void walk(int depth, WalkTotals& totals, const char* fen) {
    generate_moves();
    // A copy is needed because generate_captures writes its list over the same ply.
    const std::vector<Move> moves = moves_of_ply();
    const int first = tree.ply_start[tree.ply];
    const int end = tree.ply_start[tree.ply + 1];

    generate_captures();
    if (tactical_set(moves_of_ply(), false) != tactical_set(moves, true)) {
        ADD_FAILURE() << fen << ": capture generator differs at ply " << tree.ply;
        ++totals.faults;
    }
    std::copy(moves.begin(), moves.end(), tree.move_stack + first);
    // The next ply's list begins at this bound. Left at the end of the shorter capture list, it
    // would let the child's moves overwrite moves of this ply still waiting in the loop.
    tree.ply_start[tree.ply + 1] = end;

    for (int i = first; i < end; ++i) {
        const Snapshot before = take_snapshot();
        // Must be asked before make_move, since it works from the position in which the move has
        // not yet been made.
        const HashKey foreseen = key_after(tree.move_stack[i]);
        make_move(i);
        if (!(pos.position_key == key_from_scratch())) {
            ADD_FAILURE() << fen << ": key after " << coordinates(tree.move_stack[i]);
            ++totals.faults;
        }
        if (tree.move_stack[i].castling == 0 && pos.position_key != foreseen) {
            ADD_FAILURE() << fen << ": key foreseen for " << coordinates(tree.move_stack[i]);
            ++totals.faults;
        }
        const std::string counts = counts_difference();
        if (!counts.empty()) {
            ADD_FAILURE() << fen << ": " << counts << "after " << coordinates(tree.move_stack[i]);
            ++totals.faults;
        }
        // The generator may list moves that leave the own king in check. Those are made, checked
        // and taken back like the rest, but neither searched further nor counted, so leaves is the
        // number of legal move sequences of the full depth.
        if (mover_king_safe()) {
            if (depth > 1)
                walk(depth - 1, totals, fen);
            else
                ++totals.leaves;
        }
        unmake_move();
        const std::string changed = snapshot_difference(before, take_snapshot());
        if (!changed.empty()) {
            ADD_FAILURE() << fen << ": " << changed << "not restored after " << coordinates(tree.move_stack[i]);
            ++totals.faults;
        }
        // Tested after unmake_move, so every level of the recursion still takes back its own move
        // on the way out and tree.ply ends where it started.
        if (totals.faults > 5) return;
    }
}

// Generates afresh, because make_move needs an index into the current ply's list. If the move is
// not listed, the fatal assertion leaves play before make_move could get a negative index. King
// safety is not examined.
void play(Square from, Square to, int promotion = 0) {
    generate_moves();
    int i = find_move(from, to, promotion);
    ASSERT_GE(i, 0) << from << "-" << to;
    make_move(i);
}

}   // namespace

TEST(MakeMove, WalkRestoresEveryGlobalAndKeepsTheKey) {
    struct Case {
        const char* fen;
        int depth;
        // Legal move sequences of exactly that depth. The fourth and fifth positions are the same
        // one with colours and ranks swapped, hence 9467 for both.
        long leaves;
    } cases[] = {
        // clang-format off
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 4, 197281},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 4, 43238},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 3, 9467},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ -", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 3, 62379},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -", 3, 89890},
        // en passant for both colours, promotions with capture of both colours
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 4, 1786},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -", 4, 182838},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        WalkTotals totals;
        walk(c.depth, totals, c.fen);
        EXPECT_EQ(totals.leaves, c.leaves) << c.fen;
        EXPECT_EQ(tree.ply, 0);
        EXPECT_EQ(pos.history_count, 0);
    }
}

// A side change between a move and its take-back ("C" at the console,
// "white" or "black" in protocol mode): the take-back still undoes the
// move of the side that made it and leaves the position record as before it.
TEST(MakeMove, TakeBackAfterASideChangeRestoresEveryGlobal) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq -",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - -",
    };
    for (const char* fen : fens) {
        set_position(fen);
        generate_moves();
        const std::vector<Move> moves = moves_of_ply();
        for (const Move& m : moves) {
            // The loop runs over the copy in moves, so each move can be put into the first slot of
            // the ply without losing the others.
            tree.move_stack[tree.ply_start[0]] = m;
            const Snapshot before = take_snapshot();
            make_move(tree.ply_start[0]);
            // After White's move Black is to move, and this makes it White again. A take-back that
            // simply flipped the side would then end with Black to move and differ from the
            // snapshot.
            hand_move_to_other_side();
            unmake_move();
            EXPECT_EQ(snapshot_difference(before, take_snapshot()), "") << fen << " " << coordinates(m);
            EXPECT_EQ(counts_difference(), "") << fen << " " << coordinates(m);
        }
    }
}

TEST(MakeMove, EnPassantSquareFollowsDoubleSteps) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    play(E2, E4);
    // The square passed over is recorded even though no black pawn stands ready to capture there.
    // Zero can mean none, as a1 is already cell 21.
    EXPECT_EQ(pos.ep_square, E3);
    play(E7, E5);
    EXPECT_EQ(pos.ep_square, E6);
    play(G1, F3);
    EXPECT_EQ(pos.ep_square, 0);
    play(D7, D6);
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_EQ(pos.position_key, key_from_scratch());
}

TEST(MakeMove, EnPassantCaptureRemovesThePawnBehind) {
    set_position("4k3/3p4/8/4P3/8/8/8/4K3 b - -");
    play(D7, D5);
    // Read after d7d5, so the later difference of 100 is the captured pawn alone.
    const int material = pos.black_material;
    play(E5, D6);
    // The victim stands one rank behind the target square, so it has to be cleared separately from
    // the move to d6.
    EXPECT_EQ(pos.board[D5], EMPTY);
    EXPECT_EQ(pos.board[D6], PAWN);
    EXPECT_EQ(pos.board[E5], EMPTY);
    EXPECT_EQ(pos.black_pawn_count, 0);
    EXPECT_EQ(pos.black_material, material - 100);
    EXPECT_EQ(pos.fifty_move_counter, 0);
    unmake_move();
    EXPECT_EQ(pos.board[D5], -PAWN);
    EXPECT_EQ(pos.board[D6], EMPTY);
    EXPECT_EQ(pos.board[E5], PAWN);
    EXPECT_EQ(pos.black_pawn_count, 1);
}

TEST(MakeMove, PromotionWithCapture) {
    set_position("3r3k/4P3/8/8/8/8/8/K7 w - -");
    const Snapshot before = take_snapshot();
    play(E7, D8, KNIGHT);
    EXPECT_EQ(pos.board[D8], KNIGHT);
    EXPECT_EQ(pos.board[E7], EMPTY);
    EXPECT_EQ(pos.black_material, 0);
    EXPECT_EQ(pos.black_piece_count, 0);
    // The knight's 320 replaces the pawn's 100. Kings enter neither material nor piece count:
    // Black has a king left and both are 0.
    EXPECT_EQ(pos.white_material, 320);
    EXPECT_EQ(pos.white_pawn_count, 0);
    EXPECT_EQ(pos.white_piece_count, 1);
    unmake_move();
    EXPECT_EQ(pos.board[E7], PAWN);
    EXPECT_EQ(pos.board[D8], -ROOK);
    EXPECT_EQ(snapshot_difference(before, take_snapshot()), "");
}

TEST(MakeMove, CastlingMovesTheRookAndCountsTheKingsSquares) {
    struct Case {
        const char* fen;
        Square king_from, king_to, rook_from, rook_to;
        // The castling side's rook with its sign: the man expected on rook_to, and positive for
        // White.
        int code;
    } cases[] = {
        // clang-format off
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", E1, G1, H1, F1, ROOK},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", E1, C1, A1, D1, ROOK},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", E8, G8, H8, F8, -ROOK},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", E8, C8, A8, D8, -ROOK},
        // clang-format on
    };
    for (const Case& c : cases) {
        set_position(c.fen);
        const Snapshot before = take_snapshot();
        // A starting value other than zero shows that castling adds one, 3 to 4, and does not
        // reset the counter.
        pos.fifty_move_counter = 3;
        play(c.king_from, c.king_to);
        const bool white = c.code > 0;
        EXPECT_EQ(pos.board[c.king_to], white ? KING : -KING);
        EXPECT_EQ(pos.board[c.rook_to], c.code);
        EXPECT_EQ(pos.board[c.rook_from], EMPTY);
        EXPECT_EQ(pos.board[c.king_from], EMPTY);
        EXPECT_EQ(white ? pos.white_castled : pos.black_castled, 1);
        EXPECT_EQ(white ? pos.white_king_square : pos.black_king_square, c.king_to);
        // Castling counts as a move on the king's two squares, while the rook's two keep their
        // counts although the rook moves as well.
        EXPECT_EQ(pos.square_move_count[c.king_from], before.position.square_move_count[c.king_from] + 1);
        EXPECT_EQ(pos.square_move_count[c.king_to], before.position.square_move_count[c.king_to] + 1);
        EXPECT_EQ(pos.square_move_count[c.rook_from], before.position.square_move_count[c.rook_from]);
        EXPECT_EQ(pos.square_move_count[c.rook_to], before.position.square_move_count[c.rook_to]);
        EXPECT_EQ(pos.fifty_move_counter, 4);
        EXPECT_EQ(pos.position_key, key_from_scratch());
        unmake_move();
        // The snapshot was taken before the 3 was set by hand, so the counter is put back before
        // the records are compared.
        pos.fifty_move_counter = 0;
        EXPECT_EQ(snapshot_difference(before, take_snapshot()), "") << c.fen;
    }
}

TEST(MakeMove, HistoryRecordsTheStateBeforeTheMove) {
    set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    const HashKey key = pos.position_key;
    pos.fifty_move_counter = 0;
    play(E5, D6);
    const HistoryRecord& r = pos.game_history[0];
    EXPECT_EQ(pos.history_count, 1);
    EXPECT_EQ(tree.ply, 1);
    EXPECT_EQ(static_cast<uint32_t>(r.key_low), key.low);
    EXPECT_EQ(static_cast<uint32_t>(r.key_high), key.high);
    EXPECT_EQ(r.from, E5);
    EXPECT_EQ(r.to, D6);
    EXPECT_EQ(r.ep_victim, D5);
    // The record holds the en passant square as it was before the capture, which the position
    // after the move no longer shows.
    EXPECT_EQ(r.ep_square, D6);
    // Captured men are stored without sign: the victim was a black pawn, -PAWN on the board.
    EXPECT_EQ(r.captured, PAWN);
    EXPECT_EQ(r.promotion, 0);
    EXPECT_EQ(r.castling, 0);
}

TEST(MakeMove, FiftyMoveCounter) {
    set_position("4k3/4p3/8/8/8/8/8/R3K3 w - -");
    play(A1, A2);
    EXPECT_EQ(pos.fifty_move_counter, 1);
    play(E8, D8);
    EXPECT_EQ(pos.fifty_move_counter, 2);
    play(A2, A7);
    EXPECT_EQ(pos.fifty_move_counter, 3);
    // A pawn move resets the counter without any capture.
    play(E7, E5);
    EXPECT_EQ(pos.fifty_move_counter, 0);
    // Two quiet moves bring the counter to 2, so the zero after the rook takes on e5 comes from
    // the capture.
    play(A7, A5);
    play(D8, E8);
    play(A5, E5);
    EXPECT_EQ(pos.fifty_move_counter, 0);
}

TEST(MakeMove, RepetitionCount) {
    set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    play(G1, F3);
    play(G8, F6);
    play(F3, G1);
    EXPECT_EQ(repetition_count(), 0);
    play(F6, G8);
    // The knights are home again, so the starting position, recorded before the first move, is
    // found once. The current occurrence is not counted.
    EXPECT_EQ(repetition_count(), 1);
    play(G1, F3);
    // This matches the position after the first g1f3, again one earlier occurrence.
    EXPECT_EQ(repetition_count(), 1);
    play(E7, E6);
    EXPECT_EQ(repetition_count(), 0);
}

TEST(MakeMove, NullMoveRestores) {
    set_position("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    pos.fifty_move_counter = 0;
    const Snapshot before = take_snapshot();
    // The null move adds no history record, so what is needed to undo it travels in the returned
    // value and must be handed to unmake_null_move.
    NullMoveUndo saved = make_null_move();
    EXPECT_EQ(pos.side_to_move, BLACK);
    EXPECT_EQ(pos.ep_square, 0);
    // One XOR on the low half is the whole change, although the en passant square goes from d6 to
    // none as well. Applying the same XOR again gives the old key back.
    EXPECT_EQ(pos.position_key.low, before.position.position_key.low ^ 0xDEADBEEFu);
    EXPECT_EQ(pos.position_key.high, before.position.position_key.high);
    EXPECT_EQ(pos.fifty_move_counter, 1);
    EXPECT_EQ(pos.history_count, 0);
    // The counter runs ahead of an empty history here; the count looks at
    // no record outside it.
    EXPECT_EQ(repetition_count(), 0);
    unmake_null_move(saved);
    EXPECT_EQ(snapshot_difference(before, take_snapshot()), "");
}
