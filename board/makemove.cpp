/*
 * Makes and unmakes moves on the shared position, updating cells, counters, material, king squares
 * and key step by step instead of recomputing them. Each move pushes a record of the state before
 * it onto game_history, and the matching unmake pops it, so the calls must nest strictly.
 * make_move and unmake_move also shift tree.ply, while play_move and take_back_move leave it
 * alone. Null moves write no record and hand the caller what it needs to undo them.
 */
#include "board/makemove.h"

#include <cstdlib>

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"
#include "board/movegen.h"

namespace {

constexpr int DOUBLE_STEP = 20;
constexpr uint32_t NULL_MOVE_KEY_MASK = 0xDEADBEEF;

// First cell of the mover's home rank, less one: a1 - 1 for white, a8 - 1 for black.
template <int S> constexpr int home_rank_base() { return S == WHITE ? A1 - 1 : A8 - 1; }

// En passant is tested first because that victim does not stand on the target square, though
// m.captured is set for it as well. A move that takes nothing passes through unchanged.
template <int S> void take_off_victim(const Move& m, HashKey& key) {
    constexpr int THEM = -S;
    if (m.ep_victim > 0) {
        toggle_key(key, psq_key(THEM * PAWN, m.ep_victim));
        remove_man<THEM>(m.ep_victim);
        pawn_count_of<THEM>() -= 1;
        material_of<THEM>() -= piece_value[PAWN];
    } else if (m.captured != 0) {
        toggle_key(key, psq_key(THEM * m.captured, m.to));
        material_of<THEM>() -= piece_value[m.captured];
        remove_man<THEM>(m.to);
        if (m.captured == PAWN)
            pawn_count_of<THEM>() -= 1;
        else
            piece_count_of<THEM>() -= 1;
    }
}

// Rook of a castling: from the corner to the square the king passed.
template <int S> void move_castling_rook(int castling, HashKey& key) {
    // BASE plus a file number is a home-rank square: castling 1 takes the rook from h (8) to f
    // (6), the other kind from a (1) to d (4).
    constexpr int BASE = home_rank_base<S>();
    const int rook_from = castling == 1 ? BASE + 8 : BASE + 1;
    const int rook_to = castling == 1 ? BASE + 6 : BASE + 4;
    remove_man<S>(rook_from);
    put_man<S>(rook_to, S * ROOK);
    castled_of<S>() = 1;
    toggle_key(key, psq_key(S * ROOK, rook_from));
    toggle_key(key, psq_key(S * ROOK, rook_to));
}

template <int S> void make_move_of(const Move& m) {
    const int from = m.from;
    const int to = m.to;
    const int mover = pos.board[from];
    HashKey key = pos.position_key;

    // Must come before the changes below: the key, the fifty-move counter and the en-passant
    // square are stored as they were and cannot be worked out from the move later.
    pos.game_history[pos.history_count++] = HistoryRecord{from,
                                                          to,
                                                          m.captured,
                                                          m.promotion,
                                                          m.castling,
                                                          m.ep_victim,
                                                          static_cast<int32_t>(key.low),
                                                          static_cast<int32_t>(key.high),
                                                          pos.fifty_move_counter,
                                                          pos.ep_square};

    // The old square's key has to go out before ep_square is overwritten.
    if (pos.ep_square > 0) toggle_key(key, ep_keys[pos.ep_square]);
    // These are counts and not flags, so unmaking restores them exactly by subtracting, even when
    // several moves touched the same square.
    ++pos.square_move_count[from];
    ++pos.square_move_count[to];
    const bool pawn_moves = mover == S * PAWN;
    pos.fifty_move_counter = (pawn_moves || m.captured != 0) ? 0 : pos.fifty_move_counter + 1;
    toggle_key(key, psq_key(mover, from));

    // A white pawn going from e2 to e4 moves +20 and sets e3, from + 10. For black, -20 * -1 is
    // also 20 and the square is from - 10.
    pos.ep_square = (pawn_moves && (to - from) * S == DOUBLE_STEP) ? from + 10 * S : 0;
    if (pos.ep_square != 0) toggle_key(key, ep_keys[pos.ep_square]);

    // The man that stands on the target square once the move is made. Most
    // moves take nothing, castle not and promote not (an en passant capture
    // has a captured pawn): one test passes them all by.
    int placed = mover;
    if ((m.captured | m.promotion | m.castling) != 0) {
        // Clears the target square before the mover is put there.
        take_off_victim<S>(m, key);
        if (m.promotion != 0) {
            placed = S * m.promotion;
            piece_count_of<S>() += 1;
            pawn_count_of<S>() -= 1;
            // Promoting to a queen adds 990 - 100 = 890.
            material_of<S>() += piece_value[m.promotion] - piece_value[PAWN];
        } else if (m.castling != 0) {
            move_castling_rook<S>(m.castling, key);
        }
    }
    remove_man<S>(from);
    put_man<S>(to, placed);

    toggle_key(key, psq_key(placed, to));
    if (mover == S * KING) king_square_of<S>() = to;

    pos.side_to_move = -S;
    toggle_key(key, side_change_key);
    pos.position_key = key;
}

// Mirrors take_off_victim. The mover must already be off r.to, since an ordinary victim returns to
// that square.
template <int S> void put_back_victim(const HistoryRecord& r) {
    constexpr int THEM = -S;
    if (r.ep_victim > 0 && r.captured == PAWN) {
        put_man<THEM>(r.ep_victim, THEM * PAWN);
        pawn_count_of<THEM>() += 1;
        material_of<THEM>() += piece_value[PAWN];
    } else if (r.captured != 0) {
        put_man<THEM>(r.to, THEM * r.captured);
        material_of<THEM>() += piece_value[r.captured];
        if (r.captured == PAWN)
            pawn_count_of<THEM>() += 1;
        else
            piece_count_of<THEM>() += 1;
    }
}

template <int S> void unmake_move_of(const HistoryRecord& r) {
    constexpr int BASE = home_rank_base<S>();
    // Read before the cell is cleared; after a promotion this is the promoted man, not the pawn.
    const int mover = pos.board[r.to];
    pos.side_to_move = S;
    --pos.square_move_count[r.to];
    --pos.square_move_count[r.from];
    remove_man<S>(r.to);
    // As in make_move, one test for the moves that take, castle and promote not.
    if ((r.captured | r.castling | r.promotion) == 0) {
        put_man<S>(r.from, mover);
        if (mover == S * KING) king_square_of<S>() = r.from;
        return;
    }
    put_man<S>(r.from, r.promotion != 0 ? S * PAWN : mover);
    put_back_victim<S>(r);

    if (r.castling == 1) {
        remove_man<S>(BASE + 6);
        put_man<S>(BASE + 8, S * ROOK);
        castled_of<S>() = 0;
    } else if (r.castling == 2) {
        remove_man<S>(BASE + 4);
        put_man<S>(BASE + 1, S * ROOK);
        castled_of<S>() = 0;
    }

    if (r.promotion != 0) {
        material_of<S>() += piece_value[PAWN] - piece_value[r.promotion];
        pawn_count_of<S>() += 1;
        piece_count_of<S>() -= 1;
    } else if (mover == S * KING) {
        king_square_of<S>() = r.from;
    }
}

void make_move_in_place(int index) {
    const Move& m = tree.move_stack[index];
    if (pos.side_to_move == WHITE)
        make_move_of<WHITE>(m);
    else
        make_move_of<BLACK>(m);
}

void unmake_move_in_place() {
    // The popped record stays in its slot, so the reference holds until the next move is made.
    const HistoryRecord& r = pos.game_history[--pos.history_count];
    // These three come back from the record, so the unmaking below needs no key toggles.
    pos.ep_square = r.ep_square;
    pos.position_key = HashKey{static_cast<uint32_t>(r.key_low), static_cast<uint32_t>(r.key_high)};
    pos.fifty_move_counter = r.fifty;
    // The mover is the owner of the man on the to-square, whatever side is
    // to move now (a side change may have come between).
    if (pos.board[r.to] > EMPTY)
        unmake_move_of<WHITE>(r);
    else
        unmake_move_of<BLACK>(r);
}

// The Debug build checks the whole record after every make and unmake.
inline void check_position() {
#ifdef VELMIRA_CHECK_POSITION
    if (!position_consistent()) std::abort();
#endif
}

}   // namespace

void make_move(int index) {
    ++tree.ply;
    make_move_in_place(index);
    check_position();
}

void unmake_move() {
    --tree.ply;
    unmake_move_in_place();
    check_position();
}

void play_move(int index) {
    make_move_in_place(index);
    check_position();
}

void take_back_move() {
    unmake_move_in_place();
    check_position();
}

NullMoveUndo make_null_move() {
    NullMoveUndo saved{pos.ep_square, pos.position_key};
    ++tree.null_moves;
    pos.side_to_move = -pos.side_to_move;
    pos.ep_square = 0;
    // The key is marked with a mask and not with side_change_key; unmake_null_move puts back the
    // whole saved key.
    pos.position_key.low ^= NULL_MOVE_KEY_MASK;
    pos.fifty_move_counter += 1;
    return saved;
}

void unmake_null_move(const NullMoveUndo& saved) {
    pos.position_key = saved.key;
    --tree.null_moves;
    pos.fifty_move_counter -= 1;
    pos.side_to_move = -pos.side_to_move;
    pos.ep_square = saved.ep_square;
}

// Unlike a null move this keeps the key equal to what key_of_cells gives, leaves the counters
// alone and returns nothing to undo it with.
void hand_move_to_other_side() {
    pos.side_to_move = -pos.side_to_move;
    toggle_key(pos.position_key, side_change_key);
    if (pos.ep_square != 0) {
        toggle_key(pos.position_key, ep_keys[pos.ep_square]);
        pos.ep_square = 0;
    }
}

// Counts earlier positions equal to the present one, which is not included. Only records since the
// last pawn move or capture can match: with 10 records and a counter of 4 it looks at 6 to 9.
int repetition_count() {
    // Inside a null-move line the counter runs ahead of the history; the
    // oldest record there is the first one.
    int first = pos.history_count - pos.fifty_move_counter;
    if (first < 0) first = 0;
    int count = 0;
    const uint32_t low = pos.position_key.low;
    const uint32_t high = pos.position_key.high;
    for (int i = first; i < pos.history_count; ++i)
        if (static_cast<uint32_t>(pos.game_history[i].key_low) == low &&
            static_cast<uint32_t>(pos.game_history[i].key_high) == high)
            ++count;
    return count;
}

bool drawn_by_rule() {
    constexpr int THIRD_TIME = 2;   // earlier positions equal to this one
    // Without pawns, a lone knight (320) or bishop (330) passes the material bound; a rook (520)
    // does not.
    const bool bare = pos.white_pawn_count + pos.black_pawn_count == 0 &&
                      pos.white_piece_count + pos.black_piece_count <= 1 &&
                      pos.white_material + pos.black_material <= piece_value[BISHOP];
    return bare || pos.fifty_move_counter >= FIFTY_MOVE_PLIES || repetition_count() >= THIRD_TIME;
}

// Plays the move in full and asks whether the side that made it left its king safe. The position
// and ply are as before on return.
int move_is_legal(int index) {
    make_move(index);
    const int legal = mover_king_safe();
    unmake_move();
    return legal;
}

int has_legal_move() {
    // Generates the moves of the current ply anew, so slot numbers kept from an earlier list for
    // this ply should not be relied on.
    generate_moves();
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i)
        if (move_is_legal(i)) return 1;
    return 0;
}

// The squares and promotion are compared first, so at most one move is made on the board. The
// first match decides: if it is illegal the answer is -1 and the search ends.
int legal_slot_of(int begin, int end, Square from, Square to, int promotion) {
    for (int i = begin; i < end; ++i) {
        const Move& g = tree.move_stack[i];
        if (g.from == from && g.to == to && g.promotion == promotion) return move_is_legal(i) ? i : -1;
    }
    return -1;
}
